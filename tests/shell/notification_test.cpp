// The notification's cycle, to the frame: slide in, hold, slide out, the next text; and the one
// the game shows when its store cannot save.
#include "shell/notification.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/prefs.h"
#include "shell/texts.h"
#include "shell_fixture.h"

namespace {

class NotificationTest : public ShellTest {
 protected:
  float y() const { return toast()->panel->localPosition.y; }
  const std::string& text() const { return toast()->txtContent->text; }
};

TEST_F(NotificationTest, OneTextSlidesInHoldsASecondAndSlidesOutInOnePointFourSeconds) {
  manager->ShowNotification("Đến lượt bạn");
  ASSERT_NE(toast(), nullptr);
  EXPECT_FALSE(toast()->isGetComplete()) << "it starts at once, not at a later frame";
  EXPECT_EQ(text(), "Đến lượt bạn");
  EXPECT_EQ(y(), Notification::kHiddenY);
  struct Moment {
    double at;
    float y;
  };
  const Moment moments[] = {{0.1, 75}, {0.2, 0}, {0.7, 0}, {1.2, 0}, {1.3, 75}, {1.4, 150}};
  double now = 0;
  for (const Moment& m : moments) {
    backend.advance(m.at - now);
    now = m.at;
    EXPECT_NEAR(y(), m.y, 1e-3) << "at " << m.at << " s";
  }
  EXPECT_TRUE(toast()->isGetComplete());
  EXPECT_TRUE(toast()->node().activeSelf()) << "only its panel moves";
}

TEST_F(NotificationTest, TextsAskedForMeanwhileComeOutLastInFirstOut) {
  manager->ShowNotification("A");
  backend.advance(0.3);
  manager->ShowNotification("B");
  backend.advance(0.3);
  manager->ShowNotification("C");
  std::vector<std::string> shown{text()};
  for (int cycle = 0; cycle < 3; ++cycle) {
    backend.advance(1.4);
    if (!toast()->isGetComplete()) shown.push_back(text());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"A", "C", "B"}));
  EXPECT_TRUE(toast()->contents.empty());
}

TEST_F(NotificationTest, TheNextTextFollowsTheEndOfTheLastWithoutAGap) {
  manager->ShowNotification("A");
  manager->ShowNotification("B");
  backend.advance(1.4);
  EXPECT_EQ(text(), "B");
  EXPECT_FALSE(toast()->isGetComplete());
  backend.advance(0.1);
  EXPECT_NEAR(y(), 75, 1e-3);
  backend.advance(1.3);
  EXPECT_TRUE(toast()->isGetComplete());
}

}  // namespace

// A store whose saves fail while `full` is set, as a full disk makes them.
class FillingStore : public MemoryPrefs {
 public:
  bool full = false;

 protected:
  void save() override {
    if (full) {
      noteSaveFailed();
    } else {
      noteSaved();
      MemoryPrefs::save();
    }
  }
};

// The player hears once that the game cannot save, in the language spoken, however many saves
// fail after it; once saving works and fails again, once more.
TEST_F(NotificationTest, AStoreThatCannotSaveIsToldOnceAnOutageInTheLanguageSpoken) {
  auto owned = std::make_unique<FillingStore>();
  FillingStore& store = *owned;
  engine.setPrefs(std::move(owned));
  const struct {
    Language language;
    const char* says;
  } languages[] = {{Language::Vietnamese, "Không lưu được"}, {Language::English, "cannot be saved"}};
  for (const auto& spoken : languages) {
    SCOPED_TRACE(std::string(languageCode(spoken.language)));
    texts::setLanguage(spoken.language);
    store.full = true;
    for (int i = 0; i < 50; ++i) {
      store.setInt("highscore", i);
      backend.advance(0.1);
    }
    ASSERT_NE(toast(), nullptr);
    EXPECT_NE(text().find(spoken.says), std::string::npos) << text();
    backend.advance(3);
    EXPECT_TRUE(toast()->isGetComplete()) << "told once, not once a save";
    store.full = false;
    store.setInt("highscore", 50);
    backend.advance(3);
    EXPECT_TRUE(toast()->isGetComplete()) << "nothing to tell once it saves";
  }
  texts::setLanguage(Language::Vietnamese);
}
