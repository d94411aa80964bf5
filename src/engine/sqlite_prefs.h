#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <variant>

#include "base/prefs.h"

struct sqlite3;
struct sqlite3_stmt;

// The preference store in one SQLite file. Every write is its own transaction with
// synchronous=FULL and a rollback journal, so a kill at any moment leaves the old value or the
// new one. Statements are prepared once and take keys and values as bound parameters only.
// Reads are served from a copy loaded at open; a write that fails to reach the file is logged
// and still holds for the rest of the run.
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

 private:
  SqlitePrefs(sqlite3* db, std::filesystem::path file);
  bool prepare(std::string& error);
  bool load(std::string& error);
  void write(const std::string& key, const std::variant<std::string, int>& value);
  // Runs a bound write statement (one transaction) and logs a failure.
  void run(sqlite3_stmt* statement, const char* what, const std::string& key);

  sqlite3* db_;
  std::filesystem::path file_;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* remove_ = nullptr;
  std::map<std::string, std::variant<std::string, int>> values_;
};

// The store for a data folder: `prefs.sqlite3` in it (the folder is made when missing). A file
// that cannot be read is moved aside to "prefs.sqlite3.corrupt-YYYYmmdd-HHMMSS" (never
// overwritten) and a fresh one is made; when no file can be used at all, a memory store.
// Each of these outcomes writes one error line naming the paths.
std::unique_ptr<Prefs> openPrefs(const std::filesystem::path& dataDir);
