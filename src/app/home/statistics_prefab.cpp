// "GUI/Statistics": the player's own figures in the kit's large dialog, a row each.
#include <string>

#include "app/gui/kit.h"
#include "app/gui/shell_prefabs.h"
#include "app/gui/theme.h"
#include "app/gui/widgets.h"
#include "app/home/home_prefabs.h"
#include "engine/builders.h"
#include "engine/engine.h"
#include "home/stats_dialog.h"

namespace home {

namespace {

using gui::TextRole;

// Rows are placed by their centres: row 0 lies at 124 and each later one 31 lower, so row 1 is at
// 93.
constexpr float kFirstRowY = 124;
constexpr float kRowPitch = 31;
constexpr float kRowWidth = 640;
constexpr Vec2 kLabelSize{440, 30};
constexpr Vec2 kValueSize{170, 30};
constexpr float kRowInset = 18;  // from a row's ends to its texts

// One figure: its label on the left, its value on the right, every other row on a darker band
// so the eye keeps to the line.
Label& addRow(Node& panel, int index, TextKey label) {
  const float y = kFirstRowY - kRowPitch * static_cast<float>(index);
  const std::string name = "Row" + std::to_string(index + 1);
  Colour band = theme::kPanelInset;
  band.a = index % 2 == 0 ? 0.66f : 0.28f;
  // The band is 3 units shorter than the pitch (28 of 31), which leaves a thin gap between
  // neighbouring rows.
  Node& row = addImage(panel, name, {.at = {0, y}, .size = {kRowWidth, kRowPitch - 3}},
                       {.colour = band, .blocksPointer = false})
                  .node();
  // Both ends are measured from the row's centre: -302 and 302. Texts are placed by their centres
  // too, so half a text's width is added or taken: the label sits at -82 and the value at 217.
  const float left = -kRowWidth / 2 + kRowInset, right = kRowWidth / 2 - kRowInset;
  Label& text = gui::makeText(row, "Label", label, {left + kLabelSize.x / 2, 0}, kLabelSize,
                              TextRole::Body, HAlign::Left);
  text.wrap = false;
  text.size = 22;
  // Built empty; the caller keeps the returned label so that the dialog can reach the figure
  // later.
  Label& value = gui::makeText(row, "Value", "", {right - kValueSize.x / 2, 0}, kValueSize,
                               TextRole::Body, HAlign::Right);
  value.wrap = false;
  value.size = 22;
  value.bold = true;
  value.colour = theme::kTextGold;
  return value;
}

}  // namespace

void buildStatistics(Node& root) {
  constexpr gui::DialogSize size = gui::DialogSize::Large;
  Node& panel = makeDialogFrame(root, size, TextKey::StatsTitle);
  StatsDialog& stats = root.add<StatsDialog>();
  gui::makeCloseButton(panel, size, Callback<>(stats, &BaseDialog::OnCloseDialog));

  gui::makeImage(panel, "Trophy", gui::iconPath(gui::Icon::Star), {-kRowWidth / 2 + 14, 156},
                 {30, 30})
      .blocksPointer = false;
  // Centred at 12 and 600 wide, the note starts at -288, just right of the icon, which ends at
  // -291.
  gui::makeText(panel, "Footnote", TextKey::StatsFootnote, {12, 156}, {kRowWidth - 40, 26},
                TextRole::Caption, HAlign::Left);
  int index = 0;
  // Labels are stored in the order of rows(), so values[i] shows the figure of rows()[i]; keep the
  // two in step.
  for (const StatsDialog::Row& row : StatsDialog::rows()) {
    stats.values.emplace_back(&addRow(panel, index++, row.label));
  }

  // Measured up from the panel's bottom edge, so the buttons follow the dialog's height.
  const float footY = -gui::dialogSize(size).y / 2 + 56;
  stats.btReset = &gui::makeButton(panel, "Reset", {-140, footY}, gui::ButtonStyle::Danger,
                                   gui::ButtonSize::Wide, TextKey::StatsReset,
                                   Callback<>(stats, &StatsDialog::OnClickReset));
  gui::makeButton(panel, "Done", {140, footY}, gui::ButtonStyle::Primary, gui::ButtonSize::Wide,
                  TextKey::Close, Callback<>(stats, &BaseDialog::OnCloseDialog));
}

}  // namespace home
