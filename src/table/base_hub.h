#pragma once

#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/button.h"
#include "engine/draw_list.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/node.h"
#include "engine/resources.h"

class BaseInfo;
class CardFinish;
class CardInHand;
class CardOnTable;
class TLController;
class TLPlayer;
struct SeatSignals;

// One seat at the table on screen: its info panel, the turn highlight, the deal flights to the
// seat, the flight of its plays to the table, floating point texts, its finishing rank and its
// leftover cards. Opponents' seats use this class; the user's seat uses BaseMainHub.
//
// The controller tells it what happened to its seat through the seat's signals, which the
// table's builder subscribes it to (listenTo).
class BaseHub : public Behaviour {
 public:
  static constexpr float kDealSeconds = 0.2f;
  static constexpr float kGlideSeconds = 0.5f;
  static constexpr float kPointRise = 100;
  static constexpr float kPointSeconds = 1.5f;

  Ref<BaseInfo> info;
  Ref<CardOnTable> tableCards;   // where the seat's accepted plays are laid
  Ref<TLController> controller;  // the card pictures its views show
  Prefab card;                   // a face-up card, one per card the seat plays
  Ref<CardFinish> finish;
  Ref<Label> txtCard;  // the seat's card count
  Ref<Image> imgRank;
  // The rank pictures' keys, index 0: first place. The one shown is painted in the language
  // spoken (shell/text_binding.h) and follows it.
  std::vector<std::string> sprRanks;
  Prefab cardEmpty;  // the face-down card of a deal flight
  NodeRef panelLight;
  Prefab addPoint;

  // The card count's badge, shown while the count is above 0, and its highlight for the seat's
  // last card; both may be unset.
  NodeRef panelCardCount;
  NodeRef panelLastCard;

  float dealScale = 1.5f;  // how large a dealt card arrives

  virtual ~BaseHub() = default;

  // Subscribes the hub's operations to its seat's signals.
  void listenTo(SeatSignals& seat);

  virtual void OnDealtCard(Node& trans);
  virtual void OnCompleteDealtCard(Node& obj);
  virtual void OnJoinTable(TLPlayer* player);
  virtual void OnTurn(TLPlayer* player, bool isNewRound);
  virtual void OnStart(TLPlayer* player);
  virtual void OnEndTurn(TLPlayer* player);
  virtual void OnPass(bool isPass);
  virtual void OnCombat(TLPlayer* p, const std::vector<int>& cards);
  virtual void OnFinish(const std::vector<int>& cardFinish);
  virtual void OnWin(int rank);
  virtual void OnAddPoint(int point);
  virtual void OnClear();
  // The seat holds `number` cards: shown at once, or counted up by the deal's flights.
  void OnUpdateCardNumber(int number);
  // A restored match: the seat drawn as the table showed it when the match was saved (its card
  // count, pass and caught marks, the first place's badge), with no flight and no floating
  // text. Called on a cleared seat.
  virtual void OnRestore(TLPlayer* player);
  // A play of the restored round, laid in the table's centre as its flight leaves it.
  virtual void OnRestorePlay(const std::vector<int>& cards);
  // The match declared the seat caught with every card: its info panel shows the mark.
  void OnCaught();

  int shownCardCount() const { return shownCards_; }
  std::size_t flightsInTheAir();

 protected:
  // Ends every deal flight still in the air, so none lands on a cleared table.
  void destroyFlights();
  // The pass and caught marks and the first place's badge of a restored seat.
  void restoreMarks(const TLPlayer& player);
  void showCardCount(int number);

 private:
  std::vector<NodeRef> flights_;
  int cardNumber_ = 0;
  int shownCards_ = 0;
  bool dealing_ = false;  // the count grows as the flights land
};

// The user's seat: also the Play/Pass controls, the replay button, the strong-hand star, and
// the hand that the deal's flights fill one card at a time.
class BaseMainHub : public BaseHub {
 public:
  NodeRef panelControl;
  Ref<Button> btRePlay;
  Ref<CardInHand> hand;  // the dealt cards land in it; the seat's plays leave from it
  NodeRef panelStar;
  NodeRef panelPass;

  BaseMainHub() { dealScale = 2.5f; }

  void OnCompleteDealtCard(Node& obj) override;
  void OnJoinTable(TLPlayer* player) override;
  void OnStart(TLPlayer* player) override;
  void OnTurn(TLPlayer* player, bool isNewRound) override;
  void OnEndTurn(TLPlayer* player) override;
  void OnCombat(TLPlayer* p, const std::vector<int>& cards) override;
  void OnWin(int rank) override;
  void OnClear() override;
  // Also the hand, every card at once, in the order the deal shows it.
  void OnRestore(TLPlayer* player) override;
  // The user's plays are the hand's own cards, shown as they left the hand.
  void OnRestorePlay(const std::vector<int>& cards) override;
  void OnClickRePlay();

  int dealtCards() const { return indexCard; }

 private:
  void showStrongHandStar(const TLPlayer& one);

  int indexCard = 0;
  TLPlayer* seat_ = nullptr;  // the user's seat, as the table was set up with it
};
