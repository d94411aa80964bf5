#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The seat records: identity, a seat in a card game, and a seat at this game's table.

// The seat the user plays: the first of the table, shown as "You".
inline constexpr const char* kUserSeatName = "One";

class Player {
 public:
  std::int64_t userId = 0;
  std::string name;      // the seat key: "One", "Two", "Three", "Four"
  std::string nickName;  // shown on the seat
  bool isPlaying = false;
  std::string ip;

  Player() = default;
  Player(std::string name, std::string nickName, std::int64_t userId)
      : userId(userId), name(std::move(name)), nickName(std::move(nickName)) {}
  virtual ~Player() = default;

  const std::string& getName() const { return name; }
  void setName(const std::string& value) { name = value; }
  const std::string& getNickName() const { return nickName; }
  void setNickName(const std::string& value) { nickName = value; }
  std::int64_t getUserId() const { return userId; }
  const std::string& getIp() const { return ip; }
  void setIp(const std::string& value) { ip = value; }
  bool getIsPlaying() const { return isPlaying; }
  void setPlaying(bool value) { isPlaying = value; }
};

class VNPlayer : public Player {
 public:
  std::int64_t pxMoney = 0;
  int position = 0;  // seat index in joining order; binds the seat to its hub
  bool isBot = false;
  bool ready = false;
  int total = 0;
  int point = 0;  // points in the current match
  bool isCardTest = false;
  std::vector<int> hand;  // sorted ascending once dealt

  VNPlayer() = default;
  VNPlayer(std::string name, std::string nickName, std::int64_t userId, std::int64_t pxMoney,
           int /*language*/, int position)
      : Player(std::move(name), std::move(nickName), userId),
        pxMoney(pxMoney),
        position(position) {}

  int getPoint() const { return point; }
  void setPoint(int value) { point = value; }
  void addPoint(int value) { point += value; }
  int getTotal() const { return total; }
  void setTotal(int value) { total = value; }
  void addTotal(int value) { total += value; }
  std::int64_t getMoney() const { return pxMoney; }
  void setMoney(std::int64_t value) { pxMoney = value; }
  int getPosition() const { return position; }
  void setPosition(int value) { position = value; }
  const std::vector<int>& getHand() const { return hand; }
  std::vector<int>& getHand() { return hand; }
  void setHand(std::vector<int> value) { hand = std::move(value); }
  bool isReady() const { return ready; }
  void setReady(bool value) { ready = value; }
};

class TLPlayer : public VNPlayer {
 public:
  enum class TLEarlyWinType {
    NONE = 0,
    FOUR_OF_TWO = 1,
    SIX_OF_TWO_PAIRS = 2,
    FIVE_DOUBLE_OF_FLUSH = 3,
    SAME_COLOR = 4,
    DRAGON_STRAIGHT = 5,
    FOUR_OF_THREE = 6,
    PACKGE_OF_THREE = 7,
  };

  bool isDead = false;    // still held 13 cards when the first seat went out
  bool isLefted = false;  // never set at this table; every seat walk skips it
  int rank = -1;          // finishing place, 1 = first; <= 0 not ranked yet
  bool isAutoKill = false;
  bool isBanneds = false;  // passed in the current round
  bool isBots = false;
  std::int64_t timeStartCountDownToForce = 0;
  std::int64_t cacheMoney = 0;
  int skipCount = 0;
  TLEarlyWinType earlyWin = TLEarlyWinType::NONE;

  TLPlayer() = default;
  TLPlayer(std::string name, std::string nickName, std::int64_t userId, std::int64_t money,
           int position, bool isBot)
      : VNPlayer(std::move(name), std::move(nickName), userId, money, 0, position), isBots(isBot) {}

  int getRank() const { return rank; }
  void setRank(int value) { rank = value; }
  bool getIsDead() const { return isDead; }
  void setDead(bool value) { isDead = value; }
  bool getIsLefted() const { return isLefted; }
  void setLefted(bool value) { isLefted = value; }
  bool isBanned() const { return isBanneds; }
  void setBanned(bool value) { isBanneds = value; }
  bool isBot() const { return isBots; }
  void setIsBot(bool value) { isBots = value; }
  bool getIsAutoKill() const { return isAutoKill; }
  void setAutoKill(bool value) { isAutoKill = value; }
  TLEarlyWinType getEarlyWin() const { return earlyWin; }
  void setEarlyWin(TLEarlyWinType value) { earlyWin = value; }
  int getSkipCount() const { return skipCount; }
  void setSkipCount(int value) { skipCount = value; }
  std::int64_t getCacheMoney() const { return cacheMoney; }
  void setCacheMoney(std::int64_t value) { cacheMoney = value; }
  std::int64_t getTimeStartCountDownToForce() const { return timeStartCountDownToForce; }
  void setTimeStartCountDownToForce(std::int64_t value) { timeStartCountDownToForce = value; }
};
