#pragma once

#include <cstddef>
#include <list>
#include <map>
#include <utility>

// A map that forgets the entries used longest ago once it holds more than `maxEntries` or their
// costs add up to more than `maxCost` (bytes of texture, say). The entry just put in is never the
// one evicted, so a single oversized entry still works for as long as it is the newest.
template <class Key, class Value>
class LruCache {
 public:
  LruCache(std::size_t maxEntries, std::size_t maxCost)
      : maxEntries_(maxEntries), maxCost_(maxCost) {}

  // The value at `key`, now the most recently used; null when absent.
  Value* find(const Key& key) {
    auto found = index_.find(key);
    if (found == index_.end()) return nullptr;
    entries_.splice(entries_.begin(), entries_, found->second);
    return &found->second->value;
  }

  // Stores `value` at `key` (replacing what was there) as the most recently used entry.
  Value& put(const Key& key, Value value, std::size_t cost) {
    erase(key);
    entries_.push_front(Entry{key, std::move(value), cost});
    index_.emplace(key, entries_.begin());
    totalCost_ += cost;
    evictBeyondLimits();
    return entries_.front().value;
  }

  void erase(const Key& key) {
    auto found = index_.find(key);
    if (found == index_.end()) return;
    totalCost_ -= found->second->cost;
    entries_.erase(found->second);
    index_.erase(found);
  }

  void clear() {
    index_.clear();
    entries_.clear();
    totalCost_ = 0;
  }

  std::size_t size() const { return entries_.size(); }
  std::size_t totalCost() const { return totalCost_; }
  bool contains(const Key& key) const { return index_.count(key) != 0; }

 private:
  struct Entry {
    Key key;
    Value value;
    std::size_t cost;
  };

  void evictBeyondLimits() {
    while (entries_.size() > 1 && (entries_.size() > maxEntries_ || totalCost_ > maxCost_)) {
      const Entry& oldest = entries_.back();
      totalCost_ -= oldest.cost;
      index_.erase(oldest.key);
      entries_.pop_back();
    }
  }

  std::size_t maxEntries_;
  std::size_t maxCost_;
  std::size_t totalCost_ = 0;
  std::list<Entry> entries_;
  std::map<Key, typename std::list<Entry>::iterator> index_;
};
