#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// How a child process ended.
struct ExitStatus {
  bool exited = false;  // ended by itself, with `code`; otherwise killed by `signal`
  int code = 0;
  int signal = 0;

  bool ok() const { return exited && code == 0; }
  std::string describe() const;  // "exit code 0", "killed by signal 9 (Killed)"
};

// A program run as a child process, for tests that start the real program: to kill it at a
// chosen instant, or to run it twice on one data folder. Its standard output and error go to
// one file, read back with output(). A child still running when this ends is killed and reaped.
//
//   auto child = ChildProcess::start(program, {"--headless", "--run-for", "2"});
//   std::optional<ExitStatus> status = child->waitFor(std::chrono::seconds(30));
//   ASSERT_TRUE(status) << "still running:\n" << child->output();
//   EXPECT_TRUE(status->ok()) << status->describe() << "\n" << child->output();
class ChildProcess {
 public:
  using Environment = std::vector<std::pair<std::string, std::string>>;

  // Starts `program` (a path) with `args` and the test's environment plus `extraEnvironment`
  // (which overrides a variable of the same name). Null, with a failed test, when it cannot.
  static std::unique_ptr<ChildProcess> start(const std::filesystem::path& program,
                                             const std::vector<std::string>& args,
                                             const Environment& extraEnvironment = {});
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t pid() const { return pid_; }
  // Waits until the child ends or `timeout` passes; how it ended, or none while it runs on.
  std::optional<ExitStatus> waitFor(std::chrono::milliseconds timeout);
  // Waits until the output holds `text` (true), the child ends or `timeout` passes (false).
  bool waitForOutput(const std::string& text, std::chrono::milliseconds timeout);
  void kill(int signal);  // sends `signal` to a child still running
  std::string output() const;

 private:
  ChildProcess(pid_t pid, std::filesystem::path outputFile);
  std::optional<ExitStatus> reap(bool block);

  pid_t pid_;
  std::filesystem::path outputFile_;
  std::optional<ExitStatus> status_;
};

// A fresh folder of the test's own, removed with everything in it when this ends.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};
