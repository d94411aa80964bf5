// "GUI/DailyReward": the daily reward, with the strip of the streak's days.
#include <string>

#include "app/gui/kit.h"
#include "app/gui/shell_prefabs.h"
#include "app/gui/theme.h"
#include "app/gui/widgets.h"
#include "app/home/home_prefabs.h"
#include "engine/builders.h"
#include "engine/engine.h"
#include "profile/daily_dialog.h"

namespace home {

namespace {

using gui::TextRole;

constexpr float kStripY = 52;
constexpr float kTilePitch = gui::kDayTileSize.x + 18;

// One day of the strip: its tile, today's light over it, the caption, the coin and the amount,
// and for a day already claimed a shade with a tick.
DailyDialog::StreakDay addDay(Node& panel, int index) {
  // Index 2 lands on x 0, with lower days to its left and higher ones to its right: index 0 sits
  // two pitches left of the panel's centre.
  const float x = (static_cast<float>(index) - 2) * kTilePitch;
  Node& tile = gui::makeImage(panel, "Day" + std::to_string(index + 1), gui::kDayTilePath,
                              {x, kStripY}, gui::kDayTileSize)
                   .node();
  DailyDialog::StreakDay day;
  // The light has the tile's size and centre and is made before the caption, coin and amount, so
  // it precedes them among the tile's children. It is kept as its own node so that it can be
  // switched apart from the rest.
  day.lit = gui::makeImage(tile, "Today", gui::kDayTileLitPath, {0, 0}, gui::kDayTileSize).node();
  day.caption = &gui::makeText(tile, "Caption", "", {0, 44}, {110, 26}, TextRole::Caption);
  day.caption->colour = theme::kText;
  gui::makeImage(tile, "Coin", gui::iconPath(gui::Icon::Coin), {0, 2}, {44, 44});
  day.amount = &gui::makeText(tile, "Amount", "", {0, -42}, {110, 32}, TextRole::Gold);
  day.amount->size = 24;

  // The shade reuses the tile's own picture, tinted black at alpha 150 of 255, so its outline
  // matches the tile exactly and the day still shows through.
  Image& shade = gui::makeImage(tile, "Claimed", gui::kDayTilePath, {0, 0}, gui::kDayTileSize);
  shade.colour = Colour::rgb(0, 0, 0, 150);
  // The tick hangs under the shade, so switching the one node in `claimed` shows or hides both.
  addLabel(shade.node(), "Tick", "✓", {.at = {0, 2}, .size = {80, 80}},
           {.size = 64, .colour = theme::kSuccess, .bold = true});
  day.claimed = shade.node();
  return day;
}

}  // namespace

// The behaviour goes on the root and the pieces under the panel. Texts that depend on the player's
// streak start empty and are handed to DailyDialog by pointer, as it has to fill them.
void buildDailyReward(Node& root) {
  constexpr gui::DialogSize size = gui::DialogSize::Large;
  Node& panel = makeDialogFrame(root, size, TextKey::DailyTitle);
  DailyDialog& daily = root.add<DailyDialog>();

  daily.txtDay = &gui::makeText(panel, "Streak", "", {0, 146}, {600, 32}, TextRole::Caption);
  daily.txtDay->size = 22;
  // The loop count and the index into `days` both come from DailyDialog, so the strip's length is
  // changed there. addDay's centring on index 2 has to change with it.
  for (int i = 0; i < DailyDialog::kStripDays; ++i) {
    daily.days[static_cast<std::size_t>(i)] = addDay(panel, i);
  }

  // The amount on offer, beside a large coin.
  gui::makeImage(panel, "Coin", gui::iconPath(gui::Icon::Coin), {-112, -64}, {64, 64});
  daily.txtTotalMoney = &gui::makeText(panel, "Amount", "", {30, -64}, {320, 56}, TextRole::Gold);
  daily.txtTotalMoney->size = 44;
  gui::makeText(panel, "Hint", TextKey::DailyHint, {0, -118}, {600, 28}, TextRole::Small);

  // Positions count from the panel's centre, so this is 62 above the bottom edge: a panel 500 high
  // would give -188.
  const float footY = -gui::dialogSize(size).y / 2 + 62;
  gui::makeButton(panel, "Later", {-140, footY}, gui::ButtonStyle::Neutral, gui::ButtonSize::Wide,
                  TextKey::DailyLater, Callback<>(daily, &DailyDialog::OnClickLater));
  gui::makeButton(panel, "Claim", {140, footY}, gui::ButtonStyle::Primary, gui::ButtonSize::Wide,
                  TextKey::DailyClaim, Callback<>(daily, &DailyDialog::OnClickReward));
}

}  // namespace home
