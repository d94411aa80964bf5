#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "base/prefs.h"

struct sqlite3;
struct sqlite3_stmt;

// The preference store in one SQLite file, in WAL mode with synchronous=NORMAL: every save is
// one transaction, so a kill at any moment leaves all of a batch or none of it (a power cut may
// lose the last save, never the file). Statements are prepared once and take keys and values as
// bound parameters only. Reads are served from a copy loaded at open.
//
// A save that fails (a full disk, a folder made read-only) lands nothing: the change goes on
// in memory and is saved with the next one, which writes every key changed since the last good
// save, so the file always holds one moment of the game. The first failure of an outage is
// logged once and counted (`saveOutages`, `takeSaveFailure`); the next good save logs that saving
// works again.
//
// A value of a kind the store cannot take (a BLOB, a NULL, a number past 32 bits) is moved
// aside at open to "<key>.corrupt.<time>", the value itself untouched, so the key's owner
// starts it again instead of writing over it unseen.
class SqlitePrefs : public Prefs {
 public:
  static constexpr const char* kFileName = "prefs.sqlite3";

  // Opens (or creates) the store at `file`; null, with `error` set, when it cannot be opened or
  // read. `unreadable` tells whether the file itself is bad (not a database, corrupt), as
  // opposed to busy or out of reach.
  static std::unique_ptr<SqlitePrefs> open(const std::filesystem::path& file, std::string& error,
                                           bool& unreadable);
  ~SqlitePrefs() override;

  bool hasKey(const std::string& key) const override;
  std::string getString(const std::string& key, const std::string& fallback = "") const override;
  void setString(const std::string& key, const std::string& value) override;
  int getInt(const std::string& key, int fallback = 0) const override;
  void setInt(const std::string& key, int value) override;
  void deleteKey(const std::string& key) override;

  const std::filesystem::path& file() const { return file_; }
  // Saves that reached the file or tried to: one per batch or lone write that changed something.
  int saves() const { return saves_; }
  // For the kill tests: the process kills itself (SIGKILL) during its `n`th write, after the
  // transaction's statements and before its commit. 0: never.
  void killDuringSave(int n) { killDuringSave_ = n; }

 protected:
  void save() override;

 private:
  SqlitePrefs(sqlite3* db, std::filesystem::path file);
  bool prepare(std::string& error);
  bool load(std::string& error);
  // Moves the values of a kind the store cannot take out of the way; see above.
  void keepAsideUnreadable(const std::vector<std::pair<std::string, std::string>>& unreadable);
  void write(const std::string& key, const std::variant<std::string, int>& value);
  bool exec(const char* sql, std::string& error);
  // Runs one bound statement of a save; false, with `error` set, when it fails.
  bool step(sqlite3_stmt* statement, std::string& error);
  // The one place a save has reached the file.
  void saved();
  void saveFailed(const std::string& error);

  sqlite3* db_;
  std::filesystem::path file_;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* remove_ = nullptr;
  std::map<std::string, std::variant<std::string, int>> values_;
  std::set<std::string> unsaved_;  // keys changed (or removed) since the last good save
  std::set<std::string> opaque_;   // aside keys whose value the store cannot take
  int saves_ = 0;
  int killDuringSave_ = 0;
};

// The store for a data folder: `prefs.sqlite3` in it (the folder is made when missing). A file
// that cannot be read is moved aside to "prefs.sqlite3.corrupt-YYYYmmdd-HHMMSS" (never
// overwritten) and a fresh one is made; when no file can be used at all, a memory store.
// Each of these outcomes writes one error line naming the paths.
std::unique_ptr<Prefs> openPrefs(const std::filesystem::path& dataDir);
