/*
 * Builds the dialog by hand so that tests can register it as a prefab under the root they are
 * given. The DailyDialog is added first, then child nodes are created and stored in its fields,
 * and both buttons call back into that same dialog.
 */
#pragma once

#include <string>

#include "engine/builders.h"
#include "profile/daily_dialog.h"

// A small "GUI/DailyReward" of the tests' own: the dialog with its labels, the strip's days and
// its two buttons.
inline void buildDailyAsset(Node& root) {
  root.rect.fillParent();
  DailyDialog& daily = root.add<DailyDialog>();
  daily.txtDay = &addLabel(root, "Day", "", {});
  daily.txtTotalMoney = &addLabel(root, "Amount", "", {});
  for (int i = 0; i < DailyDialog::kStripDays; ++i) {
    // Node names count from 1 while the array counts from 0: days[0] belongs to "Day1".
    Node& cell = addNode(root, "Day" + std::to_string(i + 1));
    DailyDialog::StreakDay& day = daily.days[static_cast<std::size_t>(i)];
    day.caption = &addLabel(cell, "Caption", "", {});
    day.amount = &addLabel(cell, "Amount", "", {});
    day.lit = addNode(cell, "Lit");
    day.claimed = addNode(cell, "Claimed");
  }
  addButton(root, "Claim", {.at = {150, -100}, .size = {200, 60}},
            {.onClick = Callback<>(daily, &DailyDialog::OnClickReward)});
  addButton(root, "Later", {.at = {-150, -100}, .size = {200, 60}},
            {.onClick = Callback<>(daily, &DailyDialog::OnClickLater)});
}
