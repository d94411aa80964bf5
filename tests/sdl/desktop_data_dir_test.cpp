/*
 * Checks which source decides the desktop data folder, by setting the environment variables one
 * after another from the weakest to the strongest. The environment belongs to the whole process,
 * so the fixture clears the variables before each test and puts them back afterwards.
 */
#include "engine/sdl/desktop_data_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The desktop's data folder: TIENLEN_DATA_DIR, then XDG_DATA_HOME, then HOME, then the account.
class DesktopDataDir : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : kNames) {
      const char* value = std::getenv(name);
      // The value is copied before unsetenv, which may invalidate the pointer from getenv; an
      // empty optional keeps "unset" apart from "set but empty".
      saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
      unsetenv(name);
    }
  }
  void TearDown() override {
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name.c_str(), value->c_str(), 1);
      } else {
        unsetenv(name.c_str());
      }
    }
  }

 private:
  static constexpr const char* kNames[] = {"TIENLEN_DATA_DIR", "XDG_DATA_HOME", "HOME"};
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(DesktopDataDir, TheFirstSetSourceWins) {
  setenv("HOME", "/home/player", 1);
  EXPECT_EQ(desktopDataDir(), fs::path("/home/player/.local/share/tienlen"));
  // A relative path here is skipped, and HOME still decides.
  setenv("XDG_DATA_HOME", "relative/ignored", 1);
  EXPECT_EQ(desktopDataDir(), fs::path("/home/player/.local/share/tienlen"));
  setenv("XDG_DATA_HOME", "/data", 1);
  EXPECT_EQ(desktopDataDir(), fs::path("/data/tienlen"));
  // This folder is used as it stands, without "tienlen" appended.
  setenv("TIENLEN_DATA_DIR", "/srv/tl", 1);
  EXPECT_EQ(desktopDataDir(), fs::path("/srv/tl"));
}

TEST_F(DesktopDataDir, WithoutHomeTheAccountsHomeFolderServes) {
  const fs::path dir = desktopDataDir();
  EXPECT_TRUE(dir.is_absolute()) << dir;
  EXPECT_EQ(dir.filename(), "tienlen");
  EXPECT_EQ(dir.parent_path().filename(), "share");
}

}  // namespace
