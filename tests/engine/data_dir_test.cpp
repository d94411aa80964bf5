/*
 * Checks which folder holds the game's data: a folder given on the command line wins, and an empty
 * or absent one falls back to the backend's default. The headless backend's default is a temporary
 * folder that lives as long as the backend.
 */
#include "engine/data_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/headless/headless_backend.h"

namespace fs = std::filesystem;

namespace {

TEST(DataDir, TheCommandLineFolderWinsOverThePlatformsDefault) {
  HeadlessBackend backend;
  EXPECT_EQ(resolveDataDir(backend, std::string("/opt/override")), fs::path("/opt/override"));
  EXPECT_EQ(resolveDataDir(backend, std::string("")), backend.defaultDataDir());
  EXPECT_EQ(resolveDataDir(backend), backend.defaultDataDir());
}

TEST(HeadlessDataDir, IsAFreshEmptyFolderOfItsOwnRemovedWithTheBackend) {
  fs::path first;
  {
    HeadlessBackend backend;
    HeadlessBackend other;
    first = backend.defaultDataDir();
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(fs::is_directory(first));
    EXPECT_TRUE(fs::is_empty(first));
    EXPECT_EQ(backend.defaultDataDir(), first) << "one folder for the backend's whole life";
    EXPECT_NE(other.defaultDataDir(), first);
    // A file and a subfolder are left behind so that the removal has to cope with a folder that is
    // not empty.
    std::ofstream(first / "prefs.sqlite3") << "saved";
    fs::create_directory(first / "aside");
  }
  EXPECT_FALSE(fs::exists(first));
}

}  // namespace
