// The kept settings: stored whole on every change and read back at the next start, a text that
// is no record kept aside and replaced, a bad field defaulted alone, and the listeners.
#include "profile/user_settings.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "base/log.h"
#include "profile_fixture.h"

namespace {

// Compared as text, so the order of the fields and the absence of spaces are part of what is
// checked.
constexpr const char* kDefaultsText =
    R"({"sound":true,"music":true,"background":0,"difficulty":"normal","language":"vi",)"
    R"("handOrder":"rank","animationSpeed":"normal","fourColourDeck":false})";

// Starts the device and adds the settings object, which reads the store while being added;
// anything to be read must be stored first. A second call on the same device acts as a restart:
// the store stays and a new object reads it.
UserSettings& launchSettings(Device& device) {
  return device.start().scene().createRoot("UserSettings").add<UserSettings>();
}

std::string storedSettings(const Device& device) {
  return device.store.getString(UserSettings::KEY_SETTINGS);
}

// Hears every change.
struct SettingsWatch : Behaviour {
  // Holds copies, so a later change cannot alter what was heard earlier.
  std::vector<GameSettings> heard;
  void OnChangeSettings(const GameSettings& settings) { heard.push_back(settings); }
};

}  // namespace

TEST(UserSettings, EachChangeIsStoredWholeAtOnceAndTheNextStartReadsItBack) {
  Device device;
  UserSettings& first = launchSettings(device);
  EXPECT_EQ(first.current(), GameSettings());
  EXPECT_FALSE(device.store.hasKey(UserSettings::KEY_SETTINGS)) << "nothing to keep yet";

  // A change made through the real setter and the same change made by hand on a plain
  // GameSettings. The steps build on each other, so each comparison also checks that earlier
  // changes survived.
  struct Step {
    std::function<void(UserSettings&)> change;
    std::function<void(GameSettings&)> expect;
  };
  // Choosing Vietnamese expects no difference because it is already the default; the stored text
  // must simply stay valid. English follows so that the language also ends away from its default.
  const Step steps[] = {
      {[](UserSettings& s) { s.setSound(false); }, [](GameSettings& g) { g.sound = false; }},
      {[](UserSettings& s) { s.setMusic(false); }, [](GameSettings& g) { g.music = false; }},
      {[](UserSettings& s) { s.setBackground(3); }, [](GameSettings& g) { g.background = 3; }},
      {[](UserSettings& s) { s.setDifficulty(Difficulty::Hard); },
       [](GameSettings& g) { g.difficulty = Difficulty::Hard; }},
      {[](UserSettings& s) { s.setLanguage(Language::Vietnamese); }, [](GameSettings&) {}},
      {[](UserSettings& s) { s.setLanguage(Language::English); },
       [](GameSettings& g) { g.language = Language::English; }},
      {[](UserSettings& s) { s.setHandOrder(HandOrder::ByCombination); },
       [](GameSettings& g) { g.handOrder = HandOrder::ByCombination; }},
      {[](UserSettings& s) { s.setAnimationSpeed(AnimationSpeed::Fast); },
       [](GameSettings& g) { g.animationSpeed = AnimationSpeed::Fast; }},
      {[](UserSettings& s) { s.setFourColourDeck(true); },
       [](GameSettings& g) { g.fourColourDeck = true; }},
  };
  GameSettings expected;
  for (const Step& step : steps) {
    step.change(first);
    step.expect(expected);
    EXPECT_EQ(first.current(), expected);
    const SettingsReading stored = readGameSettings(storedSettings(device));
    // An empty `defaulted` matters here: without it, a field missing from the text could pass by
    // being filled in with its default.
    EXPECT_TRUE(stored.readable && stored.defaulted.empty()) << storedSettings(device);
    EXPECT_EQ(stored.settings, expected) << "stored with the change, before the next one";
  }
  // By now all eight fields differ from their defaults, so the restart below cannot match by
  // accident.
  EXPECT_EQ(storedSettings(device),
            R"({"sound":false,"music":false,"background":3,"difficulty":"hard","language":"en",)"
            R"("handOrder":"combinations","animationSpeed":"fast","fourColourDeck":true})");

  UserSettings& next = launchSettings(device);
  EXPECT_EQ(next.current(), expected);
}

TEST(UserSettings, ATextThatIsNoRecordIsKeptAsideAndTheDefaultsStoredInItsPlace) {
  // A stored text and a piece of the message the log must give for it.
  struct Case {
    std::string stored;
    const char* problem;
  };
  // Two kinds of failure: text that does not parse, and text that parses but has no fields to
  // read, such as a list or a bare false.
  const Case cases[] = {
      {R"({"sound":false)", "not JSON"},
      {"", "not JSON"},
      {R"(["sound",false])", "not a JSON object"},
      {"false", "not a JSON object"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    Device device;
    device.setNow({2026, 2, 3, 8, 15, 30});
    device.store.setString(UserSettings::KEY_SETTINGS, c.stored);
    logging::Capture log;
    UserSettings& settings = launchSettings(device);
    EXPECT_EQ(settings.current(), GameSettings());
    EXPECT_EQ(device.store.getString("KEY_SETTINGS.corrupt.20260203-081530"), c.stored);
    // Here the defaults are written during the start, unlike a start with no record, which stores
    // nothing until the first change.
    EXPECT_EQ(storedSettings(device), kDefaultsText);
    EXPECT_TRUE(log.contains(c.problem) && log.contains("KEY_SETTINGS.corrupt.20260203-081530"))
        << ::testing::PrintToString(log.texts());
  }

  // A number in the key's place is kept as a number, and a second bad copy gets its own key.
  Device device;
  // Covers both launches that follow, which is why two reports are counted at the end.
  logging::Capture log;
  device.store.setInt(UserSettings::KEY_SETTINGS, 7);
  launchSettings(device);
  // The clock stands still, so this copy falls in the same second as the number and has to take
  // the -1 ending.
  device.store.setString(UserSettings::KEY_SETTINGS, "garbage");
  launchSettings(device);
  EXPECT_EQ(device.store.getInt("KEY_SETTINGS.corrupt.20260131-090000", -1), 7);
  EXPECT_EQ(device.store.getString("KEY_SETTINGS.corrupt.20260131-090000-1"), "garbage");
  EXPECT_EQ(log.count("The settings \"KEY_SETTINGS\" cannot be read"), 2);
}

TEST(UserSettings, AFieldMissingOrOfAnotherKindTakesItsDefaultWithAWarningAndTheRestIsKept) {
  // Every field but the one under test differs from its default.
  const std::string others =
      R"("sound":false,"music":false,"background":2,"difficulty":"hard","language":"en",)"
      R"("handOrder":"combinations","animationSpeed":"fast","fourColourDeck":true)";
  // The same record as `others`, as a struct; the two must be changed together. Since none of its
  // values is a default, a field that falls back to its default stands out.
  GameSettings kept;
  kept.language = Language::English;
  kept.sound = false;
  kept.music = false;
  kept.background = 2;
  kept.difficulty = Difficulty::Hard;
  kept.handOrder = HandOrder::ByCombination;
  kept.animationSpeed = AnimationSpeed::Fast;
  kept.fourColourDeck = true;

  struct Case {
    // Used twice: to find the field in the record's text, and to find the warning that names it.
    const char* field;
    std::string bad;  // the field's text in the record; empty: the field is left out
    std::function<void(GameSettings&)> defaulted;
  };
  // Each row has its own way of being wrong: another type, a negative or fractional background, an
  // unknown word, or null. "EN" is refused although "en" is stored for English, so the codes are
  // matched with their case.
  const Case cases[] = {
      {"sound", R"("sound":1)", [](GameSettings& g) { g.sound = true; }},
      {"music", "", [](GameSettings& g) { g.music = true; }},
      {"background", R"("background":-1)", [](GameSettings& g) { g.background = 0; }},
      {"background", R"("background":1.5)", [](GameSettings& g) { g.background = 0; }},
      {"difficulty", R"("difficulty":"expert")",
       [](GameSettings& g) { g.difficulty = Difficulty::Normal; }},
      {"language", R"("language":"xx")",
       [](GameSettings& g) { g.language = Language::Vietnamese; }},
      {"language", R"("language":"EN")",
       [](GameSettings& g) { g.language = Language::Vietnamese; }},
      {"handOrder", R"("handOrder":1)", [](GameSettings& g) { g.handOrder = HandOrder::ByRank; }},
      {"animationSpeed", R"("animationSpeed":null)",
       [](GameSettings& g) { g.animationSpeed = AnimationSpeed::Normal; }},
      {"fourColourDeck", R"("fourColourDeck":"yes")",
       [](GameSettings& g) { g.fourColourDeck = false; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bad.empty() ? std::string(c.field) + " left out" : c.bad);
    // The record with the field under test replaced (or dropped).
    std::string text = "{" + others + "}";
    const std::string key = std::string("\"") + c.field + "\":";
    const std::size_t at = text.find(key);
    // The value ends at the next comma or closing brace, which holds because no value in `others`
    // contains either. For "music" the key starts at 15 and the cut ends at 28, so 13 characters
    // go.
    const std::size_t end = text.find_first_of(",}", at);
    // A dropped field is replaced by an unknown one so that the commas still fit; the unknown
    // field itself must cause no trouble.
    text.replace(at, end - at, c.bad.empty() ? R"("unknown":0)" : c.bad);

    Device device;
    device.store.setString(UserSettings::KEY_SETTINGS, text);
    logging::Capture log;
    UserSettings& settings = launchSettings(device);
    GameSettings expected = kept;
    // Just the field under test goes back to its default; the other seven keep their stored
    // values.
    c.defaulted(expected);
    EXPECT_EQ(settings.current(), expected);
    // Exactly one warning naming the field, so it is neither silent nor reported twice.
    EXPECT_EQ(log.count(std::string("\"") + c.field + "\" is"), 1)
        << ::testing::PrintToString(log.texts());
    EXPECT_FALSE(log.contains("corrupt"));
    // Loading alone writes nothing, so the bad field remains in the store until a setter saves the
    // whole record.
    EXPECT_EQ(storedSettings(device), text) << "left as it was until the next change";
  }
}

TEST(UserSettings, AListenerHearsTheSettingsAtOnceAndThenEachChangeButNotARepeat) {
  Device device;
  UserSettings& settings = launchSettings(device);
  SettingsWatch& watch = device.engine().scene().createRoot("Watch").add<SettingsWatch>();
  // SettingsWatch does not register itself, so the first entry in `heard` comes from this call.
  settings.AddOnChange(watch, &SettingsWatch::OnChangeSettings);
  settings.AddOnChange(watch, &SettingsWatch::OnChangeSettings);
  ASSERT_EQ(watch.heard.size(), 1u) << "once, however often it registers";

  settings.setFourColourDeck(true);
  // The value is already true, so no one is told: one entry from registering plus one for the
  // first call makes two.
  settings.setFourColourDeck(true);
  ASSERT_EQ(watch.heard.size(), 2u);
  EXPECT_TRUE(watch.heard.back().fourColourDeck);

  settings.RemoveOnChange(watch, &SettingsWatch::OnChangeSettings);
  // A real change, back to false, so a listener still registered would have heard it.
  settings.setFourColourDeck(false);
  EXPECT_EQ(watch.heard.size(), 2u);
}

TEST(UserSettings, TheFirstSettingsObjectServesTheWholeRunAndALaterCopyGoes) {
  Device device;
  Scene& scene = device.start().scene();
  scene.add("Start", [](Scene& built) { built.createRoot("UserSettings").add<UserSettings>(); });
  ASSERT_TRUE(scene.load("Start"));
  UserSettings* first = UserSettings::Instance();
  ASSERT_NE(first, nullptr);
  // Hard is not the default, so the last check would notice if fresh settings had taken over.
  first->setDifficulty(Difficulty::Hard);
  ASSERT_TRUE(scene.load("Start"));
  // The copy's removal needs a frame to take effect before the objects are counted.
  device.backend().frames(1);
  EXPECT_EQ(UserSettings::Instance(), first);
  int copies = 0;
  for (const auto& root : scene.roots()) copies += root->get<UserSettings>() != nullptr;
  EXPECT_EQ(copies, 1);
  EXPECT_EQ(first->current().difficulty, Difficulty::Hard);
}
