#pragma once

#include "engine/callback.h"
#include "engine/component.h"
#include "engine/image.h"
#include "engine/node.h"
#include "engine/tweens.h"

// An on/off switch (the settings dialog's sound and music): a track image that shows the state
// by its colour and a knob that sits at the track's left end when off and its right end when
// on. A click (through the Button on the same node, bound by `addToggle`) flips it, sliding the
// knob, and tells `onChange`; `setOn` sets it at once, telling `onChange` only when asked.
class Toggle : public Component {
 public:
  Callback<bool> onChange;
  Colour onColour = Colour::rgb(67, 160, 71);
  Colour offColour = Colour::rgb(140, 146, 150);
  float slideSeconds = 0.12f;

  bool isOn() const { return on_; }
  // Sets the state at once; `notify` calls `onChange` when the state changed.
  void setOn(bool on, bool notify = true);
  // What a click does: the other state, the knob sliding there, `onChange` told.
  void flip();

  // The parts it moves and colours (the builder's track image, on this node, and knob).
  void setParts(Image& track, Node& knob);
  // The knob's local x for a state, from the track's and the knob's sizes.
  float knobX(bool on) const;
  Node* knob() const { return knob_.get(); }

 private:
  void show(bool slide);

  bool on_ = false;
  Ref<Image> track_;
  NodeRef knob_;
  TweenHandle slide_;
};
