#pragma once

#include <filesystem>

// Keeps a second running copy of the game off the same data folder, where the last writer
// would win and coin would be lost or paid twice. The lock is an flock on "tienlen.lock" in the
// data folder: the system drops it when the holder ends in any way (a kill -9, a crash), so a
// stale file never locks the player out. Programs the game starts (a browser) do not inherit it.
//
//   InstanceLock lock(dataDir);
//   if (!lock.acquire() && lock.heldElsewhere()) { /* tell the player, then quit */ }
class InstanceLock {
 public:
  static constexpr const char* kFileName = "tienlen.lock";

  enum class State {
    Free,           // not asked for yet, or released
    Held,           // this process holds it
    HeldElsewhere,  // another process holds it
    Unavailable,    // no lock file could be used (no data folder, no permission, ...)
  };

  explicit InstanceLock(const std::filesystem::path& dataDir);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // Takes the lock unless another process holds it; true when this process holds it. Writes
  // an error line naming the other process when it holds the lock, or the reason when no lock
  // file can be used.
  bool acquire();
  void release();

  State state() const { return state_; }
  bool held() const { return state_ == State::Held; }
  bool heldElsewhere() const { return state_ == State::HeldElsewhere; }
  const std::filesystem::path& file() const { return file_; }

 private:
  std::filesystem::path dataDir_;
  std::filesystem::path file_;
  int fd_ = -1;
  State state_ = State::Free;
};
