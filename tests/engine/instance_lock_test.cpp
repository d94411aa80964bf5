/*
 * Checks that only one holder at a time can lock a data folder, both between processes and between
 * two lock objects in one process. Some tests fork a child that takes the lock and then sleeps
 * until it is killed, which stands for a second running copy of the game. Pipes order the steps
 * between parent and child, so no test depends on timing. The other tests cover release, inherited
 * handles, folders that cannot be used and changes to the holder's file.
 */
#include "engine/instance_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "base/log.h"

namespace fs = std::filesystem;

class InstanceLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name make the path differ between tests and between parallel runs. The
    // folder is removed but not created here, since acquire() makes it when missing.
    dir = fs::temp_directory_path() /
          ("tl-lock-" + std::to_string(getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // A child process that takes the lock and holds it until it is killed; its pid, once it holds
  // the lock, or -1.
  pid_t childHoldingTheLock() {
    // The child sends one byte, 'y' or 'n', after it has tried the lock, so the parent does not go
    // on before the outcome is known.
    int ready[2];
    if (pipe(ready) != 0) return -1;
    const pid_t child = fork();
    if (child == 0) {
      close(ready[0]);
      InstanceLock lock(dir);
      const char held = lock.acquire() ? 'y' : 'n';
      if (write(ready[1], &held, 1) != 1) _exit(2);
      // The child never leaves this loop, so its lock object is not destroyed and the lock ends
      // only with the process.
      for (;;) pause();
    }
    // With its own write end closed, the parent's read returns 0 if the child dies before writing;
    // otherwise it would block for ever.
    close(ready[1]);
    char held = 0;
    const bool told = read(ready[0], &held, 1) == 1;
    close(ready[0]);
    // A child that failed to take the lock is killed and reaped here, so callers have nothing to
    // clean up after -1. A failed fork also ends in -1, through the last return.
    if (child > 0 && (!told || held != 'y')) {
      kill(child, SIGKILL);
      waitpid(child, nullptr, 0);
      return -1;
    }
    return child;
  }

  fs::path dir;
};

TEST_F(InstanceLockTest, AKilledHoldersLockIsFreeForTheNextCopy) {
  const pid_t child = childHoldingTheLock();
  ASSERT_GT(child, 0);

  logging::Capture log;
  InstanceLock lock(dir);
  EXPECT_FALSE(lock.acquire());
  EXPECT_TRUE(lock.heldElsewhere());
  EXPECT_TRUE(log.contains("Another copy of the game (process " + std::to_string(child) +
                           ") is running on the data folder"))
      << ::testing::PrintToString(log.texts());
  EXPECT_EQ(log.lines().back().level, logging::Level::Error);

  ASSERT_EQ(kill(child, SIGKILL), 0);
  // kill only sends the signal. Waiting for the child makes sure the process has ended, and its
  // lock with it, before the next acquire.
  ASSERT_EQ(waitpid(child, nullptr, 0), child);
  EXPECT_TRUE(lock.acquire()) << "the system dropped the killed process's lock";
  EXPECT_TRUE(lock.held());
  std::string pid;
  // The new holder has written its own process id over that of the killed one.
  std::ifstream(lock.file()) >> pid;
  EXPECT_EQ(pid, std::to_string(getpid()));
}

TEST_F(InstanceLockTest, ASecondLockOnTheSameFolderWaitsForTheFirstToBeReleased) {
  InstanceLock first(dir / "new" / "folder");
  InstanceLock second(dir / "new" / "folder");
  ASSERT_TRUE(first.acquire()) << "the folder is made when missing";
  EXPECT_TRUE(first.acquire()) << "asking again while holding it";
  logging::Capture log;
  EXPECT_FALSE(second.acquire());
  EXPECT_TRUE(second.heldElsewhere());
  first.release();
  EXPECT_EQ(first.state(), InstanceLock::State::Free);
  EXPECT_TRUE(second.acquire());
  // The roles are now swapped: first gave the lock up and is refused while second holds it.
  EXPECT_FALSE(first.acquire());
}

// A program the game started (a browser opened from a button) lives on after the game: it must
// not keep the lock.
TEST_F(InstanceLockTest, AProgramStartedByTheHolderDoesNotKeepTheLock) {
  // Held by pointer so that the lock can be destroyed midway, while the started program is still
  // running.
  auto first = std::make_unique<InstanceLock>(dir);
  ASSERT_TRUE(first->acquire());
  // The pipe's write end closes at the exec, which ends the parent's read: from then on the
  // program holds only what it inherited across the exec.
  int started[2];
  ASSERT_EQ(pipe2(started, O_CLOEXEC), 0);
  const pid_t program = fork();
  if (program == 0) {
    execl("/bin/sleep", "sleep", "30", static_cast<char*>(nullptr));
    // Reached only if the exec fails; _exit keeps the forked copy from running on through the rest
    // of the tests.
    _exit(127);
  }
  ASSERT_GT(program, 0);
  // The parent's copy of the write end must go too, or the read below would never see the end of
  // the pipe.
  close(started[1]);
  char ignored = 0;
  EXPECT_EQ(read(started[0], &ignored, 1), 0);
  close(started[0]);
  first.reset();
  InstanceLock next(dir);
  EXPECT_TRUE(next.acquire());
  kill(program, SIGKILL);
  waitpid(program, nullptr, 0);
}

TEST_F(InstanceLockTest, WithoutAUsableFolderTheLockIsUnavailableAndSaysWhy) {
  fs::create_directories(dir);
  // A plain file stands where a parent folder is needed, so the data folder cannot be made beneath
  // it.
  std::ofstream(dir / "a-file") << "not a folder";
  logging::Capture log;
  InstanceLock underAFile(dir / "a-file" / "data");
  EXPECT_FALSE(underAFile.acquire());
  EXPECT_EQ(underAFile.state(), InstanceLock::State::Unavailable);
  // Unavailable is kept apart from held elsewhere: no other copy is to blame for this refusal.
  EXPECT_FALSE(underAFile.heldElsewhere());
  InstanceLock noFolder{fs::path()};
  EXPECT_FALSE(noFolder.acquire());
  EXPECT_EQ(noFolder.state(), InstanceLock::State::Unavailable);
  EXPECT_EQ(log.count("data folder"), 2) << ::testing::PrintToString(log.texts());
}

// The holder's file only names it: deleted, or replaced by another file, the folder stays locked.
TEST_F(InstanceLockTest, DeletingOrReplacingTheHoldersFileDoesNotFreeTheLock) {
  const pid_t child = childHoldingTheLock();
  ASSERT_GT(child, 0);
  const fs::path file = dir / InstanceLock::kFileName;
  ASSERT_TRUE(fs::exists(file));

  logging::Capture log;
  fs::remove(file);
  InstanceLock afterDelete(dir);
  EXPECT_FALSE(afterDelete.acquire());
  EXPECT_TRUE(afterDelete.heldElsewhere());

  std::ofstream(file) << "not a process\n";
  InstanceLock afterReplace(dir);
  EXPECT_FALSE(afterReplace.acquire());
  EXPECT_TRUE(afterReplace.heldElsewhere());
  // Each refusal logs the message once, whether the file is gone or holds text that is no process
  // id.
  EXPECT_EQ(log.count("Another copy of the game"), 2) << ::testing::PrintToString(log.texts());

  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  // Once the holder has gone, the foreign text left in the file does not stop the next lock.
  EXPECT_TRUE(afterReplace.acquire());
}
