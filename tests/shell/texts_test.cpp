// The text table: complete in every language, and labels that follow a change of language.
#include "shell/texts.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "base/log.h"
#include "engine/builders.h"
#include "engine/engine.h"
#include "engine/headless/headless_backend.h"
#include "shell/text_binding.h"

namespace {

int placeholders(std::string_view text) {
  int count = 0;
  for (std::size_t at = text.find('{'); at != std::string_view::npos; at = text.find('{', at + 1))
    ++count;
  return count;
}

TEST(Texts, EveryLanguageHasEveryKeyOnceWithTheSamePlaceholders) {
  const auto first = texts::table(kLanguages[0]);
  for (Language language : kLanguages) {
    SCOPED_TRACE(std::string(languageName(language)));
    std::set<TextKey> seen;
    for (const TextEntry& entry : texts::table(language)) {
      const int key = static_cast<int>(entry.key);
      EXPECT_TRUE(seen.insert(entry.key).second) << "key " << key << " twice";
      EXPECT_FALSE(entry.text.empty()) << "key " << key;
      EXPECT_EQ(placeholders(entry.text), placeholders(texts::get(entry.key, kLanguages[0])))
          << "key " << key << ": " << entry.text;
    }
    EXPECT_EQ(seen.size(), kTextKeyCount);
    EXPECT_EQ(texts::table(language).size(), first.size());
  }
}

TEST(Texts, TheGameSpeaksVietnameseWithItsOwnTexts) {
  EXPECT_EQ(texts::current(), Language::Vietnamese);
  EXPECT_EQ(texts::get(TextKey::NoticeTitle), "Thông báo");
  EXPECT_EQ(texts::get(TextKey::BackToHomeQuestion), "Bạn muốn trở về màn hình home không?");
  EXPECT_EQ(texts::get(TextKey::VideoRewardRateQuestion),
            "Bạn đã được cộng 3M coin. Bạn muốn nhận xét ứng dụng không?");
  EXPECT_EQ(texts::get(TextKey::Yes), "Có");
  EXPECT_EQ(texts::get(TextKey::No), "Không");
  EXPECT_EQ(texts::format(TextKey::ShellDialogOpenings, 3), "Mở lần thứ 3");
}

TEST(Texts, ATextThatDoesNotFitItsArgumentsIsShownAsItStandsAndLogged) {
  logging::Capture log;
  EXPECT_EQ(texts::format(TextKey::ShellDialogOpenings), "Mở lần thứ {}");
  EXPECT_EQ(log.count("does not fit its arguments"), 1);
}

class TextBindingTest : public ::testing::Test {
 protected:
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
  hidden.setActive(false);

  // What a change of language does to each; the only language there is serves to show it.
  shown.text = later.text = "stale";
  texts::setLanguage(Language::Vietnamese);
  EXPECT_EQ(shown.text, "Có");
  EXPECT_EQ(later.text, "stale") << "a hidden screen does not listen";
  hidden.setActive(true);
  EXPECT_EQ(later.text, "Không");

  bindText(shown, TextKey::Ok);  // bound again: another key, still one binding
  EXPECT_EQ(shown.text, "OK");
  EXPECT_EQ(screen.findChild("Yes")->components().size(), 2u);
}

}  // namespace
