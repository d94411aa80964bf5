#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "rules/match_bot.h"
#include "rules/match_events.h"
#include "rules/move_history.h"
#include "rules/public_view.h"
#include "rules/tl_constant.h"
#include "rules/tl_pig_kill_info.h"
#include "rules/tl_player.h"
#include "rules/vn_game.h"

class HighScore;
struct SavedMatch;

enum class TLWhiteWinType {
  NONE = 0,
  TU_QUY_HEO = 1,              // four 2s
  SAU_DOI = 2,                 // six pairs
  NAM_DOI_THONG = 3,           // five consecutive pairs
  DONG_MAU = 4,                // thirteen cards of one colour
  SANH_RONG = 5,               // dragon straight, 3 up to 2
  TU_QUY_BA = 6,               // four 3s, first match only
  BA_BON_DOI_THONG_CO_BA = 7,  // a double flush holding the 3 of spades, first match only
};

const char* whiteWinName(TLWhiteWinType type);

// This game's match record: one per table, reused from match to match.
class TLGame : public VNGame {
 public:
  std::vector<std::vector<int>> reward;  // stake shares in percent, by seat count then rank - 1
  TLPlayer* waitForPlayer = nullptr;     // whose turn it is; only this seat's moves count
  bool firstBlood = true;
  bool forceDuel = true;  // the seat to move leads and may not pass
  int minCard = 1;
  std::vector<int> currentCard;  // the combination to beat; empty when a round begins
  TLPigKillInfo pigKillInfo;
  TLPlayer* lastStandPlayer = nullptr;  // whose play is on the table
  std::vector<int> penaltyKillIndex;
  TLPlayer* minCardPlayer = nullptr;
  bool isThreeWin = false;
  std::vector<int> freeRanks;  // places not yet given out
  TLPlayer* lastTurn = nullptr;
  std::vector<int> cardWin;
  std::vector<VNPlayer*> ranks;  // the previous match's finishing order
  bool isLastFirstBlood = true;  // the 3 of spades rule is in force
  int countBig = 4;

  TLGame();
  TLGame(std::int64_t betMoney, int timeout);

  void setEvents(MatchEvents* events) { events_ = events; }
  MatchEvents* events() const { return events_; }
  // Who moves for the bot seats (not owned; none: processForBot refuses with an error line).
  void setBot(MatchBot* bot) { bot_ = bot; }
  MatchBot* bot() const { return bot_; }
  // Where the user's settlements are counted (not owned; none: the match counts nothing).
  void setHighScore(HighScore* highScore) { highScore_ = highScore; }
  HighScore* highScore() const { return highScore_; }

  // Seats: only TLPlayer seats with a unique name are taken, at most four.
  VNPlayer* addPlayer(std::unique_ptr<VNPlayer> player) override;
  TLPlayer* seat(std::size_t index) const { return static_cast<TLPlayer*>(players[index].get()); }
  TLPlayer* getTLPlayer(const std::string& name) const;
  // The user's seat, or none when the table has not been set up.
  TLPlayer* userSeat() const { return getTLPlayer(kUserSeatName); }
  // Every seat in seat order, as this game's seats.
  std::vector<TLPlayer*> tlPlayers() const {
    std::vector<TLPlayer*> seats;
    for (std::size_t i = 0; i < players.size(); ++i) seats.push_back(seat(i));
    return seats;
  }

  // Starting a match
  void startGame() override;
  void initCardDeck();
  void setCardNormal() override;
  void setCardTest() override;
  void processDrawCard();
  VNPlayer* findFirstPlayer() const;
  void countDownForPlayer(TLPlayer* player);
  void onReplayGame();

  // Instant wins at the deal
  TLWhiteWinType checkEarlyWinGame(const std::vector<int>& tryCards, std::vector<int>& card) const;
  // The same check under the first-match rule given, whatever the record holds now.
  TLWhiteWinType checkEarlyWinGame(const std::vector<int>& tryCards, std::vector<int>& card,
                                   bool firstMatchRule) const;
  const std::vector<int>& getCardWin() const { return cardWin; }

  // Moves: logicMakeMove is the one door for plays and passes
  void logicMakeMove(const std::string& username, std::span<const std::uint8_t> moveCard,
                     bool isSkip, bool isLeft);
  void processAndResponseMakeMove(TLPlayer* movePlayer, bool isSkip, bool isLowestFire);
  static bool checkCardOnHand(const std::vector<int>& hand, std::span<const std::uint8_t> moveCard);
  static std::vector<int> createCardList(std::span<const std::uint8_t> moveCard);
  // Whose turn follows `current`'s move (a seat of this table): the next seat still playing,
  // the last stander when the turn comes round to it, or its heir when it is out.
  TLPlayer* getNextPlayerAndCreateAutoKillTask(TLPlayer* current);
  void initNewCircle();
  void onRemoveBig() { --countBig; }
  // Would logicMakeMove take this play from this seat now? The same checks, without the move.
  bool acceptsPlay(const TLPlayer& seat, const std::vector<int>& cards) const;

  // What one seat may know of the match; a bot that decides from it cannot peek.
  PublicView publicView(const TLPlayer& seat) const;
  // Every accepted play and pass since the deal, in order.
  const std::vector<PublicMove>& moveHistory() const { return history_.moves(); }
  // Moves with every change of moveHistory() (MoveHistory::changes).
  std::uint64_t moveHistoryChanges() const { return history_.changes(); }
  // Where the current round begins in moveHistory(): the plays after it are on the table.
  std::size_t roundStart() const { return roundStart_; }

  // The whole record as it stands, and back (rules/saved_match.h). A restore changes nothing
  // and says why when the snapshot does not fit this record; it tells the listener nothing.
  SavedMatch saveMatch() const;
  std::optional<std::string> restoreMatch(const SavedMatch& saved);
  friend std::optional<std::string> problemWith(const SavedMatch& saved, const TLGame& game);

  // The bot's move for `player` when its turn it is, made by the match's bot
  void processForBot(TLPlayer* player);
  // The first play of a match must hold a card not above minCard (the 3 of spades rule).
  bool holdsFirstPlayBound(const std::vector<int>& play) const;

  // Pig kills
  void summarizePigKill();

  // Ranking and settlement
  void setRank(VNPlayer* player, int rank);
  TLPlayer* checkEndMatch() const;
  int getCountIGPlayer() const;
  float getMatchRatio() const;
  float getThreeWinRatio() const;
  static int getPointPig(int value);
  void processNormalFinish(TLPlayer* movePlayer);
  void responseEndMatch(bool threeLose);
  void checkPlayerUng(VNPlayer* player);
  int createPenaltyInfoForDeadPlayer(const std::string& toPlayer) const;
  void endGame() override;
  void addMoney(VNPlayer* player, std::int64_t money);

  // Card helpers
  int cardName(int numb) const { return numb / 4; }
  int cardKind(int numb) const { return numb % 4; }
  std::vector<int> createCardArrayFromString(const std::vector<std::string>& arr) const;

  TLPlayer* getWaitForPlayer() const { return waitForPlayer; }
  void setWaitForPlayer(TLPlayer* value) { waitForPlayer = value; }
  bool isFirstBlood() const { return firstBlood; }
  void setFirstBlood(bool value) { firstBlood = value; }
  bool isForceDuel() const { return forceDuel; }
  void setForceDuel(bool value) { forceDuel = value; }
  const std::vector<int>& getCurrentCard() const { return currentCard; }
  void setCurrentCard(std::vector<int> value) { currentCard = std::move(value); }

 private:
  struct HandPenalty {
    int points = 0;
    std::int64_t coins = 0;
  };

  void makeMove(const std::string& username, std::span<const std::uint8_t> moveCard, bool isSkip);
  void playLowestCard(TLPlayer* mover);
  void updatePigKill(TLPlayer* mover, const std::vector<int>& play);
  void finishFirstOut(TLPlayer* winner, bool isLowestFire);
  HandPenalty handPenalty(const VNPlayer& player) const;
  HandPenalty whiteWinPenalty(const VNPlayer& player) const;
  HandPenalty chargeHandPenalty(VNPlayer& player, TLPlayer* firstPlaced, bool keepPayment);
  void payWhiteWins(const std::vector<TLPlayer*>& winners);
  void startPlay();
  // Takes every field of `saved`, unchecked: restoreMatch and problemWith check it first.
  void applySaved(const SavedMatch& saved);
  void leavePlay();  // no turn, no table, no free places: the record between matches

  int seatIndex(const TLPlayer* player) const;
  // The seat after `player` in seat order; the first seat when `player` has none here.
  TLPlayer* seatAfter(const TLPlayer* player) const;

  MatchEvents* events_ = nullptr;
  MatchBot* bot_ = nullptr;
  HighScore* highScore_ = nullptr;
  MoveHistory history_;
  std::size_t roundStart_ = 0;
  bool moving_ = false;  // inside logicMakeMove; a forced play nests a second call
  // Seats whose hand penalty went to the first-placed seat in this match.
  std::vector<const VNPlayer*> paidHandPenalty_;
  TLPlayer* settlementWinner_ = nullptr;
};
