#include "engine/sqlite_prefs.h"

#include <gmock/gmock.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>

#include "base/log.h"

namespace fs = std::filesystem;

class SqlitePrefsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id too: other copies of this test may run at the same time on the machine.
    dir = fs::temp_directory_path() /
          ("tl-prefs-" +
           std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
           std::to_string(::getpid()));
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

namespace {

// The value under `key` as the file holds it: its kind and its text ("blob:616263", "null:",
// "integer:7", "text:abc"), or empty when the key is missing.
std::string rawValue(const fs::path& file, const std::string& key) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* select = nullptr;
  sqlite3_prepare_v2(db, "SELECT typeof(value), hex(value) FROM prefs WHERE key = ?1", -1, &select,
                     nullptr);
  sqlite3_bind_text(select, 1, key.c_str(), -1, SQLITE_TRANSIENT);
  std::string found;
  if (sqlite3_step(select) == SQLITE_ROW) {
    found = std::string(reinterpret_cast<const char*>(sqlite3_column_text(select, 0))) + ":" +
            reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
  }
  sqlite3_finalize(select);
  sqlite3_close_v2(db);
  return found;
}

void plant(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
      << sqlite3_errmsg(db);
  sqlite3_close_v2(db);
}

std::string matchOfBatch(int batch) { return std::string(8000, static_cast<char>('a' + batch % 26)); }

// How a forked child ended: its exit code, or 128 + the signal that ended it.
int waitForChild(pid_t child) {
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

// A value the store cannot take is moved aside in the file, untouched, and its key starts again;
// one already kept aside stays as it is and keeps its name taken.
TEST_F(SqlitePrefsTest, AValueOfAKindTheStoreCannotTakeIsKeptAsideUntouched) {
  const struct {
    const char* value;  // SQL
    const char* raw;    // as the aside key holds it
    const char* told;
  } cases[] = {
      {"x'00ff10'", "blob:00FF10", "a BLOB"},
      {"NULL", "null:", "NULL"},
      {"1099511627776", "integer:31303939353131363237373736", "1099511627776, past the 32-bit"},
      {"-1099511627776", "integer:2D31303939353131363237373736", "past the 32-bit"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    fs::remove_all(dir);
    { openPrefs(dir)->setInt("highscore", 1); }
    plant(file(), std::string("UPDATE prefs SET value = ") + c.value +
                      " WHERE key = 'highscore'; INSERT INTO prefs VALUES "
                      "('KEY_USER.corrupt.20260101-000000', x'01')");
    logging::Capture log;
    auto prefs = openPrefs(dir);
    ASSERT_NE(dynamic_cast<SqlitePrefs*>(prefs.get()), nullptr);
    EXPECT_FALSE(prefs->hasKey("highscore"));
    EXPECT_TRUE(prefs->hasKey("KEY_USER.corrupt.20260101-000000"));
    ASSERT_EQ(log.lines().size(), 1u) << ::testing::PrintToString(log.texts());
    const std::string line = log.lines()[0].text;
    const std::size_t at = line.find("highscore.corrupt.");
    ASSERT_NE(at, std::string::npos) << line;
    const std::string aside = line.substr(at, line.find('"', at) - at);
    EXPECT_TRUE(log.contains("\"highscore\"") && log.contains(c.told)) << line;
    EXPECT_TRUE(prefs->hasKey(aside));
    prefs->setInt("highscore", 2);  // started again
    prefs.reset();
    EXPECT_EQ(rawValue(file(), aside), c.raw);
    EXPECT_EQ(rawValue(file(), "KEY_USER.corrupt.20260101-000000"), "blob:01");
    EXPECT_EQ(rawValue(file(), "highscore"), "integer:32");
  }
}

// A kill during a batch, even after its statements ran, leaves every key of it as it was.
TEST_F(SqlitePrefsTest, ABatchKilledBeforeItsCommitLandsNoneOfItsWrites) {
  {
    auto prefs = openPrefs(dir);
    prefs->setString("KEY_STATS", "before");
    prefs->setString("KEY_MATCH", std::string(8000, 'a'));
  }
  const pid_t writer = fork();
  ASSERT_NE(writer, -1);
  if (writer == 0) {
    std::string error;
    bool unreadable = false;
    auto prefs = SqlitePrefs::open(file(), error, unreadable);
    if (!prefs) std::_Exit(10);
    prefs->killDuringSave(1);
    {
      const PrefsBatch batch(*prefs);
      prefs->setInt("highscore", 1);
      prefs->setString("KEY_STATS", "after");
      prefs->setString("KEY_MATCH", std::string(8000, 'b'));
      prefs->deleteKey("KEY_USER");
    }
    std::_Exit(0);  // never reached: the save kills first
  }
  EXPECT_EQ(waitForChild(writer), 128 + SIGKILL);
  auto prefs = openPrefs(dir);
  EXPECT_FALSE(prefs->hasKey("highscore"));
  EXPECT_EQ(prefs->getString("KEY_STATS"), "before");
  EXPECT_TRUE(prefs->getString("KEY_MATCH") == std::string(8000, 'a'));
  EXPECT_EQ(dynamic_cast<SqlitePrefs&>(*prefs).saves(), 0);
}

// A store's saves under a full disk (here a file-size limit), in a child process: batches of
// the match and its statistics, each from its own number. How it ends is `after`'s.
void writeUntilTheDiskIsFull(const fs::path& file, const std::function<void(SqlitePrefs&)>& after) {
  std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of killing
  std::string error;
  bool unreadable = false;
  auto prefs = SqlitePrefs::open(file, error, unreadable);
  if (!prefs) std::_Exit(10);
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  const rlimit room{64 * 1024, limit.rlim_max};
  setrlimit(RLIMIT_FSIZE, &room);
  logging::Capture log;
  for (int i = 1; i <= 60; ++i) {
    const PrefsBatch batch(*prefs);
    prefs->setString("KEY_MATCH", matchOfBatch(i));
    prefs->setString("KEY_STATS", std::to_string(i));
  }
  const int outages = prefs->saveOutages();
  if (outages < 1) std::_Exit(11);  // the limit was reached
  if (outages > 5) std::_Exit(12);  // not one outage a failed save
  if (log.count("Cannot save the preferences") != outages ||
      log.lines().size() != static_cast<std::size_t>(2 * outages - 1)) {
    std::_Exit(13);  // each outage said once, and each good save after one
  }
  if (prefs->getString("KEY_STATS") != "60") std::_Exit(14);  // the game goes on in memory
  setrlimit(RLIMIT_FSIZE, &limit);
  after(*prefs);
  std::_Exit(0);
}

// A full disk: no batch lands in part, an outage is said once however many saves fail in it,
// the game reads its own latest values; killed then, the file holds one batch whole. Once space
// returns, the next save writes everything changed since the last good one, whole.
TEST_F(SqlitePrefsTest, AFullDiskLandsNoBatchInPartAndTheFirstSaveAfterItCatchesUpWhole) {
  { openPrefs(dir)->setString("KEY_STATS", "0"); }
  const pid_t killed = fork();
  ASSERT_NE(killed, -1);
  if (killed == 0) writeUntilTheDiskIsFull(file(), [](SqlitePrefs&) { std::raise(SIGKILL); });
  EXPECT_EQ(waitForChild(killed), 128 + SIGKILL);
  {
    auto prefs = openPrefs(dir);
    const int landed = std::atoi(prefs->getString("KEY_STATS").c_str());
    EXPECT_GT(landed, 0);
    EXPECT_LT(landed, 60);
    EXPECT_TRUE(prefs->getString("KEY_MATCH") == matchOfBatch(landed))
        << "the match of batch " << landed << " with its statistics";
  }

  const pid_t writer = fork();
  ASSERT_NE(writer, -1);
  if (writer == 0) {
    writeUntilTheDiskIsFull(file(), [](SqlitePrefs& prefs) {
      logging::Capture log;
      prefs.setInt("highscore", 3);  // a lone write: it brings the whole batch with it
      if (!log.contains("saved in")) std::_Exit(15);
    });
  }
  EXPECT_EQ(waitForChild(writer), 0);
  auto prefs = openPrefs(dir);
  EXPECT_EQ(prefs->getString("KEY_STATS"), "60");
  EXPECT_TRUE(prefs->getString("KEY_MATCH") == matchOfBatch(60))
      << "the match of batch 60 with its statistics";
  EXPECT_EQ(prefs->getInt("highscore"), 3);
}
