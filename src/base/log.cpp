#include "base/log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>

namespace logging {
namespace {

std::atomic<Level> currentLevel{Level::Info};
std::atomic<UncapturedErrorHandler> uncapturedErrorHandler{nullptr};

std::shared_ptr<spdlog::logger>& consoleLogger() {
  static std::shared_ptr<spdlog::logger> logger = [] {
    auto made = spdlog::stderr_color_mt("tienlen");
    made->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
    made->set_level(spdlog::level::trace);
    return made;
  }();
  return logger;
}

// Captures are a test facility; the mutex only keeps a threaded simulator honest.
std::mutex captureMutex;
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

void write(Level at, std::string_view line) {
  const bool isShown = shown(at);
  bool captured = false;
  bool quiet = false;
  {
    std::lock_guard lock(captureMutex);
    captured = !captures().empty();
    if (isShown) {
      for (Capture* capture : captures()) {
        capture->lines_.push_back({at, std::string(line)});
        quiet = quiet || capture->quiet_;
      }
    }
  }
  if (isShown && !quiet) consoleLogger()->log(toSpd(at), "{}", line);
  if (at == Level::Error && !captured) {
    if (UncapturedErrorHandler handler = uncapturedErrorHandler.load()) handler(line);
  }
}

Capture::Capture(bool quiet) : quiet_(quiet), previousLevel_(level()) {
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

int Capture::count(std::string_view fragment) const {
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const Line& line) {
    return line.text.find(fragment) != std::string::npos;
  }));
}

}  // namespace logging
