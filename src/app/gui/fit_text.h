#pragma once

#include <string>

#include "engine/behaviour.h"
#include "engine/geometry.h"
#include "engine/label.h"

namespace gui {

// How tall a line of text is, as a share of its font size (the kit's font and a little air).
inline constexpr float kLineSpacing = 1.2f;

// How many lines `label` takes at `width` (its own wrap settings, measured by the backend).
int lineCount(const Label& label, float width);
// Whether `label` at font size `size` fits a rectangle of `box`.
bool fitsAt(Label& label, float size, Vec2 box);

// Keeps the wrapping label on its node inside its rectangle: at `largest` when the text fits,
// otherwise at the largest size down to `smallest` that lets every line fit; a text too long
// even then is cut after the last line that fits, with an ellipsis (and a warning). Whoever
// changes the text, it is fitted again before the frame is drawn.
class FitText : public Behaviour {
 public:
  float largest = 24;
  float smallest = 16;

 protected:
  void onFrame(float dt) override;

 private:
  std::string fittedText_;
  Vec2 fittedBox_{-1, -1};
};

}  // namespace gui
