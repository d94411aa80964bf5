#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>

struct DateTime;

// The key-value preference store. A key holds one value, a string or an int; reading it as
// the other kind, or reading a missing key, gives the caller's default.
//
// Everything one event changes is written in one batch, so that a kill or a full disk leaves
// all of it or none of it:
//
//   PrefsBatch batch(prefs);  // begin(); commit() when it goes
//   prefs.setInt("highscore", 7);
//   prefs.setString("KEY_STATS", stats);
//
// Batches nest; the outermost commit saves. A write outside any batch is saved at once. Reads
// always see the latest writes, saved or not.
class Prefs {
 public:
  virtual ~Prefs() = default;

  void begin() { ++batchDepth_; }
  void commit();
  bool inBatch() const { return batchDepth_ > 0; }

  // How many times saving began to fail in this run: a failed save after a good one (or at the
  // first) counts once, however many fail after it.
  int saveOutages() const { return outages_; }
  // True once for each such outage, to the first who asks: the one who tells the player.
  bool takeSaveFailure() {
    if (told_ == outages_) return false;
    told_ = outages_;
    return true;
  }

  virtual bool hasKey(const std::string& key) const = 0;
  virtual std::string getString(const std::string& key, const std::string& fallback = "") const = 0;
  virtual void setString(const std::string& key, const std::string& value) = 0;
  virtual int getInt(const std::string& key, int fallback = 0) const = 0;
  virtual void setInt(const std::string& key, int value) = 0;
  virtual void deleteKey(const std::string& key) = 0;

 protected:
  // Saves every change since the last save, as one write that lands whole or not at all. Called
  // by every write outside a batch and by the outermost commit.
  virtual void save() {}
  // For the writes of a store: saves now unless a batch is open.
  void changed() {
    if (batchDepth_ == 0) save();
  }
  // A store's saves report here. A failure returns true when it begins an outage.
  bool noteSaveFailed() {
    if (failing_) return false;
    failing_ = true;
    ++outages_;
    return true;
  }
  // A good save: returns true when it ends an outage.
  bool noteSaved() {
    const bool ended = failing_;
    failing_ = false;
    return ended;
  }

 private:
  int batchDepth_ = 0;
  bool failing_ = false;
  int outages_ = 0;
  int told_ = 0;
};

// A batch open for as long as this lives.
class PrefsBatch {
 public:
  explicit PrefsBatch(Prefs& prefs) : prefs_(prefs) { prefs_.begin(); }
  ~PrefsBatch() { prefs_.commit(); }
  PrefsBatch(const PrefsBatch&) = delete;
  PrefsBatch& operator=(const PrefsBatch&) = delete;

 private:
  Prefs& prefs_;
};

// A store that lives in memory only: tests, the simulator, and the fallback when no file can be
// opened at all. `saved()` is what a store on disk would hold: the values as of the last save,
// without the writes of a batch still open.
class MemoryPrefs : public Prefs {
 public:
  using Values = std::map<std::string, std::variant<std::string, int>>;

  bool hasKey(const std::string& key) const override { return values_.count(key) != 0; }
  std::string getString(const std::string& key, const std::string& fallback = "") const override;
  void setString(const std::string& key, const std::string& value) override {
    values_[key] = value;
    changed();
  }
  int getInt(const std::string& key, int fallback = 0) const override;
  void setInt(const std::string& key, int value) override {
    values_[key] = value;
    changed();
  }
  void deleteKey(const std::string& key) override {
    values_.erase(key);
    changed();
  }

  const Values& saved() const { return saved_; }

 protected:
  void save() override { saved_ = values_; }

 private:
  Values values_;
  Values saved_;
};

// A stored record that cannot be read is never overwritten unseen: before its key gets a new
// value, the old one is kept under "<key>.corrupt.<YYYYMMDD-HHMMSS>" ("-1", "-2"... when that
// key is taken), a text as a text and a number as a number. Returns the key it was kept under;
// the value under `key` is left for the caller to replace or delete.
std::string keepAside(Prefs& store, const std::string& key, const DateTime& now);
// The key `keepAside` would use: "<key>.corrupt.<YYYYMMDD-HHMMSS>", or with "-1", "-2"... the
// first that `taken` says is free.
template <class Taken>
std::string asideKey(const std::string& key, const DateTime& now, Taken taken);
// Whether `key` is one that a bad value was kept under.
bool isAsideKey(const std::string& key);

std::string asideStamp(const std::string& key, const DateTime& now);

template <class Taken>
std::string asideKey(const std::string& key, const DateTime& now, Taken taken) {
  const std::string stamp = asideStamp(key, now);
  std::string aside = stamp;
  for (int n = 1; taken(aside); ++n) aside = stamp + "-" + std::to_string(n);
  return aside;
}

// The text under `key`; none when the key is missing or holds a number.
std::optional<std::string> storedText(const Prefs& store, const std::string& key);
