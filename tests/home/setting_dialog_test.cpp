// The settings: the switches as the sound manager's flags stand, the mute arguments, and the
// background choice.
#include "home/setting_dialog.h"

#include <gtest/gtest.h>

#include "base/log.h"
#include "shell/texts.h"
#include "home_fixture.h"

namespace {

using SettingDialogTest = HomeTest;

TEST_F(SettingDialogTest, EachOpeningShowsTheFlagsAsTheyStand) {
  sound->OnChangeSettingSound(true);  // effects muted
  SettingDialog* settings = manager->OnShowDialog<SettingDialog>("GUI/Setting");
  ASSERT_NE(settings, nullptr);
  EXPECT_FALSE(settings->soundToggle->isOn());
  EXPECT_TRUE(settings->musicToggle->isOn());

  manager->OnHideDialog(*settings);
  sound->OnChangeSettingSound(false);
  sound->OnChangeSettingMusic(true);
  manager->OnShowDialog("GUI/Setting");
  EXPECT_TRUE(settings->soundToggle->isOn());
  EXPECT_FALSE(settings->musicToggle->isOn());
}

TEST_F(SettingDialogTest, OneMutesZeroUnmutesAndAnyOtherArgumentChangesNothing) {
  SettingDialog* settings = manager->OnShowDialog<SettingDialog>("GUI/Setting");
  struct Case {
    int value;
    bool muted;  // the flag after the call, from unmuted
  };
  for (const Case& c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
    SCOPED_TRACE(c.value);
    sound->OnChangeSettingSound(false);
    sound->OnChangeSettingMusic(false);
    logging::Capture log;
    settings->OnClickSound(c.value);
    settings->OnClickMusic(c.value);
    EXPECT_EQ(sound->isSound, c.muted);
    EXPECT_EQ(sound->isMusic, c.muted);
    EXPECT_EQ(log.count("Sound: " + std::to_string(c.value)), 1) << "logged for every argument";
  }
}

TEST_F(SettingDialogTest, FlippingASwitchOffMutesItsSoundAndOnLetsItPlay) {
  SettingDialog* settings = manager->OnShowDialog<SettingDialog>("GUI/Setting");
  backend.click(settings->soundToggle->node());
  EXPECT_TRUE(sound->isSound);
  EXPECT_FALSE(sound->isMusic);
  backend.click(settings->musicToggle->node());
  backend.click(settings->soundToggle->node());
  EXPECT_FALSE(sound->isSound);
  EXPECT_TRUE(sound->isMusic);
}

TEST_F(SettingDialogTest, AThemeIsBroadcastAndMarkedAndAnIndexOutsideTheListIsIgnored) {
  manager->AddOnChangeBackGround(*below, &Listener::OnChangeBG);
  SettingDialog* settings = manager->OnShowDialog<SettingDialog>("GUI/Setting");
  auto marked = [&] {
    std::vector<int> on;
    for (std::size_t i = 0; i < settings->bgMarks.size(); ++i) {
      if (settings->bgMarks[i]->activeSelf()) on.push_back(static_cast<int>(i));
    }
    return on;
  };
  EXPECT_EQ(marked(), (std::vector<int>{0})) << "before a choice, the screens' own felt";
  settings->OnClickThemes(2);
  settings->OnClickThemes(-1);
  settings->OnClickThemes(4);
  EXPECT_EQ(below->backgrounds, (std::vector<SpriteId>{kFelts[2]}));
  EXPECT_EQ(marked(), (std::vector<int>{2}));

  // Chosen elsewhere meanwhile: the next opening marks it.
  manager->OnHideDialog(*settings);
  manager->OnChangeBG(kFelts[3]);
  manager->OnShowDialog("GUI/Setting");
  EXPECT_EQ(marked(), (std::vector<int>{3}));
}

TEST_F(SettingDialogTest, ALanguageIsSpokenAtOnceAndAValueOutsideTheListChangesNothing) {
  SettingDialog* settings = manager->OnShowDialog<SettingDialog>("GUI/Setting");
  struct Case {
    int value;
    Language spoken;  // after the call
  };
  for (const Case& c : {Case{1, Language::English}, Case{2, Language::English},
                        Case{-1, Language::English}, Case{0, Language::Vietnamese}}) {
    SCOPED_TRACE(c.value);
    logging::Capture log;
    settings->OnClickLanguage(c.value);
    EXPECT_EQ(texts::current(), c.spoken);
  }
  texts::setLanguage(Language::Vietnamese);
}

}  // namespace
