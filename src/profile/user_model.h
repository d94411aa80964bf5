#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The persisted user record: the coin balance and the daily reward's bookkeeping, stored as one
// JSON text under "KEY_USER", fields in declaration order, the nested record first:
//   {"userDaily":{"DateLastLogin":133537247999999999,"DayStreak":1,"IsReward":false},"money":5000000}

struct UserDailyRewardData {
  // The instant of the last claim (or of the record's creation before any claim), as the
  // FILETIME count of the UTC instant.
  std::int64_t DateLastLogin = 0;
  // The day of the streak the next claim pays for, 1 or more.
  std::int32_t DayStreak = 1;
  // True when nothing is to be offered now.
  bool IsReward = false;
  // The latest claim ever made, once a claim dated after its start was met (the clock moved back
  // after it) and the claim dated again to that start; 0 before. No reward is paid again on that
  // claim's local day. Stored only when set.
  std::int64_t LatestClaim = 0;

  UserDailyRewardData() = default;
  // A streak that starts at `now` (a FILETIME count): day 1, on offer.
  explicit UserDailyRewardData(std::int64_t now) : DateLastLogin(now) {}

  friend bool operator==(const UserDailyRewardData&, const UserDailyRewardData&) = default;
};

struct UserModel {
  UserDailyRewardData userDaily;
  std::int64_t money = 0;

  // A new user at `now` (a FILETIME count): the starting balance and a fresh streak.
  void CreateUser(std::int64_t now);

  std::int64_t getMoney() const { return money; }
  void setMoney(std::int64_t value) { money = value; }

  friend bool operator==(const UserModel&, const UserModel&) = default;
};

// The compact JSON text of a record.
std::string toJson(const UserModel& user);

// What reading a stored text found. A record is whole, or its daily fields are unusable (the
// balance is still good), or nothing in it can be trusted.
struct UserRecordReading {
  enum class Verdict { Whole, DailyUnreadable, Unreadable };
  Verdict verdict = Verdict::Unreadable;
  UserModel user;       // Whole: the record; DailyUnreadable: the balance only
  std::string problem;  // what was wrong, for the log
};

// Reads a stored text strictly: each field must be there with its own type and range (an
// integer balance of 64 bits, a 32-bit streak, a boolean flag, an integer date). Fields it does
// not know are ignored. A streak of 0 or less reads as day 1, with a warning.
UserRecordReading readUserRecord(std::string_view text);
