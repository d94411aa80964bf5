#pragma once

#include "engine/behaviour.h"
#include "engine/button.h"
#include "engine/node.h"
#include "engine/time_scale.h"
#include "profile/game_settings.h"

class CardInHand;
class TLController;

// The player's settings at the table, followed as they change: the pace of the table's time
// (the deal, the flights, the bots' thinking, every wait of the match's timing, all in
// proportion), the card faces and the hand's order. The sort button ("Xếp bài", key S)
// switches the hand between its two orders and keeps the choice. Difficulty is read by the
// controller as each match starts.
//
// Without kept settings (a table on its own in a test) the table keeps the defaults, and the
// sort button still switches the hand.
class TableSettings : public Behaviour {
 public:
  static constexpr float kFastPace = 2.0f;  // "Nhanh": everything twice as fast

  Ref<TimeScale> pace;           // the table's own pace
  float basePace = 1;            // the command line's --speed, which fast multiplies
  Ref<Button> btSort;            // shown while a match is played
  Ref<TLController> controller;  // its card faces follow the four-colour switch
  Ref<CardInHand> hand;          // its order follows the hand order

  void OnChangeSettings(const GameSettings& settings);
  void OnClickSort();

 protected:
  void onFirstFrame() override;
  void onFrame(float dt) override;

 private:
  GameSettings applied_;
};
