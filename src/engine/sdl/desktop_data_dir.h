#pragma once

#include <filesystem>

// The desktop's folder for the player's data, the first that is set: the TIENLEN_DATA_DIR
// variable, then on Linux $XDG_DATA_HOME/tienlen (an absolute XDG_DATA_HOME only),
// ~/.local/share/tienlen (HOME, else the account's home folder), and on Windows
// %APPDATA%\tienlen (the roaming application data). Empty when none can be found.
std::filesystem::path desktopDataDir();
