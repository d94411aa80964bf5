#include "engine/sqlite_prefs.h"

#include <gmock/gmock.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "base/log.h"

namespace fs = std::filesystem;

class SqlitePrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("tl-prefs-" +
           std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  fs::path file() const { return dir / "prefs.sqlite3"; }
  std::vector<fs::path> asideFiles() const {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir)) {
      if (entry.path().filename().string().rfind("prefs.sqlite3.corrupt-", 0) == 0) {
        found.push_back(entry.path());
      }
    }
    return found;
  }
  static std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  fs::path dir;
};

TEST_F(SqlitePrefsTest, ValuesSurviveAReopenWithTheirKinds) {
  {
    auto prefs = openPrefs(dir / "nested");
    prefs->setString("KEY_USER", R"({"userDaily":{"DayStreak":1},"money":5000000})");
    prefs->setInt("highscore", 12);
    prefs->setInt("highscore", 13);
    prefs->setString("gone", "x");
    prefs->deleteKey("gone");
    prefs->setString("quote", "it's \"; DROP TABLE prefs; --");
  }
  auto prefs = openPrefs(dir / "nested");
  ASSERT_NE(dynamic_cast<SqlitePrefs*>(prefs.get()), nullptr);
  EXPECT_EQ(prefs->getString("KEY_USER"), R"({"userDaily":{"DayStreak":1},"money":5000000})");
  EXPECT_EQ(prefs->getInt("highscore"), 13);
  EXPECT_EQ(prefs->getString("highscore", "none"), "none");
  EXPECT_EQ(prefs->getInt("KEY_USER", -1), -1);
  EXPECT_FALSE(prefs->hasKey("gone"));
  EXPECT_EQ(prefs->getString("quote"), "it's \"; DROP TABLE prefs; --");
  EXPECT_EQ(prefs->getInt("missing", 4), 4);
}

TEST_F(SqlitePrefsTest, AFileThatIsNotADatabaseIsKeptAsideAndAFreshStoreWorks) {
  fs::create_directories(dir);
  const std::string garbage = "this is not a database \x01\x02\x03 at all, only garbage bytes";
  std::ofstream(file(), std::ios::binary) << garbage;

  logging::Capture log;
  auto prefs = openPrefs(dir);
  ASSERT_NE(dynamic_cast<SqlitePrefs*>(prefs.get()), nullptr);
  EXPECT_FALSE(prefs->hasKey("KEY_USER"));
  prefs->setInt("highscore", 3);

  const auto aside = asideFiles();
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(read(aside[0]), garbage) << "kept as it was";
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].level, logging::Level::Error);
  EXPECT_TRUE(log.contains(file().string()));
  EXPECT_TRUE(log.contains(aside[0].string()));

  prefs.reset();
  EXPECT_EQ(openPrefs(dir)->getInt("highscore"), 3);
}

TEST_F(SqlitePrefsTest, ASecondBadFileNeverOverwritesTheFirstOneKeptAside) {
  fs::create_directories(dir);
  std::ofstream(file(), std::ios::binary) << "first garbage, long enough to be a header......";
  logging::Capture log;
  openPrefs(dir).reset();
  std::ofstream(file(), std::ios::binary | std::ios::trunc)
      << "second garbage, just as long.........";
  openPrefs(dir).reset();
  const auto aside = asideFiles();
  ASSERT_EQ(aside.size(), 2u);
  EXPECT_NE(read(aside[0]), read(aside[1]));
}

TEST_F(SqlitePrefsTest, AStoreThatCannotBeMadeFallsBackToMemory) {
  fs::create_directories(dir);
  std::ofstream(dir / "blocker") << "a file where the folder should be";
  logging::Capture log;
  auto prefs = openPrefs(dir / "blocker" / "inner");
  ASSERT_NE(prefs, nullptr);
  EXPECT_NE(dynamic_cast<MemoryPrefs*>(prefs.get()), nullptr);
  prefs->setInt("highscore", 1);
  EXPECT_EQ(prefs->getInt("highscore"), 1);
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.contains("blocker"));
}

TEST_F(SqlitePrefsTest, AWriterKilledAtAnyMomentLeavesAWholeValue) {
  { openPrefs(dir)->setString("KEY_USER", std::string(4000, 'a')); }
  const pid_t writer = fork();
  ASSERT_NE(writer, -1);
  if (writer == 0) {
    auto prefs = openPrefs(dir);
    for (char c = 'b';; c = c == 'z' ? 'b' : static_cast<char>(c + 1)) {
      prefs->setString("KEY_USER", std::string(4000, c));
    }
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(150));
  kill(writer, SIGKILL);
  int status = 0;
  waitpid(writer, &status, 0);

  logging::Capture log;
  auto prefs = openPrefs(dir);
  ASSERT_NE(dynamic_cast<SqlitePrefs*>(prefs.get()), nullptr);
  const std::string value = prefs->getString("KEY_USER");
  ASSERT_EQ(value.size(), 4000u);
  EXPECT_EQ(value, std::string(4000, value[0])) << "one write, never half of one";
  EXPECT_TRUE(asideFiles().empty());
  EXPECT_TRUE(log.lines().empty());
}
