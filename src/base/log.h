#pragma once

#include <fmt/format.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The console log at three levels, over spdlog. Lines are never shown to the player.
//
// `logging::info(...)` formats only when the level is shown. Arguments are still evaluated, so
// a line whose arguments cost something to build (card texts, hands) uses the TL_LOG_* macros,
// which skip the whole statement when the level hides it.
namespace logging {

enum class Level { Info = 0, Warning = 1, Error = 2, Off = 3 };

void setLevel(Level level);
Level level();
// Whether a line at `level` is written: shown by the level, or an error while an uncaptured
// error handler watches (errors then reach it whatever the level).
bool enabled(Level level);

// Called with every error line that no Capture collects, whatever the level; null removes it.
// Test programs install one so that a failure the game only logs still fails the test.
using UncapturedErrorHandler = void (*)(std::string_view line);
void setUncapturedErrorHandler(UncapturedErrorHandler handler);

// Writes every later line to `file` as well as to the console, replacing the file's content;
// false, with an error line, when it cannot be opened. For a program whose console no one sees.
bool alsoWriteTo(const std::filesystem::path& file);

// Writes one finished line at a level (the facade's single exit).
void write(Level level, std::string_view line);

template <class... Args>
void info(fmt::format_string<Args...> format, Args&&... args) {
  if (enabled(Level::Info)) write(Level::Info, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void warning(fmt::format_string<Args...> format, Args&&... args) {
  if (enabled(Level::Warning))
    write(Level::Warning, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void error(fmt::format_string<Args...> format, Args&&... args) {
  if (enabled(Level::Error)) write(Level::Error, fmt::format(format, std::forward<Args>(args)...));
}

struct Line {
  Level level;
  std::string text;
};

// Collects every line written while it lives (for tests). Lines still reach the console
// unless `quiet` is set. Captures nest; each sees the lines written during its own life.
class Capture {
 public:
  explicit Capture(bool quiet = true);
  ~Capture();
  Capture(const Capture&) = delete;
  Capture& operator=(const Capture&) = delete;

  const std::vector<Line>& lines() const { return lines_; }
  std::vector<std::string> texts() const;
  bool contains(std::string_view fragment) const;
  int count(std::string_view fragment) const;
  void clear() { lines_.clear(); }

 private:
  friend void write(Level, std::string_view);
  std::vector<Line> lines_;
  bool quiet_;
  Level previousLevel_;
};

}  // namespace logging

#define TL_LOG_AT(lvl, fn, ...)                                                \
  do {                                                                         \
    if (::logging::enabled(::logging::Level::lvl)) ::logging::fn(__VA_ARGS__); \
  } while (0)
#define TL_LOG_INFO(...) TL_LOG_AT(Info, info, __VA_ARGS__)
#define TL_LOG_WARNING(...) TL_LOG_AT(Warning, warning, __VA_ARGS__)
#define TL_LOG_ERROR(...) TL_LOG_AT(Error, error, __VA_ARGS__)
