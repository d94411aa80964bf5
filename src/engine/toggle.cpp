/*
 * Keeps a switch's state and makes its track colour and knob position follow it. Both setters
 * update the look before calling onChange, so a listener sees the new state.
 */
#include "engine/toggle.h"

#include "engine/engine.h"

void Toggle::setOn(bool on, bool notify) {
  const bool changed = on != on_;
  on_ = on;
  show(false);
  if (changed && notify) onChange(on_);
}

void Toggle::flip() {
  on_ = !on_;
  show(true);
  onChange(on_);
}

void Toggle::setParts(Image& track, Node& knob) {
  track_ = Ref<Image>(&track);
  knob_ = knob.ref();
  show(false);
}

float Toggle::knobX(bool on) const {
  const Node* knob = knob_.get();
  if (knob == nullptr) return 0;
  // A 60 by 30 node puts the knob at 15 or -15.
  const float travel = (node().rectSize().x - node().rectSize().y) / 2;
  return on ? travel : -travel;
}

void Toggle::show(bool slide) {
  if (Image* track = track_.get()) track->colour = on_ ? onColour : offColour;
  Node* knob = knob_.get();
  if (knob == nullptr) return;
  const Vec3 target{knobX(on_), 0, knob->localPosition.z};
  if (slide && slideSeconds > 0) {
    slide_ = engine().tweens().moveLocal(*knob, target, slideSeconds);
  } else {
    // A slide still running would overwrite the position set below.
    slide_.stop();
    knob->localPosition = target;
  }
}
