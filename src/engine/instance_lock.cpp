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

struct InstanceLock::Handles {
  int folder = -1;  // holds the lock
  int holder = -1;  // the file naming the holder; -1 when it cannot be written
  ~Handles() {
    if (holder >= 0) close(holder);
    if (folder >= 0) close(folder);
  }
};

namespace {

// The process id the holder wrote into its file, or empty when there is none to read.
std::string holderOf(const std::filesystem::path& file) {
  const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  char text[32] = {};
  const ssize_t count = pread(fd, text, sizeof text - 1, 0);
  close(fd);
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
  // folder belongs to the tab holding it. Without that API the folder lock below stands alone.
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
  auto handles = std::make_unique<Handles>();
  // Close-on-exec: a program started by the game must not keep the lock after the game ends.
  handles->folder = open(dataDir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (handles->folder < 0) {
    logging::error("Cannot open the data folder \"{}\" to lock it: {}", dataDir_.string(),
                   std::strerror(errno));
    state_ = State::Unavailable;
    return false;
  }
  int result = 0;
  do {
    result = flock(handles->folder, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result != 0) {
    const int failure = errno;
    if (failure == EWOULDBLOCK) {
      const std::string holder = holderOf(file_);
      logging::error(
          "Another copy of the game{} is running on the data folder \"{}\" (it holds "
          "\"{}\")",
          holder.empty() ? "" : " (process " + holder + ")", dataDir_.string(), file_.string());
      state_ = State::HeldElsewhere;
    } else {
      logging::error("Cannot lock the data folder \"{}\": {}", dataDir_.string(),
                     std::strerror(failure));
      state_ = State::Unavailable;
    }
    return false;
  }
  state_ = State::Held;
  // The holder's process id, for the message a second copy writes. Only a message: the lock
  // holds without it.
  const std::string pid = std::to_string(getpid()) + "\n";
  handles->holder = open(file_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (handles->holder < 0 || ftruncate(handles->holder, 0) != 0 ||
      pwrite(handles->holder, pid.data(), pid.size(), 0) < 0) {
    logging::warning("Cannot write the process id into \"{}\": {}", file_.string(),
                     std::strerror(errno));
  }
  handles_ = std::move(handles);
  return true;
}

void InstanceLock::release() {
  if (!handles_) return;
  // The file stays, emptied: the next holder writes its own id into it.
  if (handles_->holder >= 0 && ftruncate(handles_->holder, 0) != 0) {
    logging::warning("Cannot clear \"{}\": {}", file_.string(), std::strerror(errno));
  }
  handles_.reset();
  state_ = State::Free;
}
