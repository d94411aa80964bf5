#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "rules/tl_player.h"

class Random;

// The match record of a four-seat card game: the seats in turn order, the deck, the stake.
// It owns its seats; every other list of seats holds pointers into `players`.
class VNGame {
 public:
  std::vector<std::unique_ptr<VNPlayer>> players;  // seat order is turn order
  std::vector<VNPlayer*> lastRank;                 // seats ranked this match, by rank
  std::vector<int> cards;                          // the shuffled deck the deal draws from
  std::int64_t betMoney = 0;
  int timeout = 0;
  bool isPlaying = false;
  int botCountTime = 0;

  VNGame();
  VNGame(std::int64_t betMoney, int timeout);
  virtual ~VNGame() = default;
  VNGame(const VNGame&) = delete;
  VNGame& operator=(const VNGame&) = delete;

  // Lifecycle hooks, empty here
  virtual void startGame() {}
  virtual void setCardNormal() {}
  virtual void setCardTest() {}
  virtual void reset() {}
  virtual void endGame() {}
  void notifyEvent(int /*eventFlag*/, std::int64_t /*userId*/) {}
  void clean() {}

  // Seats
  // Appends a seat and returns it; null when the seat is refused.
  virtual VNPlayer* addPlayer(std::unique_ptr<VNPlayer> player);
  VNPlayer* getPlayer(const std::string& username) const;
  VNPlayer* getVNPlayer(const std::string& playerName) const;
  std::string getNextPlayer(const std::string& currentPlayer) const;
  std::string getPreviousPlayer(const std::string& currentPlayer) const;
  VNPlayer* findFirstPlayer() const;

  // Card lists
  static std::vector<int> copyList(const std::vector<int>& arr) { return arr; }
  static bool removeFromList(std::vector<int>& list, int numb);
  int getACard();  // -1 when the deck is empty

  // Text forms in the base record's ace-low rank order
  static std::string cardstring(std::uint8_t card);
  static std::string showCard(const std::vector<int>& cards);
  static std::vector<int> createCardArrayFromstring(const std::vector<std::string>& arr);

  const std::vector<std::unique_ptr<VNPlayer>>& getPlayers() const { return players; }
  const std::vector<VNPlayer*>& getLastRank() const { return lastRank; }
  void setLastRank(std::vector<VNPlayer*> value) { lastRank = std::move(value); }
  std::int64_t getBetMoney() const { return betMoney; }
  void setBetMoney(std::int64_t value) { betMoney = value; }
  int getTimeout() const { return timeout; }
  void setTimeout(int value) { timeout = value; }
  int getTimeRemain() const { return timeout; }
  bool getIsPlaying() const { return isPlaying; }
  void setPlaying(bool value) { isPlaying = value; }

  // Every draw of the shuffle, the deal and the bot comes from this source.
  void setRandom(Random& random) { random_ = &random; }
  Random& random() const { return *random_; }

 protected:
  int indexOf(const std::string& name) const;
  // The first seat of `order` still at the table, when more than one of them is; else null.
  VNPlayer* firstSeatedOf(const std::vector<VNPlayer*>& order) const;

 private:
  Random* random_;
};
