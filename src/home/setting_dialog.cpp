#include "home/setting_dialog.h"

#include "base/log.h"
#include "shell/game_manager.h"
#include "shell/sound_manager.h"
#include "shell/texts.h"

void SettingDialog::OnShow(DialogData shown) {
  BaseDialog::OnShow(std::move(shown));
  if (const SoundManager* sound = SoundManager::Instance()) {
    if (soundToggle) soundToggle->setOn(!sound->isSound, false);
    if (musicToggle) musicToggle->setOn(!sound->isMusic, false);
  }
  const GameManager* manager = GameManager::Instance();
  // Before any choice the screens show their own picture, the first of the list.
  const SpriteId current = manager != nullptr && manager->sprBG != 0 ? manager->sprBG
                           : bgs.empty()                             ? 0
                                                                     : bgs.front();
  markBackground(current);
  markLanguage();
}

void SettingDialog::OnClickSound(int value) {
  SoundManager* sound = SoundManager::Instance();
  if (sound != nullptr && (value == 0 || value == 1)) sound->OnChangeSettingSound(value == 1);
  logging::info("Sound: {}", value);
}

void SettingDialog::OnClickMusic(int value) {
  SoundManager* sound = SoundManager::Instance();
  if (sound != nullptr && (value == 0 || value == 1)) sound->OnChangeSettingMusic(value == 1);
}

void SettingDialog::OnClickLanguage(int value) {
  if (value < 0 || value >= static_cast<int>(kLanguages.size())) return;
  const Language language = kLanguages[static_cast<std::size_t>(value)];
  if (texts::current() != language) texts::setLanguage(language);
  markLanguage();
}

void SettingDialog::OnClickThemes(int value) {
  if (value < 0 || value >= static_cast<int>(bgs.size())) return;
  const SpriteId chosen = bgs[static_cast<std::size_t>(value)];
  if (GameManager* manager = GameManager::Instance()) manager->OnChangeBG(chosen);
  markBackground(chosen);
}

void SettingDialog::OnSoundSwitched(bool on) { OnClickSound(on ? 0 : 1); }

void SettingDialog::OnMusicSwitched(bool on) { OnClickMusic(on ? 0 : 1); }

void SettingDialog::markLanguage() {
  for (std::size_t i = 0; i < languageButtons.size(); ++i) {
    if (!languageButtons[i]) continue;
    const bool spoken = i < kLanguages.size() && kLanguages[i] == texts::current();
    languageButtons[i]->sprite = spoken ? litLanguage : plainLanguage;
  }
}

void SettingDialog::markBackground(SpriteId shown) {
  for (std::size_t i = 0; i < bgMarks.size(); ++i) {
    if (bgMarks[i]) bgMarks[i]->setActive(i < bgs.size() && bgs[i] == shown);
  }
}
