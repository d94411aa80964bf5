#pragma once

#include <map>
#include <string>
#include <variant>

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
