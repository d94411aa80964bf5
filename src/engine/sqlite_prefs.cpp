#include "engine/sqlite_prefs.h"

#include <sqlite3.h>

#include <fmt/format.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <limits>
#include <system_error>

#include "base/clock.h"
#include "base/log.h"
#include "base/utf8_path.h"
#include "engine/data_dir.h"
#include "engine/web_page.h"

namespace {

// Failures that say nothing about the file's content: another process holds it, the disk or
// the permissions are in the way. Such a file is left where it is.
bool saysNothingAboutTheFile(int code) {
  switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_FULL:
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
    case SQLITE_AUTH:
      return true;
    default:
      return false;
  }
}

std::string describe(sqlite3* db, int code) {
  const char* message = db ? sqlite3_errmsg(db) : nullptr;
  return message ? message : sqlite3_errstr(code);
}

std::filesystem::path asideName(const std::filesystem::path& file) {
  const DateTime now = SystemClock::shared().now();
  const std::string stamp = fmt::format("{:04}{:02}{:02}-{:02}{:02}{:02}", now.year, now.month,
                                        now.day, now.hour, now.minute, now.second);
  // Names are extended as paths, not as narrow text, which Windows could not convert back.
  const auto withSuffix = [](std::filesystem::path path, const std::string& suffix) {
    return path += suffix;
  };
  std::filesystem::path aside = withSuffix(file, ".corrupt-" + stamp);
  for (int n = 1;
       std::filesystem::exists(aside) || std::filesystem::exists(withSuffix(aside, "-journal"));
       ++n) {
    aside = withSuffix(file, ".corrupt-" + stamp + "-" + std::to_string(n));
  }
  return aside;
}

// Moves the file and the journals that belong to it; a journal left behind would be played
// back into the fresh store.
bool moveAside(const std::filesystem::path& file, const std::filesystem::path& aside,
               std::string& error) {
  std::error_code failure;
  std::filesystem::rename(file, aside, failure);
  if (failure) {
    error = failure.message();
    return false;
  }
  for (const char* suffix : {"-journal", "-wal", "-shm"}) {
    std::filesystem::path companion = file;
    companion += suffix;
    if (std::filesystem::exists(companion, failure)) {
      std::filesystem::path companionAside = aside;
      companionAside += suffix;
      std::filesystem::rename(companion, companionAside, failure);
    }
  }
  return true;
}

std::unique_ptr<Prefs> inMemory() { return std::make_unique<MemoryPrefs>(); }

// The file as a URI that opens it as it stands, without its journals; the characters a URI
// reads otherwise are escaped.
std::string immutableUri(const std::filesystem::path& file) {
  std::string uri = "file:";
  for (const char c : file.string()) {
    if (c == '%' || c == '?' || c == '#') {
      uri += fmt::format("%{:02X}", static_cast<unsigned char>(c));
    } else {
      uri += c;
    }
  }
  return uri + "?immutable=1";
}

}  // namespace

SqlitePrefs::SqlitePrefs(sqlite3* db, std::filesystem::path file)
    : db_(db), file_(std::move(file)) {}

SqlitePrefs::~SqlitePrefs() {
  sqlite3_finalize(upsert_);
  sqlite3_finalize(remove_);
  sqlite3_close_v2(db_);
}

std::unique_ptr<SqlitePrefs> SqlitePrefs::open(const std::filesystem::path& file,
                                               std::string& error, bool& unreadable) {
  unreadable = false;
  sqlite3* db = nullptr;
  int code = sqlite3_open_v2(utf8Path(file).c_str(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (code != SQLITE_OK) {
    error = describe(db, code);
    unreadable = !saysNothingAboutTheFile(code);
    sqlite3_close_v2(db);
    return nullptr;
  }
  const bool readOnly = sqlite3_db_readonly(db, "main") == 1;
  if (readOnly) {
    // A file that can only be read: a file in WAL mode cannot be read without writing beside it,
    // so it is read as it stands. This copy holds the data folder's lock, so nothing else
    // changes it meanwhile.
    sqlite3_close_v2(db);
    db = nullptr;
    code = sqlite3_open_v2(immutableUri(file).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                           nullptr);
    if (code != SQLITE_OK) {
      error = describe(db, code);
      unreadable = !saysNothingAboutTheFile(code);
      sqlite3_close_v2(db);
      return nullptr;
    }
  }
  std::unique_ptr<SqlitePrefs> prefs(new SqlitePrefs(db, file));
  sqlite3_busy_timeout(db, 2000);
  // WAL with normal syncs: a commit is one append to the log, synced at checkpoints; a kill
  // keeps every commit, a power cut may lose the last ones but never the file. The lock is
  // exclusive (one copy per data folder holds the folder anyway), so the log's index lives in
  // memory and no shared-memory file is needed: a full disk can still be read. The log is
  // folded back into the file every 32 pages (about ten saves of a match), so it never takes more
  // than about 140 KB of the disk. A file that can only be read keeps its mode: changing it would
  // be a write.
  for (const char* setup :
       {readOnly ? "" : "PRAGMA locking_mode=EXCLUSIVE", readOnly ? "" : "PRAGMA journal_mode=WAL",
        readOnly ? "" : "PRAGMA synchronous=NORMAL", readOnly ? "" : "PRAGMA wal_autocheckpoint=32"}) {
    code = sqlite3_exec(db, setup, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) {
      error = describe(db, code);
      unreadable = !saysNothingAboutTheFile(code);
      return nullptr;
    }
  }
  sqlite3_stmt* check = nullptr;
  code = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
  if (code == SQLITE_OK) code = sqlite3_step(check);
  if (code != SQLITE_ROW) {
    error = describe(db, code);
    unreadable = !saysNothingAboutTheFile(code);
    sqlite3_finalize(check);
    return nullptr;
  }
  const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
  const std::string result = verdict ? verdict : "";
  sqlite3_finalize(check);
  if (result != "ok") {
    error = "integrity check failed: " + result;
    unreadable = true;
    return nullptr;
  }
  code = sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value)",
                      nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) {
    error = describe(db, code);
    unreadable = !saysNothingAboutTheFile(code);
    return nullptr;
  }
  if (!prefs->prepare(error) || !prefs->load(error)) {
    unreadable = true;
    return nullptr;
  }
  if (sqlite3_db_readonly(db, "main") == 1) {
    logging::error("The preference store \"{}\" can only be read; changes last for this run only",
                   utf8Path(file));
  }
  return prefs;
}

bool SqlitePrefs::prepare(std::string& error) {
  const char* upsert =
      "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
      "ON CONFLICT (key) DO UPDATE SET value = excluded.value";
  int code = sqlite3_prepare_v2(db_, upsert, -1, &upsert_, nullptr);
  if (code == SQLITE_OK) {
    code = sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &remove_, nullptr);
  }
  if (code != SQLITE_OK) error = describe(db_, code);
  return code == SQLITE_OK;
}

bool SqlitePrefs::load(std::string& error) {
  std::vector<std::pair<std::string, std::string>> unreadable;  // key, what it holds
  sqlite3_stmt* select = nullptr;
  int code = sqlite3_prepare_v2(db_, "SELECT key, value FROM prefs", -1, &select, nullptr);
  while (code == SQLITE_OK && (code = sqlite3_step(select)) == SQLITE_ROW) {
    const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
    const std::string key = keyText ? keyText : "";
    switch (sqlite3_column_type(select, 1)) {
      case SQLITE_INTEGER: {
        const sqlite3_int64 number = sqlite3_column_int64(select, 1);
        if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) {
          unreadable.emplace_back(key, fmt::format("{}, past the 32-bit range", number));
        } else {
          values_[key] = static_cast<int>(number);
        }
        break;
      }
      case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
        values_[key] = std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(select, 1)));
        break;
      }
      default:
        unreadable.emplace_back(
            key, sqlite3_column_type(select, 1) == SQLITE_NULL ? "NULL" : "a BLOB");
    }
    code = SQLITE_OK;
  }
  sqlite3_finalize(select);
  if (code != SQLITE_DONE) {
    error = describe(db_, code);
    return false;
  }
  keepAsideUnreadable(unreadable);
  return true;
}

void SqlitePrefs::keepAsideUnreadable(
    const std::vector<std::pair<std::string, std::string>>& unreadable) {
  const DateTime now = SystemClock::shared().now();
  for (const auto& [key, what] : unreadable) {
    if (isAsideKey(key)) {
      // Kept aside already: left as it is, but its name stays taken.
      opaque_.insert(key);
      continue;
    }
    const std::string aside = asideKey(key, now, [&](const std::string& name) {
      return hasKey(name) || std::any_of(unreadable.begin(), unreadable.end(),
                                         [&](const auto& other) { return other.first == name; });
    });
    // Renamed in the file, so the value is kept exactly as it was.
    sqlite3_stmt* rename = nullptr;
    int code = sqlite3_prepare_v2(db_, "UPDATE prefs SET key = ?1 WHERE key = ?2", -1, &rename,
                                  nullptr);
    if (code == SQLITE_OK) {
      sqlite3_bind_text(rename, 1, aside.data(), static_cast<int>(aside.size()), SQLITE_TRANSIENT);
      sqlite3_bind_text(rename, 2, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
      code = sqlite3_step(rename);
    }
    sqlite3_finalize(rename);
    if (code == SQLITE_DONE) {
      opaque_.insert(aside);
      logging::error(
          "The preference \"{}\" holds {}, neither a text nor a number it can take; kept it as "
          "\"{}\" and start it again",
          key, what, aside);
    } else {
      // It cannot be moved (a read-only file): the game starts the key again in memory, and the
      // bad value stays in the file until a save replaces it.
      logging::error(
          "The preference \"{}\" holds {}, neither a text nor a number it can take, and cannot be "
          "kept as \"{}\" ({}); start it again",
          key, what, aside, describe(db_, code));
    }
  }
}

bool SqlitePrefs::hasKey(const std::string& key) const {
  return values_.count(key) != 0 || opaque_.count(key) != 0;
}

std::string SqlitePrefs::getString(const std::string& key, const std::string& fallback) const {
  auto found = values_.find(key);
  if (found == values_.end()) return fallback;
  const auto* text = std::get_if<std::string>(&found->second);
  return text ? *text : fallback;
}

int SqlitePrefs::getInt(const std::string& key, int fallback) const {
  auto found = values_.find(key);
  if (found == values_.end()) return fallback;
  const auto* number = std::get_if<int>(&found->second);
  return number ? *number : fallback;
}

void SqlitePrefs::setString(const std::string& key, const std::string& value) { write(key, value); }

void SqlitePrefs::setInt(const std::string& key, int value) { write(key, value); }

void SqlitePrefs::write(const std::string& key, const std::variant<std::string, int>& value) {
  values_[key] = value;
  unsaved_.insert(key);
  changed();
}

void SqlitePrefs::deleteKey(const std::string& key) {
  values_.erase(key);
  opaque_.erase(key);
  unsaved_.insert(key);
  changed();
}

bool SqlitePrefs::exec(const char* sql, std::string& error) {
  const int code = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) error = describe(db_, code);
  return code == SQLITE_OK;
}

bool SqlitePrefs::step(sqlite3_stmt* statement, std::string& error) {
  const int code = sqlite3_step(statement);
  if (code != SQLITE_DONE) error = describe(db_, code);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return code == SQLITE_DONE;
}

void SqlitePrefs::save() {
  if (unsaved_.empty()) return;
  ++saves_;
  std::string error;
  bool ok = exec("BEGIN IMMEDIATE", error);
  // Every key changed since the last good save, so that a save after failed ones catches up
  // whole.
  for (auto key = unsaved_.begin(); ok && key != unsaved_.end(); ++key) {
    const auto found = values_.find(*key);
    if (found == values_.end()) {
      sqlite3_bind_text(remove_, 1, key->data(), static_cast<int>(key->size()), SQLITE_TRANSIENT);
      ok = step(remove_, error);
      continue;
    }
    sqlite3_bind_text(upsert_, 1, key->data(), static_cast<int>(key->size()), SQLITE_TRANSIENT);
    if (const auto* text = std::get_if<std::string>(&found->second)) {
      sqlite3_bind_text(upsert_, 2, text->data(), static_cast<int>(text->size()),
                        SQLITE_TRANSIENT);
    } else {
      sqlite3_bind_int(upsert_, 2, std::get<int>(found->second));
    }
    ok = step(upsert_, error);
  }
#ifdef SIGKILL
  if (killDuringSave_ == saves_) std::raise(SIGKILL);
#else
  // No kill signal on Windows: the process ends as abruptly, with nothing flushed or unwound.
  if (killDuringSave_ == saves_) std::_Exit(137);
#endif
  if (ok) ok = exec("COMMIT", error);
  if (!ok) {
    std::string ignored;
    if (!sqlite3_get_autocommit(db_)) exec("ROLLBACK", ignored);
    saveFailed(error);
    return;
  }
  unsaved_.clear();
  saved();
}

void SqlitePrefs::saved() {
  // Every committed save passes here, once it is in the file. In the browser the file lives in
  // memory until the page writes the folder back.
  webpage::persistDataDir();
  if (noteSaved()) {
    logging::info("The preferences are saved in \"{}\" again", file_.string());
  }
}

void SqlitePrefs::saveFailed(const std::string& error) {
  if (!noteSaveFailed()) return;  // said once; every later save tries again
  logging::error(
      "Cannot save the preferences in \"{}\" ({}); the game goes on in memory and saves again "
      "with the next change",
      file_.string(), error);
}

std::unique_ptr<Prefs> openPrefs(const std::filesystem::path& dataDir) {
  if (dataDir.empty()) {
    logging::error("No data folder for the preference store; preferences last for this run only");
    return inMemory();
  }
  if (!ensureDataDir(dataDir)) return inMemory();
  const std::filesystem::path file = dataDir / SqlitePrefs::kFileName;

  std::string error;
  bool unreadable = false;
  if (auto prefs = SqlitePrefs::open(file, error, unreadable)) return prefs;
  if (!unreadable) {
    logging::error(
        "Cannot open the preference store \"{}\" ({}); preferences last for this run only",
        utf8Path(file), error);
    return inMemory();
  }

  const std::filesystem::path aside = asideName(file);
  std::string moveError;
  if (!moveAside(file, aside, moveError)) {
    logging::error(
        "The preference store \"{}\" cannot be read ({}) and cannot be moved to \"{}\" ({}); "
        "preferences last for this run only",
        utf8Path(file), error, utf8Path(aside), moveError);
    return inMemory();
  }
  std::string freshError;
  if (auto fresh = SqlitePrefs::open(file, freshError, unreadable)) {
    logging::error(
        "The preference store \"{}\" cannot be read ({}); moved it to \"{}\" and started a fresh "
        "one",
        utf8Path(file), error, utf8Path(aside));
    return fresh;
  }
  logging::error(
      "The preference store \"{}\" cannot be read ({}); moved it to \"{}\", but a fresh one cannot "
      "be made ({}); preferences last for this run only",
      utf8Path(file), error, utf8Path(aside), freshError);
  return inMemory();
}
