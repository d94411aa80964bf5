#include "engine/instance_lock.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "base/log.h"
#include "base/utf8_path.h"
#include "engine/data_dir.h"
#include "engine/web_page.h"

InstanceLock::InstanceLock(const std::filesystem::path& dataDir)
    : dataDir_(dataDir), file_(dataDir.empty() ? dataDir : dataDir / kFileName) {}

InstanceLock::~InstanceLock() { release(); }

namespace {

// Both platforms lock something in the data folder: there must be one, and it must exist.
bool folderToLock(const std::filesystem::path& dataDir) {
  if (dataDir.empty()) {
    logging::error(
        "No data folder for the instance lock; another copy of the game could use "
        "the same data");
    return false;
  }
  return ensureDataDir(dataDir);
}

}  // namespace

#ifdef _WIN32

// Windows locks byte ranges and forbids reading a locked one, so the lock sits far past the
// process id the holder writes at the start of the file, which a second copy reads for its
// message. The file is opened without delete sharing: it cannot be removed from under a running
// copy.
struct InstanceLock::Handles {
  HANDLE file = INVALID_HANDLE_VALUE;
  ~Handles() {
    if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
  }
};

namespace {

constexpr DWORD kLockOffsetHigh = 1;  // 4 GiB in: no lock file ever grows that far

std::string describe(DWORD code) {
  return fmt::format("{} (Windows error {})",
                     std::system_category().message(static_cast<int>(code)), code);
}

std::string trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ' || text.back() == '\0')) {
    text.pop_back();
  }
  return text;
}

std::string holderOf(HANDLE file) {
  char text[32] = {};
  DWORD count = 0;
  OVERLAPPED at{};
  if (!ReadFile(file, text, sizeof text - 1, &count, &at) || count == 0) return {};
  return trimmed(std::string(text, count));
}

bool truncate(HANDLE file) {
  LARGE_INTEGER start{};
  return SetFilePointerEx(file, start, nullptr, FILE_BEGIN) && SetEndOfFile(file);
}

void reportHeld(const std::string& holder, const std::filesystem::path& dataDir,
                const std::filesystem::path& file) {
  logging::error(
      "Another copy of the game{} is running on the data folder \"{}\" (it holds \"{}\")",
      holder.empty() ? "" : " (process " + holder + ")", utf8Path(dataDir), utf8Path(file));
}

}  // namespace

bool InstanceLock::acquire() {
  if (state_ == State::Held) return true;
  if (!folderToLock(dataDir_)) {
    state_ = State::Unavailable;
    return false;
  }
  auto handles = std::make_unique<Handles>();
  // Shared for reading and writing so a second copy can read the holder's id, never for
  // deleting. The handle is not inheritable: a program the game starts does not keep the lock.
  handles->file =
      CreateFileW(file_.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handles->file == INVALID_HANDLE_VALUE) {
    const DWORD failure = GetLastError();
    if (failure == ERROR_SHARING_VIOLATION) {
      // Only a copy that holds the file open without sharing gets here.
      reportHeld({}, dataDir_, file_);
      state_ = State::HeldElsewhere;
    } else {
      logging::error("Cannot open the instance lock \"{}\": {}", utf8Path(file_),
                     describe(failure));
      state_ = State::Unavailable;
    }
    return false;
  }
  OVERLAPPED range{};
  range.OffsetHigh = kLockOffsetHigh;
  if (!LockFileEx(handles->file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                  &range)) {
    const DWORD failure = GetLastError();
    if (failure == ERROR_LOCK_VIOLATION || failure == ERROR_IO_PENDING) {
      reportHeld(holderOf(handles->file), dataDir_, file_);
      state_ = State::HeldElsewhere;
    } else {
      logging::error("Cannot lock \"{}\": {}", utf8Path(file_), describe(failure));
      state_ = State::Unavailable;
    }
    return false;
  }
  state_ = State::Held;
  // The holder's process id, for the message a second copy writes.
  const std::string pid = std::to_string(GetCurrentProcessId()) + "\n";
  DWORD written = 0;
  if (!truncate(handles->file) ||
      !WriteFile(handles->file, pid.data(), static_cast<DWORD>(pid.size()), &written, nullptr)) {
    logging::warning("Cannot write the process id into \"{}\": {}", utf8Path(file_),
                     describe(GetLastError()));
  }
  FlushFileBuffers(handles->file);
  handles_ = std::move(handles);
  return true;
}

void InstanceLock::release() {
  if (!handles_) return;
  // The file stays, emptied: the next holder writes its own id into it.
  if (!truncate(handles_->file)) {
    logging::warning("Cannot clear \"{}\": {}", utf8Path(file_), describe(GetLastError()));
  }
  OVERLAPPED range{};
  range.OffsetHigh = kLockOffsetHigh;
  UnlockFileEx(handles_->file, 0, 1, 0, &range);
  handles_.reset();
  state_ = State::Free;
}

#else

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
  if (!folderToLock(dataDir_)) {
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

#endif
