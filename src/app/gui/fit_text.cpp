#include "app/gui/fit_text.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "base/log.h"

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

namespace {

// The lines of `label` at its size that fit `box`, the last one ending in an ellipsis.
std::string cut(const Label& label, Vec2 box) {
  Backend& backend = label.node().engine().backend();
  const std::string shown = label.shownText(box.x, backend);
  const auto room =
      static_cast<std::size_t>(std::max(1.0f, std::floor(box.y / (label.size * kLineSpacing))));
  std::string kept;
  std::size_t lineStart = 0;
  for (std::size_t line = 0; line < room && lineStart <= shown.size(); ++line) {
    const std::size_t end = std::min(shown.find('\n', lineStart), shown.size());
    if (line > 0) kept += '\n';
    kept.append(shown, lineStart, end - lineStart);
    lineStart = end + 1;
  }
  constexpr std::string_view kEllipsis = "…";
  const std::size_t lastLine = kept.rfind('\n') == std::string::npos ? 0 : kept.rfind('\n') + 1;
  auto lastWidth = [&] {
    return backend.measureText(std::string(kept, lastLine) + std::string(kEllipsis), label.size,
                               label.bold);
  };
  // Letters go from the end (never leaving half a UTF-8 sequence) until the ellipsis fits.
  while (kept.size() > lastLine && lastWidth() > box.x) {
    kept.pop_back();
    while (kept.size() > lastLine && (static_cast<unsigned char>(kept.back()) & 0xC0) == 0x80) {
      kept.pop_back();
    }
  }
  while (kept.size() > lastLine && kept.back() == ' ') kept.pop_back();
  return kept + std::string(kEllipsis);
}

}  // namespace

void FitText::onFrame(float /*dt*/) {
  Label* label = node().get<Label>();
  if (label == nullptr) return;
  const Vec2 box = node().rectSize();
  if (label->text == fittedText_ && box == fittedBox_) return;
  fittedBox_ = box;
  float size = largest;
  while (size > smallest && !fitsAt(*label, size, box)) size -= 1;
  label->size = size;
  if (!fitsAt(*label, size, box)) {
    // Nothing may spill out of its panel: what does not fit even at the smallest size is cut.
    logging::warning("The text of \"{}\" does not fit its {}x{} box; it is cut short", node().name,
                     box.x, box.y);
    label->text = cut(*label, box);
  }
  fittedText_ = label->text;
}

}  // namespace gui
