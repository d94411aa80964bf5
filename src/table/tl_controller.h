#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/random.h"
#include "bot/strong_bot_worker.h"
#include "engine/draw_list.h"
#include "engine/listener_list.h"
#include "engine/node.h"
#include "engine/sequence.h"
#include "profile/game_settings.h"
#include "rules/match_events.h"
#include "rules/tl_game.h"
#include "shell/mono_singleton.h"
#include "table/match_result.h"
#include "table/match_store.h"
#include "table/table_services.h"
#include "table/table_signals.h"

class BaseHub;
class CardInHand;
class CardOnTable;
class TLScene;

// The match flow controller: sets up the table (the four seats and the match record), starts
// matches, carries the user's Play and Pass into the match, runs every timed sequence of the
// table (the deal, each turn, the bots' thinking, a new round, the end of a match) and passes
// the match's events on to the seat hubs, the hand, the table's cards and the score board.
//
// It tells the table's parts what happened through its signals (table/table_signals.h): the
// table's builder subscribes the hand, the table's cards and the board to `signals`, and each
// seat's hub to the `seats` entry of its position. The controller calls none of them.
//
//   TLController::Instance()->OnStartGame();  // the deal pile's "Chia bài" button
//   TLController::Instance()->OnNewGame();    // a paid new game on the start screen
//
// The table's own parts are handed it by the table's builder; the screens outside the table
// (the start screen, the autoplayer added to a running table) look it up with Find(), which
// makes nothing when there is no table.
class TLController : public MonoSingleton<TLController>, public MatchEvents {
 public:
  static constexpr std::string_view typeName() { return "TLController"; }

  // Timing of the table, in seconds.
  static constexpr float kFirstTurnWait = 3.0f;  // the deal animation plays meanwhile
  static constexpr float kNewRoundTurnWait = 1.0f;
  static constexpr float kDealStep = 0.03f;
  static constexpr int kDealRounds = 13;
  static constexpr float kBotThinkMin = 1.5f;
  static constexpr float kBotThinkMax = 2.5f;
  static constexpr float kPassMarksClear = 0.5f;
  static constexpr float kEndDisplayWait = 2.0f;
  static constexpr float kAdvertWait = 2.0f;

  std::unique_ptr<TLGame> game;  // made when the table is set up, kept for the scene's life
  TableSignals signals;
  std::array<SeatSignals, 4> seats;  // index = seat position
  // The table's parts as its builder made them, for those that look at the table from outside
  // (the autoplayer, tests); the controller tells them only through the signals.
  Ref<TLScene> tlScene;
  std::vector<Ref<BaseHub>> hubs;                            // index = seat position
  Ref<CardInHand> hand;                                      // the user's hand
  Ref<CardOnTable> tableCards;                               // the plays in the table's centre
  std::vector<std::pair<std::string, Ref<BaseHub>>> player;  // seat name -> hub, seat order
  NodeRef panelDealtCard;   // the deal pile, shown between matches; flights start from it
  bool isResume = false;    // a match was started since the last new game
  bool isDealCard = false;  // the current match's deal animation has finished
  bool isNewRound = false;  // the turn about to be shown opens a round
  std::map<int, SpriteId> cards;
  TableServices services;  // the screens around the table, as its scene's builder bound them

  TLGame* getGame() const { return game.get(); }
  SpriteId getSpriteById(int id) const;

  void OnStartGame();
  void OnNewGame();
  void OnCombat();  // the Play button
  void OnPass();    // the Pass button
  void OnClear();
  void OnFinish();

  // The match's events
  void OnCombatSuccess(TLPlayer* p, const std::vector<int>& cards) override;
  void OnPassTurnSuccess(TLPlayer* p) override;
  void OnNewRound() override;
  void OnEndTurn(TLPlayer* p) override;
  void OnDeadSuccess(TLPlayer* p) override;
  void OnWin(TLPlayer* p) override;
  void OnKillPig(TLPlayer* killer, TLPlayer* victim, int point) override;
  void OnEndGame() override;
  // A seat's turn begins (the match's countdown): shown after the turn sequence's wait.
  void OnTurn(TLPlayer* p, bool isNewRound) override;
  Sequence OnWaitingOnTurn(TLPlayer* p);

  // Chance: the shuffle, the deal, the bots' choices and their thinking times. Its own source
  // unless given another (a test's script), which must outlive the controller.
  Random& random() { return *random_; }
  void seedRandom(std::uint64_t seed) { ownRandom_.seed(seed); }
  void useRandom(Random& source);

  // The match kept across a restart (table/match_store.h): the record is saved whenever a deal
  // or an accepted move has settled; a save found when the table is set up waits for
  // OnResumeGame ("Chơi tiếp"), and a deal or a new game drops it.
  void OnRecordSettled() override;
  bool hasSavedMatch() const { return savedMatch_.has_value(); }
  // Restores the saved match, draws the table as it stood (no animation replayed) and runs the
  // turn of the seat to move again; with no save waiting, the table goes on as it is.
  void OnResumeGame();

  // Told when a match's end display is over and its advert was asked for.
  ListenerList<> afterMatch;
  // Told once when a match is settled (played out or won at once at the deal), with its result;
  // never for a match abandoned by OnNewGame.
  ListenerList<const MatchResult&> matchSettled;
  bool matchInPlay() const { return game && game->isPlaying; }

  BaseHub* hubOf(const TLPlayer* p) const;
  // The signals of a seat shown by a hub; null for a seat without one.
  SeatSignals* seatOf(const TLPlayer* p);

  // Which bots sit at the table: the kept difficulty, read when each match starts.
  Difficulty difficulty() const { return difficulty_; }
  // How the strong bot searches, for the bot seats and the user's hint. With a seed its
  // playouts are fixed, so a seeded run makes the same moves on any machine.
  StrongBotOptions strongBotOptions;
  // Without a window nobody watches the frame rate: a bot whose thinking time is over waits
  // for its search there, so a seeded run also makes its moves at the same frames.
  bool waitForStrongBot = false;
  // Counts the deals and cleared tables: a search answers only the deal it was asked in.
  std::uint64_t generation() const { return generation_; }
  bool strongSearchPending() const { return strongWorker_ && strongWorker_->pending(); }

  // The faces the table's cards show: every card on screen is redrawn at once.
  void useFourColourFaces(bool fourColour);
  bool fourColourFaces() const { return fourColour_; }

 protected:
  void onCreated() override;
  void onFirstFrame() override;
  void onFrame(float dt) override;

 private:
  void LoadCard();
  void OnJoinTable();
  Sequence OnWaitingStartgame();
  Sequence OnWaitingBot(TLPlayer* p);
  Sequence OnWaitingNewRound();
  Sequence OnWaitingEndGame();
  void noteInstantWins();
  void reportResult();
  void showDealPile(bool isShow);
  // The board shows the seats' own points, or `shown` in the points column (a restored table).
  void showPoints();
  void showPoints(const std::vector<int>& shown);
  // The strong bot's turn: its search on the worker, its move played here once both its
  // thinking time is over and the search has answered.
  Sequence strongBotTurn(TLPlayer* p, float thinking);
  BotTicket ticketFor(const TLPlayer& p) const;
  void pollStrongSearch();
  void dropStrongSearch();
  void chooseBots();
  void redrawCardFaces();

  // The strong bot's turn under way, as the frame hook follows it.
  struct StrongTurn {
    BotTicket ticket;
    std::string seat;
    std::optional<BotMove> move;
    std::chrono::steady_clock::time_point started, lastFrame;
    std::uint64_t firstFrame = 0;
    double searchMs = -1;       // until the search answered
    double longestFrameMs = 0;  // the longest gap between two frames meanwhile
  };
  void reportStrongTurn(const StrongTurn& turn) const;
  void saveMatch();
  void loadSavedMatch();
  void redrawRestoredMatch(const MatchSave& saved);

  Random ownRandom_;
  Random* random_ = &ownRandom_;
  bool startingMatch_ = false;    // inside the match's startGame: an end now is an instant win
  bool firstMatchOfDeal_ = true;  // the deal being started was under the 3 of spades rule
  // The instant wins for the coming end display, by nickname: announced in the language spoken
  // when they are shown.
  std::vector<std::pair<std::string, TLWhiteWinType>> instantWins_;
  Difficulty difficulty_ = Difficulty::Normal;
  std::uint64_t generation_ = 0;
  std::unique_ptr<StrongBotWorker> strongWorker_;  // made for each match with strong bots
  std::optional<StrongTurn> strongTurn_;
  bool fourColour_ = false;
  std::optional<MatchSave> savedMatch_;
  bool abandoning_ = false;       // inside OnNewGame: the match ends without a result
  double tableTime_ = 0;          // seconds of the table's own time run so far (its pace counted)
  MatchResult result_;            // what the match in play has come to so far
  std::vector<int> boardPoints_;  // the points column as the board was last told it
};
