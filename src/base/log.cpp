/*
 * Filters log lines by a global level and passes them to the open captures, the spdlog logger and
 * the uncaptured-error handler. write() is where these meet: it records the line in each capture
 * under captureMutex, then prints it, then offers an error to the handler. The level and the
 * handler are atomics, so they are read without that lock.
 */
#include "base/log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <memory>
#include <mutex>

#include "base/utf8_path.h"

namespace logging {
namespace {

std::atomic<Level> currentLevel{Level::Info};
std::atomic<UncapturedErrorHandler> uncapturedErrorHandler{nullptr};

std::shared_ptr<spdlog::logger>& consoleLogger() {
  static std::shared_ptr<spdlog::logger> logger = [] {
    auto made = spdlog::stderr_color_mt("tienlen");
    made->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
    // shown() has already filtered by level, so spdlog must let everything through.
    made->set_level(spdlog::level::trace);
    return made;
  }();
  return logger;
}

// A log file opened from a path, so a Windows path with any letters in it opens (spdlog's own
// file sink takes narrow names). Every line is flushed: the file is what is left after a crash.
class FileSink : public spdlog::sinks::base_sink<std::mutex> {
 public:
  explicit FileSink(std::ofstream out) : out_(std::move(out)) {}

 protected:
  void sink_it_(const spdlog::details::log_msg& message) override {
    spdlog::memory_buf_t text;
    formatter_->format(message, text);
    out_.write(text.data(), static_cast<std::streamsize>(text.size()));
    out_.flush();
  }
  void flush_() override { out_.flush(); }

 private:
  std::ofstream out_;
};

// Captures are a test facility; the mutex only keeps a threaded simulator honest.
std::mutex captureMutex;
// Callers hold captureMutex. The pointers are not owned: a Capture enters itself when built and
// leaves when destroyed.
std::vector<Capture*>& captures() {
  static std::vector<Capture*> list;
  return list;
}

spdlog::level::level_enum toSpd(Level level) {
  switch (level) {
    case Level::Info:
      return spdlog::level::info;
    case Level::Warning:
      return spdlog::level::warn;
    case Level::Error:
      return spdlog::level::err;
    case Level::Off:
      break;
  }
  return spdlog::level::off;
}

bool shown(Level at) {
  // Off has the highest number, so the comparison alone would let a line at Off through at every
  // level.
  return at != Level::Off &&
         static_cast<int>(at) >= static_cast<int>(currentLevel.load(std::memory_order_relaxed));
}

}  // namespace

void setLevel(Level level) { currentLevel.store(level, std::memory_order_relaxed); }
Level level() { return currentLevel.load(std::memory_order_relaxed); }
bool enabled(Level at) {
  return shown(at) || (at == Level::Error && uncapturedErrorHandler.load() != nullptr);
}

void setUncapturedErrorHandler(UncapturedErrorHandler handler) {
  uncapturedErrorHandler.store(handler);
}

bool alsoWriteTo(const std::filesystem::path& file) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) {
    error("Cannot write the log file \"{}\"", utf8Path(file));
    return false;
  }
  auto sink = std::make_shared<FileSink>(std::move(out));
  // The console pattern was set before this sink existed, so the sink needs its own.
  sink->set_pattern("[%Y-%m-%d %H:%M:%S.%e] [%l] %v");
  consoleLogger()->sinks().push_back(std::move(sink));
  return true;
}

void write(Level at, std::string_view line) {
  const bool isShown = shown(at);
  bool captured = false;
  bool quiet = false;
  {
    // The lock ends before the console and the handler run, so a handler that logs does not
    // deadlock on this mutex.
    std::lock_guard lock(captureMutex);
    // Counted even when the level hides the line: any open capture keeps an error from the
    // handler.
    captured = !captures().empty();
    if (isShown) {
      for (Capture* capture : captures()) {
        capture->lines_.push_back({at, std::string(line)});
        quiet = quiet || capture->quiet_;
      }
    }
  }
  // The line is passed as an argument, so braces in it are not read as a format. A quiet capture
  // silences the log file too, as it hangs on the same logger.
  if (isShown && !quiet) consoleLogger()->log(toSpd(at), "{}", line);
  if (at == Level::Error && !captured) {
    if (UncapturedErrorHandler handler = uncapturedErrorHandler.load()) handler(line);
  }
}

Capture::Capture(bool quiet) : quiet_(quiet), previousLevel_(level()) {
  // The old level was saved in the initialiser list above. Nested captures must end in reverse
  // order for the right level to come back.
  setLevel(Level::Info);
  std::lock_guard lock(captureMutex);
  captures().push_back(this);
}

Capture::~Capture() {
  {
    std::lock_guard lock(captureMutex);
    auto& list = captures();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
  }
  setLevel(previousLevel_);
}

std::vector<std::string> Capture::texts() const {
  std::vector<std::string> out;
  out.reserve(lines_.size());
  for (const Line& line : lines_) out.push_back(line.text);
  return out;
}

bool Capture::contains(std::string_view fragment) const { return count(fragment) > 0; }

// Counts lines, not occurrences: a line holding the fragment twice adds 1.
int Capture::count(std::string_view fragment) const {
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const Line& line) {
    return line.text.find(fragment) != std::string::npos;
  }));
}

}  // namespace logging
