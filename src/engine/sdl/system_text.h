#pragma once

#include <string>
#include <vector>

// Text the system hands the program, as UTF-8 on every platform. Windows gives a program its
// command line and environment in the system code page unless asked for them in UTF-16, which
// these do; on Linux they are the bytes as given.

// The command line's arguments after the program's name.
std::vector<std::string> commandLineArguments(int argc, char** argv);

// An environment variable's value; empty when it is not set.
std::string environmentVariable(const char* name);

#ifdef _WIN32
// UTF-8 to and from the UTF-16 of Windows' wide calls.
std::wstring toWide(const std::string& utf8);
std::string fromWide(const wchar_t* wide);
#endif
