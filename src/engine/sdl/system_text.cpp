/*
 * Fetches the program's arguments and environment variables as UTF-8 strings. On Windows both are
 * read as UTF-16 and converted, each conversion calling the system twice: once to measure, once to
 * fill. Elsewhere the bytes are copied unchanged.
 */
#include "engine/sdl/system_text.h"

#include <cstdlib>

#ifdef _WIN32
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>
#endif

#ifdef _WIN32

std::wstring toWide(const std::string& utf8) {
  // MultiByteToWideChar treats a length of 0 as an error, so empty text never reaches it.
  if (utf8.empty()) return {};
  const int size =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
  return wide;
}

std::string fromWide(const wchar_t* wide) {
  if (wide == nullptr || *wide == L'\0') return {};
  // A length of -1 makes the count include the terminating zero: "é" gives 3. So 1 means empty
  // text and 0 a failure.
  const int size = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  if (size <= 1) return {};
  std::string utf8(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide, -1, utf8.data(), size, nullptr, nullptr);
  utf8.pop_back();  // the terminating zero
  return utf8;
}

std::vector<std::string> commandLineArguments(int argc, char** argv) {
  int count = 0;
  LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
  if (wide == nullptr) return std::vector<std::string>(argv + 1, argv + argc);
  std::vector<std::string> arguments;
  for (int i = 1; i < count; ++i) arguments.push_back(fromWide(wide[i]));
  // The argument array is one block owned by the caller; it is freed after every argument has been
  // copied.
  LocalFree(wide);
  return arguments;
}

std::string environmentVariable(const char* name) {
  const wchar_t* value = _wgetenv(toWide(name).c_str());
  return value ? fromWide(value) : std::string();
}

#else

std::vector<std::string> commandLineArguments(int argc, char** argv) {
  return std::vector<std::string>(argv + 1, argv + argc);
}

std::string environmentVariable(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

#endif
