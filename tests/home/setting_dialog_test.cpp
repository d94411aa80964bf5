// The settings: the switches as the sound manager's flags stand, the mute arguments, and the
// background choice.
#include "home/setting_dialog.h"

#include <gtest/gtest.h>

#include "base/log.h"
#include "home_fixture.h"
#include "profile/user_settings.h"
#include "shell/texts.h"

namespace {

using SettingDialogTest = HomeTest;

TEST_F(SettingDialogTest, EachOpeningShowsTheFlagsAsTheyStand) {
  // The manager's flags mean muted while the toggles mean playing, so each toggle must show the
  // opposite of its flag.
  sound->OnChangeSettingSound(true);  // effects muted
  SettingDialog* settings = manager->OnShowDialog<SettingDialog>("GUI/Setting");
  ASSERT_NE(settings, nullptr);
  EXPECT_FALSE(settings->soundToggle->isOn());
  EXPECT_TRUE(settings->musicToggle->isOn());

  manager->OnHideDialog(*settings);
  sound->OnChangeSettingSound(false);
  sound->OnChangeSettingMusic(true);
  // The flags were changed while the dialog was hidden, so the toggles can only be right if
  // opening reads them again. The pointer from the first opening is reused, as the manager shows
  // the same instance.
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
    // Both flags go back to unmuted before each case, so the result depends on this argument alone
    // and not on the case before it.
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
  // The click goes through the toggle's onChange to OnSoundSwitched. The switch starts on, so one
  // click turns it off and raises the mute flag; music must not follow.
  backend.click(settings->soundToggle->node());
  EXPECT_TRUE(sound->isSound);
  EXPECT_FALSE(sound->isMusic);
  backend.click(settings->musicToggle->node());
  // Sound is clicked a second time and plays again, while music, clicked once, stays muted: the
  // two switches do not affect each other.
  backend.click(settings->soundToggle->node());
  EXPECT_FALSE(sound->isSound);
  EXPECT_TRUE(sound->isMusic);
}

TEST_F(SettingDialogTest, AThemeIsBroadcastAndMarkedAndAnIndexOutsideTheListIsIgnored) {
  // The screen below records each background it is told about, which makes the broadcast itself
  // visible and not just the mark in the dialog.
  manager->AddOnChangeBackGround(*below, &Listener::OnChangeBG);
  SettingDialog* settings = manager->OnShowDialog<SettingDialog>("GUI/Setting");
  // Collects every lit mark instead of stopping at the first, so an old mark left on beside the
  // new one would fail the comparison.
  auto marked = [&] {
    std::vector<int> on;
    for (std::size_t i = 0; i < settings->bgMarks.size(); ++i) {
      if (settings->bgMarks[i]->activeSelf()) on.push_back(static_cast<int>(i));
    }
    return on;
  };
  EXPECT_EQ(marked(), (std::vector<int>{0})) << "before a choice, the screens' own felt";
  settings->OnClickThemes(2);
  // The fixture has four felts, indices 0 to 3, so -1 and 4 lie just outside on either side. The
  // list below must therefore hold one broadcast, the one for index 2.
  settings->OnClickThemes(-1);
  settings->OnClickThemes(4);
  EXPECT_EQ(below->backgrounds, (std::vector<SpriteId>{kFelts[2]}));
  EXPECT_EQ(marked(), (std::vector<int>{2}));

  // Chosen elsewhere meanwhile: the next opening marks it.
  manager->OnHideDialog(*settings);
  // The change goes through the manager while the dialog is hidden, so the mark can move from 2 to
  // 3 only if opening looks up the current background.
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
  // The order of the cases matters. 1 switches to English, 2 and -1 must leave English in place,
  // and 0 returns to Vietnamese; nothing is reset in between.
  for (const Case& c : {Case{1, Language::English}, Case{2, Language::English},
                        Case{-1, Language::English}, Case{0, Language::Vietnamese}}) {
    SCOPED_TRACE(c.value);
    logging::Capture log;
    settings->OnClickLanguage(c.value);
    EXPECT_EQ(texts::current(), c.spoken);
  }
  // The language is held by texts and not by the fixture, so it would outlast this test. Others
  // compare Vietnamese wording and need it put back.
  texts::setLanguage(Language::Vietnamese);
}

}  // namespace

namespace {

// The settings dialog with the kept settings on the fixture's store.
class KeptSettingsTest : public HomeTest {
 protected:
  // Initialized after the HomeTest constructor has run, so the engine already has the test's
  // store, and before a test body can open the dialog.
  UserSettings& kept = engine.scene().createRoot("UserSettings").add<UserSettings>();
  SettingDialog& open() {
    SettingDialog* settings = manager->OnShowDialog<SettingDialog>("GUI/Setting");
    // Not fatal, because a fatal assertion can't be used in a function that returns a value.
    EXPECT_NE(settings, nullptr);
    return *settings;
  }
  static int lit(const SettingDialog::ChoiceRow& row) { return row.shown(); }
  // Returns the index of the lit mark, or -1 when none is lit. It walks the whole list even after
  // a hit, so that a second lit mark is reported.
  static int lit(const std::vector<NodeRef>& marks) {
    int shown = -1;
    for (std::size_t i = 0; i < marks.size(); ++i) {
      if (marks[i]->activeSelf()) {
        EXPECT_EQ(shown, -1) << "one mark lit at a time";
        shown = static_cast<int>(i);
      }
    }
    return shown;
  }
  // Parses what lies in the store instead of asking the settings object, so a change held only in
  // memory does not pass as saved.
  GameSettings stored() const {
    return readGameSettings(store->getString(UserSettings::KEY_SETTINGS)).settings;
  }
};

TEST_F(KeptSettingsTest, EachOpeningShowsTheTableChoicesAsTheyAreKept) {
  SettingDialog& settings = open();
  EXPECT_EQ(lit(settings.difficultyChoice), 0);
  EXPECT_EQ(lit(settings.handOrderChoice), 0);
  EXPECT_EQ(lit(settings.speedChoice), 0);
  EXPECT_FALSE(settings.fourColourToggle->isOn());
  EXPECT_EQ(lit(settings.deckPreviews), 0);
  EXPECT_EQ(lit(settings.pages), 0) << "the first page";

  manager->OnHideDialog(settings);
  // Every choice is moved off its default while the dialog is hidden. The rows then have to go
  // from 0 to 1 on opening, which a dialog filled only once would not do.
  kept.setDifficulty(Difficulty::Hard);
  kept.setHandOrder(HandOrder::ByCombination);
  kept.setAnimationSpeed(AnimationSpeed::Fast);
  kept.setFourColourDeck(true);
  open();
  EXPECT_EQ(lit(settings.difficultyChoice), 1);
  EXPECT_EQ(lit(settings.handOrderChoice), 1);
  EXPECT_EQ(lit(settings.speedChoice), 1);
  EXPECT_TRUE(settings.fourColourToggle->isOn());
  EXPECT_EQ(lit(settings.deckPreviews), 1);
}

TEST_F(KeptSettingsTest, EveryChoiceIsKeptAsItIsMadeAndAValueOutsideItsKindChangesNothing) {
  SettingDialog& settings = open();
  struct Case {
    void (SettingDialog::*click)(int);
    int value;
    GameSettings expected;
  };
  // Each expected value is the default with one field changed. As whole settings are compared, a
  // click that also touched another field would fail too.
  GameSettings hard, grouped, fast, soundOff, wood, english;
  hard.difficulty = Difficulty::Hard;
  grouped.handOrder = HandOrder::ByCombination;
  fast.animationSpeed = AnimationSpeed::Fast;
  // The argument and the setting run in opposite senses: OnClickSound(1) mutes, so the kept sound
  // becomes false.
  soundOff.sound = false;
  // The background is kept as its index in the list, 3, and not as the sprite's id, which is 904
  // for that felt.
  wood.background = 3;
  english.language = Language::English;
  const Case cases[] = {
      {&SettingDialog::OnClickDifficulty, 1, hard},   {&SettingDialog::OnClickDifficulty, 2, {}},
      {&SettingDialog::OnClickHandOrder, 1, grouped}, {&SettingDialog::OnClickHandOrder, -1, {}},
      {&SettingDialog::OnClickSpeed, 1, fast},        {&SettingDialog::OnClickSpeed, 7, {}},
      {&SettingDialog::OnClickSound, 1, soundOff},    {&SettingDialog::OnClickSound, 2, {}},
      {&SettingDialog::OnClickThemes, 3, wood},       {&SettingDialog::OnClickThemes, 4, {}},
      {&SettingDialog::OnClickLanguage, 0, {}},       {&SettingDialog::OnClickLanguage, 1, english},
      {&SettingDialog::OnClickLanguage, 2, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    // Store and settings object both return to the defaults before each click. A case expecting {}
    // thus proves that the value was ignored, not that it happened to match the previous case. A
    // new kind of choice in the table needs its own reset here.
    store->setString(UserSettings::KEY_SETTINGS, toJson(GameSettings()));
    kept.setDifficulty(Difficulty::Normal);
    kept.setHandOrder(HandOrder::ByRank);
    kept.setAnimationSpeed(AnimationSpeed::Normal);
    kept.setSound(true);
    kept.setBackground(0);
    kept.setLanguage(Language::Vietnamese);
    // The spoken language is reset separately from the kept one, since the last check of the loop
    // reads it from texts.
    texts::setLanguage(Language::Vietnamese);
    (settings.*c.click)(c.value);
    EXPECT_EQ(kept.current(), c.expected);
    EXPECT_EQ(stored(), c.expected) << "stored at once";
    EXPECT_EQ(texts::current(), c.expected.language) << "and spoken at once";
  }
  texts::setLanguage(Language::Vietnamese);
  // This handler takes a bool, so it doesn't fit the table's pointer to a method taking an int and
  // is checked on its own.
  settings.OnFourColourSwitched(true);
  EXPECT_TRUE(stored().fourColourDeck);
  EXPECT_EQ(lit(settings.deckPreviews), 1) << "the sample shows the deck chosen";
}

TEST_F(KeptSettingsTest, TheTabsShowOnePageAtATimeAndAReopenedDialogKeepsItsPage) {
  SettingDialog& settings = open();
  settings.OnClickPage(1);
  EXPECT_EQ(lit(settings.pages), 1);
  EXPECT_EQ(lit(settings.pageTabs), 1);
  // The fixture builds two pages, so 2 is the first index past the end and page 1 must stay shown.
  settings.OnClickPage(2);
  EXPECT_EQ(lit(settings.pages), 1) << "no such page";
  manager->OnHideDialog(settings);
  open();
  // Unlike the choices, which are read again on opening, the page is the dialog's own state and
  // survives being hidden.
  EXPECT_EQ(settings.shownPage(), 1);
  EXPECT_EQ(lit(settings.pages), 1);
}

}  // namespace
