// "GUI/Notification": the toast strip in the kit's look.
#include "app/gui/fit_text.h"
#include "app/gui/shell_prefabs.h"
#include "app/gui/theme.h"
#include "engine/builders.h"
#include "engine/sorting_layer.h"
#include "shell/layers.h"
#include "shell/notification.h"

namespace gui {

namespace {

// The strip hangs this far under the panel's top edge: at rest (y = 0) it sits just under a
// screen's top bar, whose title it would otherwise cover.
constexpr float kTopMargin = kTopBarSize.y + 10;
constexpr float kTextMargin = 40;  // from the strip's rounded ends

}  // namespace

void buildNotification(Node& root) {
  root.rect.fillParent();
  SortingLayer& layer = root.add<SortingLayer>();
  layer.layer = kPopupLayer;
  layer.order = 1;  // over the message box

  // Out of sight above the top edge until it slides down.
  Node& panel = addNode(root, "Panel",
                        {.at = {0, Notification::kHiddenY},
                         .size = {kToastSize.x, kToastSize.y + kTopMargin},
                         .anchor = Anchor::Top});
  Node& strip = makeImage(panel, "Strip", kToastPath, {0, -kTopMargin / 2}, kToastSize).node();
  Label& text =
      makeText(strip, "Text", "", {}, kToastSize - Vec2{2 * kTextMargin, 8}, TextRole::Body);
  FitText& fit = text.node().add<FitText>();
  fit.largest = theme::kBodySize;
  fit.smallest = theme::kSmallSize;

  Notification& notification = root.add<Notification>();
  notification.panel = panel;
  notification.txtContent = &text;
}

}  // namespace gui
