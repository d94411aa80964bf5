#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>

struct DateTime;

// The key-value preference store. A key holds one value, a string or an int; reading it as
// the other kind, or reading a missing key, gives the caller's default.
class Prefs {
 public:
  virtual ~Prefs() = default;

  virtual bool hasKey(const std::string& key) const = 0;
  virtual std::string getString(const std::string& key, const std::string& fallback = "") const = 0;
  virtual void setString(const std::string& key, const std::string& value) = 0;
  virtual int getInt(const std::string& key, int fallback = 0) const = 0;
  virtual void setInt(const std::string& key, int value) = 0;
  virtual void deleteKey(const std::string& key) = 0;
};

// A store that lives in memory only: tests, the simulator, and the fallback when no file can be
// opened at all.
class MemoryPrefs : public Prefs {
 public:
  bool hasKey(const std::string& key) const override { return values_.count(key) != 0; }
  std::string getString(const std::string& key, const std::string& fallback = "") const override;
  void setString(const std::string& key, const std::string& value) override {
    values_[key] = value;
  }
  int getInt(const std::string& key, int fallback = 0) const override;
  void setInt(const std::string& key, int value) override { values_[key] = value; }
  void deleteKey(const std::string& key) override { values_.erase(key); }

 private:
  std::map<std::string, std::variant<std::string, int>> values_;
};

// A stored record that cannot be read is never overwritten unseen: before its key gets a new
// value, the old one is kept under "<key>.corrupt.<YYYYMMDD-HHMMSS>" ("-1", "-2"... when that
// key is taken), a text as a text and a number as a number. Returns the key it was kept under;
// the value under `key` is left for the caller to replace or delete.
std::string keepAside(Prefs& store, const std::string& key, const DateTime& now);

// The text under `key`; none when the key is missing or holds a number.
std::optional<std::string> storedText(const Prefs& store, const std::string& key);
