/*
 * Applies each choice of the settings dialog at once: a handler checks the value, passes it to the
 * live manager or text table where there is one, keeps it through UserSettings, then relights the
 * row or marks. OnShow goes the other way and rebuilds the view from the managers and the kept
 * settings, so state changed elsewhere shows up at the next opening. The two switches reach the
 * same click handlers through small adapters that translate "on" into the value 0.
 */
#include "home/setting_dialog.h"

#include "base/log.h"
#include "profile/user_settings.h"
#include "shell/game_manager.h"
#include "shell/sound_manager.h"

namespace {

// Lights the mark of `chosen` alone.
void mark(const std::vector<NodeRef>& marks, int chosen) {
  for (std::size_t i = 0; i < marks.size(); ++i) {
    // Empty slots are skipped but still count as positions. A `chosen` outside the list turns
    // every mark off.
    if (marks[i]) marks[i]->setActive(static_cast<int>(i) == chosen);
  }
}

// Without a UserSettings object the dialog still opens, showing the defaults of GameSettings.
GameSettings keptSettings() {
  const UserSettings* settings = UserSettings::Find();
  return settings ? settings->current() : GameSettings();
}

}  // namespace

// With three options, show(1) gives plain, lit, plain; a value with no option leaves the whole row
// plain.
void SettingDialog::ChoiceRow::show(int value) const {
  for (std::size_t i = 0; i < options.size(); ++i) {
    if (options[i]) options[i]->sprite = static_cast<int>(i) == value ? lit : plain;
  }
}

// The row stores no value of its own: the answer is read back from the pictures, so `plain` and
// `lit` must differ, or the first option present would be reported.
int SettingDialog::ChoiceRow::shown() const {
  for (std::size_t i = 0; i < options.size(); ++i) {
    if (options[i] && options[i]->sprite == lit) return static_cast<int>(i);
  }
  return -1;
}

void SettingDialog::OnShow(DialogData shown) {
  BaseDialog::OnShow(std::move(shown));
  if (const SoundManager* sound = SoundManager::Instance()) {
    // isSound and isMusic are true when muted, hence the negation.
    if (soundToggle) soundToggle->setOn(!sound->isSound, false);
    if (musicToggle) musicToggle->setOn(!sound->isMusic, false);
  }
  // A missing manager and a sprBG of 0 are treated alike. With no backgrounds offered the id
  // becomes 0, and markBackground then lights nothing.
  const GameManager* manager = GameManager::Instance();
  // Before any choice the screens show their own picture, the first of the list.
  const SpriteId current = manager != nullptr && manager->sprBG != 0 ? manager->sprBG
                           : bgs.empty()                             ? 0
                                                                     : bgs.front();
  markBackground(current);
  markTableChoices(keptSettings());
  // page_ outlives a closing, so the dialog reopens on the page last used.
  showPage(page_);
}

// The two receivers use opposite senses: for value 1 the manager gets true (mute) while the
// setting gets false (sound off). Each is guarded by itself, so the choice is kept even without a
// sound manager.
void SettingDialog::OnClickSound(int value) {
  SoundManager* sound = SoundManager::Instance();
  if (sound != nullptr && (value == 0 || value == 1)) sound->OnChangeSettingSound(value == 1);
  if (UserSettings* settings = UserSettings::Find(); settings && (value == 0 || value == 1))
    settings->setSound(value == 0);
  logging::info("Sound: {}", value);
}

void SettingDialog::OnClickMusic(int value) {
  SoundManager* sound = SoundManager::Instance();
  if (sound != nullptr && (value == 0 || value == 1)) sound->OnChangeSettingMusic(value == 1);
  if (UserSettings* settings = UserSettings::Find(); settings && (value == 0 || value == 1))
    settings->setMusic(value == 0);
}

void SettingDialog::OnClickLanguage(int value) {
  // Checked while still signed: a negative value cast to size_t would become a huge index.
  if (value < 0 || value >= static_cast<int>(kLanguages.size())) return;
  const Language language = kLanguages[static_cast<std::size_t>(value)];
  if (UserSettings* settings = UserSettings::Find()) settings->setLanguage(language);
  if (texts::current() != language) texts::setLanguage(language);
  languageChoice.show(value);
}

// The manager takes the picture's id, but the setting keeps its position in `bgs`, so the order of
// that list gives the kept number its meaning.
void SettingDialog::OnClickThemes(int value) {
  if (value < 0 || value >= static_cast<int>(bgs.size())) return;
  const SpriteId chosen = bgs[static_cast<std::size_t>(value)];
  if (GameManager* manager = GameManager::Instance()) manager->OnChangeBG(chosen);
  if (UserSettings* settings = UserSettings::Find()) settings->setBackground(value);
  markBackground(chosen);
}

// The mapping of 0 and 1 here is repeated in reverse by markTableChoices; the two must agree, or a
// reopened dialog would light the other button. The same holds for the hand order and the speed.
void SettingDialog::OnClickDifficulty(int value) {
  if (value != 0 && value != 1) return;
  const Difficulty difficulty = value == 1 ? Difficulty::Hard : Difficulty::Normal;
  if (UserSettings* settings = UserSettings::Find()) settings->setDifficulty(difficulty);
  difficultyChoice.show(value);
}

void SettingDialog::OnClickHandOrder(int value) {
  if (value != 0 && value != 1) return;
  const HandOrder order = value == 1 ? HandOrder::ByCombination : HandOrder::ByRank;
  if (UserSettings* settings = UserSettings::Find()) settings->setHandOrder(order);
  handOrderChoice.show(value);
}

void SettingDialog::OnClickSpeed(int value) {
  if (value != 0 && value != 1) return;
  const AnimationSpeed speed = value == 1 ? AnimationSpeed::Fast : AnimationSpeed::Normal;
  if (UserSettings* settings = UserSettings::Find()) settings->setAnimationSpeed(speed);
  speedChoice.show(value);
}

void SettingDialog::OnClickPage(int page) {
  // showPage does not check the upper bound, so a bad number has to stop here.
  if (page < 0 || page >= static_cast<int>(pages.size())) return;
  showPage(page);
}

void SettingDialog::OnSoundSwitched(bool on) { OnClickSound(on ? 0 : 1); }

void SettingDialog::OnMusicSwitched(bool on) { OnClickMusic(on ? 0 : 1); }

void SettingDialog::OnFourColourSwitched(bool on) {
  if (UserSettings* settings = UserSettings::Find()) settings->setFourColourDeck(on);
  mark(deckPreviews, on ? 1 : 0);
}

void SettingDialog::markBackground(SpriteId shown) {
  for (std::size_t i = 0; i < bgMarks.size(); ++i) {
    // The size test comes first so that a mark beyond the end of `bgs` is turned off without
    // reading past the list.
    if (bgMarks[i]) bgMarks[i]->setActive(i < bgs.size() && bgs[i] == shown);
  }
}

// Sets the controls from `settings` without calling a UserSettings setter.
void SettingDialog::markTableChoices(const GameSettings& settings) {
  difficultyChoice.show(settings.difficulty == Difficulty::Hard ? 1 : 0);
  handOrderChoice.show(settings.handOrder == HandOrder::ByCombination ? 1 : 0);
  speedChoice.show(settings.animationSpeed == AnimationSpeed::Fast ? 1 : 0);
  // The language spoken, which is the kept one unless a run was told otherwise (--language).
  for (std::size_t i = 0; i < kLanguages.size(); ++i) {
    // If the current language is not in kLanguages, the row keeps whatever it showed before.
    if (kLanguages[i] == texts::current()) languageChoice.show(static_cast<int>(i));
  }
  if (fourColourToggle) fourColourToggle->setOn(settings.fourColourDeck, false);
  mark(deckPreviews, settings.fourColourDeck ? 1 : 0);
}

// Pages and tabs share one numbering, so the same index picks both. With no pages, page_ stays as
// it was.
void SettingDialog::showPage(int page) {
  if (pages.empty()) return;
  page_ = page;
  mark(pages, page);
  pageTabs.show(page);
}
