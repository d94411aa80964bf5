#pragma once

#include <cstdint>
#include <string>

#include "engine/behaviour.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/node.h"
#include "engine/tweens.h"

// A seat's info panel: its turn timer bar and its passed and dead marks. Its world position is
// where the seat's dealt cards fly to and where its played cards start from.
class BaseInfo : public Behaviour {
 public:
  static constexpr float kTimerSeconds = 10;

  Ref<Image> imgTimer;    // may be unset (the user's seat has none)
  NodeRef panelTimer;     // the whole bar around imgTimer's fill; unset: imgTimer's own node
  NodeRef panelPassTurn;  // may be unset
  NodeRef panelDead;
  Ref<Label> txtNickName;  // the seat's nickname, written when the seat joins; may be unset

  void OnParseData(std::int64_t id, const std::string& name, const std::string& nickName);
  // The timer bar starts full and empties over ten seconds; it only shows the time.
  void OnTurn();
  void OnEndTurn();
  void OnPass(bool isShow);
  void OnDead(bool isShow);
  void OnClear();

  float timeLeft() const { return timer; }

 private:
  void showTimer(bool isShow);

  float timer = kTimerSeconds;
  TweenHandle countdown_;
};
