#include "app/gui/fit_text.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/label.h"

namespace gui {

int lineCount(const Label& label, float width) {
  const std::string& shown = label.shownText(width, label.node().engine().backend());
  return 1 + static_cast<int>(std::count(shown.begin(), shown.end(), '\n'));
}

bool fitsAt(Label& label, float size, Vec2 box) {
  const float was = label.size;
  label.size = size;
  const bool fits = lineCount(label, box.x) * size * kLineSpacing <= box.y;
  label.size = was;
  return fits;
}

void FitText::onFrame(float /*dt*/) {
  Label* label = node().get<Label>();
  if (label == nullptr) return;
  const Vec2 box = node().rectSize();
  if (label->text == fittedText_ && box == fittedBox_) return;
  fittedText_ = label->text;
  fittedBox_ = box;
  float size = largest;
  while (size > smallest && !fitsAt(*label, size, box)) size -= 1;
  label->size = size;
}

}  // namespace gui
