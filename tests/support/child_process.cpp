/*
 * Starts a program with posix_spawn, its output going to a file in a fresh temporary folder, and
 * follows it until it ends. start() prepares the arguments, environment and redirections, then
 * hands the process id and the file to the object that owns them. Both waits poll through reap(),
 * which stores the exit status the first time it collects one. That stored status decides whether
 * a signal may still be sent, because the system can give a collected process id to another
 * process.
 */
#include "support/child_process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <thread>

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace {

// The deadline is checked before each pause, so a wait can outlast its timeout by about this much.
constexpr auto kPollInterval = std::chrono::milliseconds(5);

// mkdtemp overwrites the six X's in place, so the pattern must be a writable string and holds the
// real path afterwards. An empty path means failure, and both users of this function test for it.
std::filesystem::path makeTempDir(const char* prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / prefix).string() + "XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) {
    ADD_FAILURE() << "cannot make a temporary folder " << pattern << ": " << std::strerror(errno);
    return {};
  }
  return pattern;
}

// The test's environment with `extra` laid over it, as "NAME=value" strings.
std::vector<std::string> environmentWith(const ChildProcess::Environment& extra) {
  // One value per name, so the extras written last replace inherited ones instead of standing
  // beside them.
  std::map<std::string, std::string> merged;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text(*entry);
    // Only the first '=' separates name from value: "A=b=c" gives the name "A" and the value
    // "b=c".
    const std::size_t equals = text.find('=');
    if (equals != std::string::npos) merged[text.substr(0, equals)] = text.substr(equals + 1);
  }
  for (const auto& [name, value] : extra) merged[name] = value;
  std::vector<std::string> out;
  for (const auto& [name, value] : merged) out.push_back(name + "=" + value);
  return out;
}

}  // namespace

std::string ExitStatus::describe() const {
  if (exited) return "exit code " + std::to_string(code);
  return "killed by signal " + std::to_string(signal) + " (" + strsignal(signal) + ")";
}

std::unique_ptr<ChildProcess> ChildProcess::start(const std::filesystem::path& program,
                                                  const std::vector<std::string>& args,
                                                  const Environment& extraEnvironment) {
  const std::filesystem::path outputDir = makeTempDir("tienlen-child-");
  if (outputDir.empty()) return nullptr;
  const std::filesystem::path outputFile = outputDir / "output.txt";

  std::vector<std::string> argvText{program.string()};
  argvText.insert(argvText.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // These pointers lead into the strings of `argvText`, which must neither change nor go away
  // until the spawn is done. The null added next marks the end of the list.
  for (std::string& text : argvText) argv.push_back(text.data());
  argv.push_back(nullptr);
  std::vector<std::string> envText = environmentWith(extraEnvironment);
  std::vector<char*> envp;
  for (std::string& text : envText) envp.push_back(text.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outputFile.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // The actions run in the order they are added. Standard output already leads to the file here,
  // so both streams share one file position and do not overwrite each other; done earlier, this
  // would copy the test's own output stream.
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  // A child that reads its input meets the end of file at once instead of waiting on the terminal.
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  pid_t pid = 0;
  // The error number is the return value, not errno, which is why it goes straight to strerror
  // below.
  const int failure =
      posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (failure != 0) {
    ADD_FAILURE() << "cannot start " << program << ": " << std::strerror(failure);
    std::filesystem::remove_all(outputDir);
    return nullptr;
  }
  return std::unique_ptr<ChildProcess>(new ChildProcess(pid, outputFile));
}

ChildProcess::ChildProcess(pid_t pid, std::filesystem::path outputFile)
    : pid_(pid), outputFile_(std::move(outputFile)) {}

ChildProcess::~ChildProcess() {
  if (!status_) {
    ::kill(pid_, SIGKILL);
    // Blocks until the killed child is collected, so no zombie remains and the folder is removed
    // only after its writer has ended.
    reap(true);
  }
  std::error_code ignored;
  std::filesystem::remove_all(outputFile_.parent_path(), ignored);
}

// Collects the child's status at most once and answers from the stored copy after that, since a
// second waitpid would find no such child. With `block` false it returns at once, empty while the
// child runs.
std::optional<ExitStatus> ChildProcess::reap(bool block) {
  if (status_) return status_;
  int raw = 0;
  pid_t done = 0;
  do {
    done = waitpid(pid_, &raw, block ? 0 : WNOHANG);
  } while (done < 0 && errno == EINTR);
  // Without blocking, 0 means that the child is still running; an error gives -1. Both count as no
  // status.
  if (done != pid_) return std::nullopt;
  ExitStatus status;
  status.exited = WIFEXITED(raw);
  status.code = status.exited ? WEXITSTATUS(raw) : 0;
  status.signal = WIFSIGNALED(raw) ? WTERMSIG(raw) : 0;
  status_ = status;
  return status_;
}

std::optional<ExitStatus> ChildProcess::waitFor(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  // The child is polled before the clock is read, so even a zero timeout reports one that has
  // already ended.
  while (!reap(false)) {
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(kPollInterval);
  }
  return status_;
}

bool ChildProcess::waitForOutput(const std::string& text, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (output().find(text) == std::string::npos) {
    if (reap(false) || std::chrono::steady_clock::now() >= deadline) {
      // The child may have written the text after the last read and then ended, so the file is
      // read once more before answering.
      return output().find(text) != std::string::npos;
    }
    std::this_thread::sleep_for(kPollInterval);
  }
  return true;
}

void ChildProcess::kill(int signal) {
  if (!status_) ::kill(pid_, signal);
}

std::string ChildProcess::output() const {
  // Opened afresh on each call, so it returns whatever has been written so far, even while the
  // child runs.
  std::ifstream in(outputFile_, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TempDir::TempDir() : path_(makeTempDir("tienlen-test-")) {}

TempDir::~TempDir() {
  std::error_code ignored;
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}
