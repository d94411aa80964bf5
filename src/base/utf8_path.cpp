/*
 * Copies bytes between char and char8_t strings, since std::filesystem treats char8_t text as
 * UTF-8.
 */
#include "base/utf8_path.h"

std::filesystem::path pathFromUtf8(std::string_view utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string utf8Path(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}
