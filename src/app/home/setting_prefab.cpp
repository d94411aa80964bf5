// "GUI/Setting": the settings in the kit's large dialog.
#include <array>
#include <string>

#include "app/gui/kit.h"
#include "app/gui/shell_prefabs.h"
#include "app/gui/theme.h"
#include "app/gui/widgets.h"
#include "app/home/home_prefabs.h"
#include "engine/builders.h"
#include "engine/engine.h"
#include "home/setting_dialog.h"
#include "shell/text_binding.h"

namespace home {

namespace {

using gui::TextRole;

constexpr float kLabelX = -190;  // the centre of a row's left-aligned label
constexpr Vec2 kLabelSize{300, 40};
constexpr float kControlX = 250;
constexpr float kFeltPitch = 190;
constexpr float kLanguagePitch = 150;

void row(Node& panel, const char* name, TextKey text, float y) {
  gui::makeText(panel, name, text, {kLabelX, y}, kLabelSize, TextRole::Body, HAlign::Left);
}

}  // namespace

void buildSettings(Node& root) {
  constexpr gui::DialogSize size = gui::DialogSize::Large;
  root.rect.fillParent();
  gui::makeOverlay(root, "Dim");
  Node& panel =
      gui::makeDialog(root, "Panel", size, std::string(texts::get(TextKey::SettingTitle)));
  bindText(*panel.findChild("Title")->get<Label>(), TextKey::SettingTitle);
  SettingDialog& settings = root.add<SettingDialog>();
  gui::makeCloseButton(panel, size, Callback<>(settings, &BaseDialog::OnCloseDialog));

  row(panel, "SoundLabel", TextKey::SettingSound, 146);
  settings.soundToggle =
      &gui::makeToggle(panel, "Sound", {kControlX, 146}, true,
                       Callback<bool>(settings, &SettingDialog::OnSoundSwitched));
  row(panel, "MusicLabel", TextKey::SettingMusic, 98);
  settings.musicToggle =
      &gui::makeToggle(panel, "Music", {kControlX, 98}, true,
                       Callback<bool>(settings, &SettingDialog::OnMusicSwitched));
  row(panel, "LanguageLabel", TextKey::SettingLanguage, 50);
  // One button a language, each under its own name; the one spoken is lit.
  Sprites& buttons = root.engine().sprites();
  settings.litLanguage =
      buttons.get(gui::buttonPath(gui::ButtonStyle::Primary, gui::ButtonSize::Compact));
  settings.plainLanguage =
      buttons.get(gui::buttonPath(gui::ButtonStyle::Secondary, gui::ButtonSize::Compact));
  for (std::size_t i = 0; i < kLanguages.size(); ++i) {
    const int value = static_cast<int>(i);
    const float x = kControlX - 28 + (static_cast<float>(i) - 0.5f) * kLanguagePitch;
    Button& button = gui::makeButton(
        panel, "Language" + std::to_string(i + 1), {x, 50}, gui::ButtonStyle::Secondary,
        gui::ButtonSize::Compact, std::string(languageName(kLanguages[i])),
        Callback<>::tied(settings, [&settings, value] { settings.OnClickLanguage(value); }));
    button.node().localScale = {0.9f, 0.9f, 1};
    settings.languageButtons.emplace_back(button.node().get<Image>());
  }

  row(panel, "BackgroundLabel", TextKey::SettingBackground, 2);
  const std::array<TextKey, gui::kFeltCount> names = {TextKey::FeltClassic, TextKey::FeltBlue,
                                                      TextKey::FeltWine, TextKey::FeltWood};
  Sprites& sprites = root.engine().sprites();
  for (int i = 0; i < gui::kFeltCount; ++i) {
    const Vec2 at{(static_cast<float>(i) - 1.5f) * kFeltPitch, -66};
    const SpriteId felt = sprites.get(gui::feltPath(static_cast<gui::Felt>(i)));
    settings.bgs.push_back(felt);
    addButton(panel, "Felt" + std::to_string(i + 1), {.at = at, .size = gui::kSelectedPictureSize},
              {.sprite = felt, .onClick = Callback<>::tied(settings, [&settings, i] {
                                 settings.OnClickThemes(i);
                               })});
    Image& mark = gui::makeImage(panel, "Chosen" + std::to_string(i + 1), gui::kSelectedFramePath,
                                 at, gui::kSelectedFrameSize);
    mark.blocksPointer = false;
    mark.node().setActive(false);
    settings.bgMarks.push_back(mark.node());
    gui::makeText(panel, "FeltName" + std::to_string(i + 1), names[static_cast<std::size_t>(i)],
                  {at.x, at.y - 62}, {180, 26}, TextRole::Caption);
  }

  const float footY = -gui::dialogSize(size).y / 2 + 56;
  gui::makeButton(panel, "Done", {0, footY}, gui::ButtonStyle::Primary, gui::ButtonSize::Wide,
                  TextKey::SettingDone, Callback<>(settings, &BaseDialog::OnCloseDialog));
}

}  // namespace home
