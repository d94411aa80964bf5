#include "engine/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "base/log.h"
#include "engine/data_dir.h"
#include "engine/web_page.h"

namespace {

// The process id the holder wrote into the file, or empty when there is none to read.
std::string holderOf(int fd) {
  char text[32] = {};
  const ssize_t count = pread(fd, text, sizeof text - 1, 0);
  if (count <= 0) return {};
  std::string holder(text, static_cast<std::size_t>(count));
  while (!holder.empty() && (holder.back() == '\n' || holder.back() == ' ')) holder.pop_back();
  return holder;
}

}  // namespace

InstanceLock::InstanceLock(const std::filesystem::path& dataDir)
    : dataDir_(dataDir), file_(dataDir.empty() ? dataDir : dataDir / kFileName) {}

InstanceLock::~InstanceLock() { release(); }

bool InstanceLock::acquire() {
  if (state_ == State::Held) return true;
  // In the browser the page has asked for its Web Lock before the program started: the data
  // folder belongs to the tab holding it. Without that API the file lock below stands alone.
  switch (webpage::tabLock()) {
    case webpage::TabLock::Held:
      state_ = State::Held;
      return true;
    case webpage::TabLock::HeldElsewhere:
      logging::error(
          "Another tab of this browser is running the game; this tab leaves its data "
          "alone");
      state_ = State::HeldElsewhere;
      return false;
    case webpage::TabLock::Unavailable:
      break;
  }
  if (dataDir_.empty()) {
    logging::error(
        "No data folder for the instance lock; another copy of the game could use "
        "the same data");
    state_ = State::Unavailable;
    return false;
  }
  if (!ensureDataDir(dataDir_)) {
    state_ = State::Unavailable;
    return false;
  }
  // Close-on-exec: a program started by the game must not keep the lock after the game ends.
  const int fd = open(file_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    logging::error("Cannot open the instance lock \"{}\": {}", file_.string(),
                   std::strerror(errno));
    state_ = State::Unavailable;
    return false;
  }
  int result = 0;
  do {
    result = flock(fd, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result != 0) {
    const int failure = errno;
    if (failure == EWOULDBLOCK) {
      const std::string holder = holderOf(fd);
      logging::error(
          "Another copy of the game{} is running on the data folder \"{}\" (it holds "
          "\"{}\")",
          holder.empty() ? "" : " (process " + holder + ")", dataDir_.string(), file_.string());
      state_ = State::HeldElsewhere;
    } else {
      logging::error("Cannot lock \"{}\": {}", file_.string(), std::strerror(failure));
      state_ = State::Unavailable;
    }
    close(fd);
    return false;
  }
  fd_ = fd;
  state_ = State::Held;
  // The holder's process id, for the message a second copy writes.
  const std::string pid = std::to_string(getpid()) + "\n";
  if (ftruncate(fd_, 0) != 0 || pwrite(fd_, pid.data(), pid.size(), 0) < 0) {
    logging::warning("Cannot write the process id into \"{}\": {}", file_.string(),
                     std::strerror(errno));
  }
  return true;
}

void InstanceLock::release() {
  if (fd_ < 0) return;
  // The file stays: removing it would let a copy that opened it already lock a file no one
  // else sees.
  if (ftruncate(fd_, 0) != 0) {
    logging::warning("Cannot clear \"{}\": {}", file_.string(), std::strerror(errno));
  }
  close(fd_);
  fd_ = -1;
  state_ = State::Free;
}
