/*
 * Applies the player's settings to the table's pace, card faces and hand order, with
 * OnChangeSettings as the single path for all three. When a UserSettings exists, the sort button
 * changes the order there and the table follows the notification; otherwise the button applies a
 * changed copy of applied_ directly.
 */
#include "table/table_settings.h"

#include "profile/user_settings.h"
#include "shell/sound_keys.h"
#include "shell/sound_manager.h"
#include "table/card_in_hand.h"
#include "table/tl_controller.h"

void TableSettings::onFirstFrame() {
  // After every object of the table was created: the hand and the controller's pictures are
  // there to follow the settings.
  if (UserSettings* settings = UserSettings::Find()) {
    settings->AddOnChange(*this, &TableSettings::OnChangeSettings);
  } else {
    OnChangeSettings(applied_);
  }
}

void TableSettings::OnChangeSettings(const GameSettings& settings) {
  // Kept even when no hand is set, because OnClickSort picks its new order from this copy.
  applied_ = settings;
  // Computed from basePace each time, so repeated changes don't compound: a base of 1.5 gives 3
  // when fast, then 1.5 again.
  if (pace)
    pace->scale = basePace * (settings.animationSpeed == AnimationSpeed::Fast ? kFastPace : 1);
  if (controller) controller->useFourColourFaces(settings.fourColourDeck);
  if (hand && hand->order() != settings.handOrder) {
    hand->arrange(settings.handOrder);
  }
}

void TableSettings::OnClickSort() {
  if (SoundManager* sound = SoundManager::Instance()) sound->OnPlaySound(SoundKey::CLICK);
  const HandOrder other =
      applied_.handOrder == HandOrder::ByRank ? HandOrder::ByCombination : HandOrder::ByRank;
  if (UserSettings* settings = UserSettings::Find()) {
    settings->setHandOrder(other);  // heard back through OnChangeSettings
  } else {
    GameSettings changed = applied_;
    changed.handOrder = other;
    OnChangeSettings(changed);
  }
}

void TableSettings::onFrame(float /*dt*/) {
  if (!btSort) return;
  const bool shown = controller && controller->matchInPlay();
  if (btSort->node().activeSelf() != shown) btSort->node().setActive(shown);
}
