#pragma once

#include <filesystem>
#include <memory>

// Keeps a second running copy of the game off the same data folder, where the last writer
// would win and coin would be lost or paid twice. The lock is held on the data folder itself,
// which cannot be deleted from under a running copy while it holds the game's files; the system
// drops it when the holder ends in any way (a kill -9, a crash), so nothing stale ever locks the
// player out. Beside it, "tienlen.lock" names the holder's process for the second copy's
// message; deleting that file defeats nothing. Programs the game starts (a browser) do not
// inherit the lock.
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
    Unavailable,    // no lock could be taken (no data folder, no permission, ...)
  };

  explicit InstanceLock(const std::filesystem::path& dataDir);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // Takes the lock unless another process holds it; true when this process holds it. Writes
  // an error line naming the other process when it holds the lock, or the reason when no lock
  // can be taken.
  bool acquire();
  void release();

  State state() const { return state_; }
  bool held() const { return state_ == State::Held; }
  bool heldElsewhere() const { return state_ == State::HeldElsewhere; }
  // The file that names the holder.
  const std::filesystem::path& file() const { return file_; }

 private:
  struct Handles;  // what the system holds the lock by

  std::filesystem::path dataDir_;
  std::filesystem::path file_;
  std::unique_ptr<Handles> handles_;
  State state_ = State::Free;
};
