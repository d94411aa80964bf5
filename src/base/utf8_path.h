#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Every text of the program is UTF-8, paths included. On Windows a path holds UTF-16 and
// std::filesystem's narrow conversions go through the system code page, which cannot hold every
// letter of a player's name ("C:\Users\Người chơi"); these convert through UTF-8 on every
// platform, so a path reaches the system calls whole. On Linux both are plain copies.
std::filesystem::path pathFromUtf8(std::string_view utf8);
std::string utf8Path(const std::filesystem::path& path);
