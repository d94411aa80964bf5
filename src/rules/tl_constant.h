#pragma once

#include <string>

#include "base/clock.h"

class Prefs;

// The game's constants, and the high-score counter kept in the preference store.
class TLConstant {
 public:
  static constexpr int PLAYER_STARTER_CARDS = 13;
  static constexpr int NO_ERROR = 0;
  static constexpr int GENERAL_ERROR = 3301;
  static constexpr int NO_SUITABLE_TABLE = 3302;
  static constexpr int NO_VALID_TABLE = 3303;
  static constexpr int NO_VALID_TABLE_REFRESH = 3304;
  static constexpr int SYSTEM_ERROR = 3305;
  static constexpr int JOIN_OBSERVER_FAIL_WHEN_PLAYING = 3306;
  static constexpr int CHANGE_BET_INVALID_ACTION = 3307;
  static constexpr int CHANGE_BET_FAIL_PLAYING = 3308;
  static constexpr int NOT_HOST = 3309;
  static constexpr int KICK_FAIL_NO_PLAYER = 3310;
  static constexpr int KICK_FAIL_PLAYING = 3311;
  static constexpr int JOIN_FAIL_SAME_PLAYER = 3312;
  static constexpr int JOIN_FAIL_WRONG_PASS = 3313;
  static constexpr int JOIN_FAIL_NOT_ENOUGH_MONEY = 3314;
  static constexpr int JOIN_FAIL_FULL_TABLE = 3315;
  static constexpr int JOIN_FAIL_BUSY_POSITION = 3316;
  static constexpr int LOCK_FAIL = 3317;
  static constexpr int JOIN_FAIL_KICKED_PLAYER = 3318;
  static constexpr int JOIN_FAIL_ALREADY_IN_OTHER_TABLE = 3319;
  static constexpr int CHANGE_BET_NOT_ENOUGH_MONEY = 3320;
  static constexpr int GIVE_MONEY_COMING_SOON = 3321;
  static constexpr int CASHOUT_CLOSED = 3322;
  static constexpr int JOIN_FAIL_TOO_RICH = 3323;
  static constexpr int CHANGE_BET_FAIL_TOO_RICH = 3324;
  static constexpr int START_FAIL_NOT_READY = 21;
  static constexpr int START_FAIL_NOT_ENOUGH_PLAYER = 22;
  static constexpr int START_FAIL_ALREADY_PLAYING = 23;
  static constexpr int TURN_FAIL_WRONG_TURN = 24;
  static constexpr int TURN_FAIL_INVALID_ACTION = 25;
  static constexpr int TURN_FAIL_INVALID_CARD = 26;
  static constexpr int TURN_FAIL_SYSTEM_ERROR = 27;
  static constexpr int CANNOT_GIVE_CHIP_LARGER_THAN_OWN_CHIP = 28;
  static constexpr int CANNOT_GIVE_CHIP_PLAYER_NOT_EXIST = 29;
  static constexpr int CANNOT_GIVE_CHIP_ZERO_CHIP = 30;
  static constexpr int JOIN_OSERVER_FAIL_FULL = 31;
  static constexpr int CHANGE_BET_FAIL_MONEY = 33;
  static constexpr int TURN_FAIL_MIN_CARD = 34;
  static constexpr int TURN_FAIL_FORCE_DUEL = 35;
  static constexpr int PLAYER_STATUS_WAITING = 0;
  static constexpr int PLAYER_STATUS_PLAYING = 1;
  static constexpr int WAIT = 0;
  static constexpr int PLAYING = 1;
  static constexpr int WAIT_JOIN = 2;
  static constexpr int SKIP_TURN = 3;
  static constexpr int FINISH = 4;

  static constexpr float WHITE_WIN_RATIO = 2.0f;
  static constexpr float THREE_WIN_RATIO = 6.0f;
  static constexpr float COLD_RATIO = 6.0f;
  static constexpr float BLACK_PIG_MONEY = 1.0f;
  static constexpr float RED_PIG_MONEY = 2.0f;
  static constexpr float THREE_DOUBLE_FLUSH = 3.0f;
  static constexpr float FOUR_OF_KIND = 4.0f;
  static constexpr float FOUR_DOUBLE_FLUSH = 5.0f;
  static constexpr float FULL_MATCH_RATIO = 2.0f;
  static constexpr float DL_WHITE_WIN_RATIO = 2.0f;
  static constexpr float DL_COLD_RATIO = 2.0f;
  static constexpr float DL_BLACK_PIG = 2.0f;
  static constexpr float DL_RED_PIG = 4.0f;
  static constexpr float DL_THREE_DOUBLE_FLUSH = 6.0f;
  static constexpr float DL_FOUR_OF_KIND = 8.0f;
  static constexpr float DL_FOUR_DOUBLE_FLUSH = 10.0f;

  // Starts a run of the counter over the store behind "highscore" and "money" (an in-memory
  // store until one is given). The store must outlive every later call. A stored "highscore"
  // that is not a count (a text, a number below 0) is kept aside under
  // "highscore.corrupt.<time>" in `clock`'s local time, and counting starts again from 0.
  static void setPrefs(Prefs& prefs, const Clock& clock = SystemClock::shared());
  // Goes back to the built-in in-memory store, e.g. before the given store is destroyed.
  static void resetPrefs();

  // High score: the most settlements counted for the user's seat in one run. The run's count
  // (`getScore`) is written to the store only when it passes the stored value, so the stored
  // value never goes down.
  static int getHighScore();
  static void updateHighScore(int pointsToAdd);
  static int getScore();
  static void Reset();

  static std::string getMoney();
  static void updateMoney(const std::string& money);
};
