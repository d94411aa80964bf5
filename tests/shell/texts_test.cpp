// The text table: complete in every language, and labels that follow a change of language.
#include "shell/texts.h"
#include "shell/spoken_language.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "base/log.h"
#include "engine/builders.h"
#include "engine/engine.h"
#include "engine/headless/headless_backend.h"
#include "shell/text_binding.h"
#include "support/vietnamese_letters.h"

namespace {

// Counts opening braces only, so a text with one "{}" gives 1 and a plain text gives 0. Each
// search resumes one past the last hit; resuming at the hit itself would find the same brace for
// ever.
int placeholders(std::string_view text) {
  int count = 0;
  for (std::size_t at = text.find('{'); at != std::string_view::npos; at = text.find('{', at + 1))
    ++count;
  return count;
}

TEST(Texts, EveryLanguageHasEveryKeyOnceWithTheSamePlaceholders) {
  // The first language is the yardstick for the others. It goes through the loop as well, so its
  // own keys are held to the full count too.
  const auto first = texts::table(kLanguages[0]);
  for (Language language : kLanguages) {
    SCOPED_TRACE(std::string(languageName(language)));
    std::set<TextKey> seen;
    for (const TextEntry& entry : texts::table(language)) {
      const int key = static_cast<int>(entry.key);
      // insert() reports false in `second` when the key is already in the set, which is how a
      // repeated row shows up.
      EXPECT_TRUE(seen.insert(entry.key).second) << "key " << key << " twice";
      EXPECT_FALSE(entry.text.empty()) << "key " << key;
      // Callers pass the same arguments whatever the language, so the number of placeholders must
      // agree. Only the number is compared, not their order or the words around them.
      EXPECT_EQ(placeholders(entry.text), placeholders(texts::get(entry.key, kLanguages[0])))
          << "key " << key << ": " << entry.text;
    }
    // `seen` holds distinct keys, so a size equal to the key count means that none is missing,
    // even if a repeated row makes the table itself long enough.
    EXPECT_EQ(seen.size(), kTextKeyCount);
    EXPECT_EQ(texts::table(language).size(), first.size());
  }
}

TEST(Texts, TheGameSpeaksVietnameseWithItsOwnTexts) {
  // No language is set before this check, so it reads the one in force at the start. The binding
  // tests below each switch back to Vietnamese before they end.
  EXPECT_EQ(texts::current(), Language::Vietnamese);
  EXPECT_EQ(texts::get(TextKey::NoticeTitle), "Thông báo");
  EXPECT_EQ(texts::get(TextKey::BackToHomeQuestion), "Bạn muốn trở về màn hình home không?");
  EXPECT_EQ(texts::get(TextKey::VideoRewardRateQuestion),
            "Bạn đã được cộng 3M coin. Bạn muốn nhận xét ứng dụng không?");
  EXPECT_EQ(texts::get(TextKey::Yes), "Có");
  EXPECT_EQ(texts::get(TextKey::No), "Không");
  EXPECT_EQ(texts::format(TextKey::ShellDialogOpenings, 3), "Mở lần thứ 3");
}

TEST(Texts, TheEnglishTableWritesNoVietnameseLetter) {
  // Its words are also painted into the seats' marks and the adverts' badges, so this covers
  // the pictures as well as the labels.
  for (const TextEntry& entry : texts::table(Language::English)) {
    EXPECT_FALSE(hasVietnameseLetter(entry.text))
        << "key " << static_cast<int>(entry.key) << ": " << entry.text;
  }
  EXPECT_EQ(texts::get(TextKey::Yes, Language::English), "Yes");
  EXPECT_EQ(texts::get(TextKey::StartNewGame, Language::English), "New game");
}

TEST(Texts, EachLanguageHasItsCodeAndItsPaintedPictures) {
  struct Case {
    Language language;
    std::string_view code, name, passedMark;
  };
  // The Vietnamese picture keeps the plain path, while English adds its code as a suffix:
  // "GUI/Seat/Passed" becomes "GUI/Seat/Passed.en".
  const Case cases[] = {
      {Language::Vietnamese, "vi", "Tiếng Việt", "GUI/Seat/Passed"},
      {Language::English, "en", "English", "GUI/Seat/Passed.en"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(languageCode(c.language), c.code);
    EXPECT_EQ(languageOfCode(c.code), c.language);
    EXPECT_EQ(languageName(c.language), c.name);
    EXPECT_EQ(texts::localizedPath("GUI/Seat/Passed", c.language), c.passedMark);
  }
  // An unknown code gives no language at all rather than a default, so the caller has to choose
  // the fallback.
  EXPECT_EQ(languageOfCode("fr"), std::nullopt);
  EXPECT_EQ(languageOfCode(""), std::nullopt);
  EXPECT_EQ(languageOfCode("EN"), std::nullopt) << "codes are written in lower case";
}

TEST(Texts, ATextThatDoesNotFitItsArgumentsIsShownAsItStandsAndLogged) {
  // The capture has to exist before the call below, or the line which that call logs would not be
  // counted.
  logging::Capture log;
  // The text wants one argument and gets none, so its "{}" stays visible instead of the call
  // failing.
  EXPECT_EQ(texts::format(TextKey::ShellDialogOpenings), "Mở lần thứ {}");
  EXPECT_EQ(log.count("does not fit its arguments"), 1);
}

class TextBindingTest : public ::testing::Test {
 protected:
  // The component joins the scene before a test binds anything, so it is in place for every change
  // of language below. `engine` is already built when this body runs.
  TextBindingTest() { engine.scene().createRoot("Language").add<SpokenLanguage>(); }
  // Declared before `engine`, which is constructed from it and must be destroyed first.
  HeadlessBackend backend;
  Engine engine{backend};
};

TEST_F(TextBindingTest, ABoundLabelReadsItsTextAgainAtAChangeOfLanguageAndWhenShownAgain) {
  Node& screen = addNode(engine.canvas(), "Screen");
  Label& shown = addLabel(screen, "Yes", "", {});
  bindText(shown, TextKey::Yes);
  EXPECT_EQ(shown.text, "Có");
  Node& hidden = addNode(engine.canvas(), "Hidden");
  Label& later = addLabel(hidden, "No", "", {});
  bindText(later, TextKey::No);
  // Switching off the parent is enough to silence the label beneath it; the label's own node is
  // left alone.
  hidden.setActive(false);

  // What a change of language does to each.
  texts::setLanguage(Language::English);
  EXPECT_EQ(shown.text, "Yes");
  EXPECT_EQ(later.text, "Không") << "a hidden screen does not listen";
  // No language changes between these two checks, so becoming active is by itself what makes the
  // label read its text again.
  hidden.setActive(true);
  EXPECT_EQ(later.text, "No");
  texts::setLanguage(Language::Vietnamese);
  EXPECT_EQ(shown.text, "Có");
  EXPECT_EQ(later.text, "Không");

  bindText(shown, TextKey::Ok);  // bound again: another key, still one binding
  EXPECT_EQ(shown.text, "OK");
  // The child is found by its node name, still "Yes" although the label now shows "OK". A binding
  // added by the second bindText would make the count 3.
  EXPECT_EQ(screen.findChild("Yes")->components().size(), 2u);
}

TEST_F(TextBindingTest, ATextWithPlaceholdersIsMadeAgainInTheNewLanguage) {
  Label& caption = addLabel(engine.canvas(), "Fee", "", {});
  // The binding keeps the key and the argument "1M", not the finished sentence; otherwise the
  // switch to English could not produce "Entry fee: 1M".
  bindText(caption, texts::formatted(TextKey::StartNewGameFee, "1M"));
  EXPECT_EQ(caption.text, "Phí vào bàn: 1M");
  texts::setLanguage(Language::English);
  EXPECT_EQ(caption.text, "Entry fee: 1M");
  bindText(caption, TextKey::StartNewGame);  // a key again: the text made before is dropped
  EXPECT_EQ(caption.text, "New game");
  // This switch shows which source the label still follows: had the fee text stayed bound, "Phí
  // vào bàn: 1M" would come back here.
  texts::setLanguage(Language::Vietnamese);
  EXPECT_EQ(caption.text, "Ván mới");
}

TEST_F(TextBindingTest, APictureThatCarriesWordsIsSwappedForTheOnePaintedInTheNewLanguage) {
  // Both pictures are registered before the binding is made, under the plain name and the name
  // with the ".en" suffix, so either language finds its own.
  const SpriteId vietnamese = engine.sprites().add("Badge", 4, 4, {});
  const SpriteId english = engine.sprites().add("Badge.en", 4, 4, {});
  Image& badge = addImage(engine.canvas(), "Badge", {}, {});
  bindPicture(badge, "Badge");
  EXPECT_EQ(badge.sprite, vietnamese);
  texts::setLanguage(Language::English);
  EXPECT_EQ(badge.sprite, english);
  badge.node().setActive(false);
  texts::setLanguage(Language::Vietnamese);
  EXPECT_EQ(badge.sprite, english) << "a hidden picture does not listen";
  badge.node().setActive(true);
  EXPECT_EQ(badge.sprite, vietnamese);
}

}  // namespace
