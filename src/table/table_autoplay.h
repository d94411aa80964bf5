#pragma once

#include <vector>

#include "engine/behaviour.h"
#include "engine/button.h"
#include "engine/node.h"
#include "engine/sequence.h"

class CardInHand;
class TLGame;
class TLPlayer;

// Plays the user's seat as a player would, through the table's own controls: it deals at once
// (or first plays on a match an earlier run saved) and again after every match, closes an advert as
// soon as its close button shows, and on each of the user's turns it thinks as long as a bot does,
// taps the cards of its play in the hand, waits for Play to light up and presses it (or Pass). With
// `matches` set it quits the program after that many matches. A watchable demo and a soak of the
// whole table.
//
// An advert holds the game still: the node this lives on must run while the engine is paused
// (TimeScale::runsWhilePaused), or it would wait for the advert forever.
class TableAutoplay : public Behaviour {
 public:
  Ref<Button> btPlay;
  Ref<Button> btPass;
  Ref<Button> btDeal;
  static constexpr float kLookSeconds = 0.6f;  // from the selection to pressing Play

  int matches = 0;  // quit after this many; 0: play on

  int matchesPlayed() const { return played_; }

  // The play it makes from `seat`'s hand on the match's table: the first of the bot's
  // candidates the match accepts; when there is none, the lowest card if the seat leads, else
  // a pass (empty).
  static std::vector<int> choosePlay(const TLGame& game, const TLPlayer& seat);

 protected:
  void onFirstFrame() override;
  void onFrame(float dt) override;

 private:
  Sequence dealWhenReady();
  Sequence playTurn();
  // Whether a press could reach the user's cards or Pass now.
  bool reachable(CardInHand& hand) const;
  void onMatchOver();

  int played_ = 0;
  bool turnSeen_ = false;  // the user's current turn already has its play under way
};
