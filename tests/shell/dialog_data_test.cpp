// What a dialog is given by its opener and what it reads: typed values, fallbacks, handles.
#include "shell/dialog_data.h"

#include <gtest/gtest.h>

#include <string>

#include "base/log.h"
#include "shell_fixture.h"

namespace {

using DialogDataTest = ShellTest;

// The first case must show true, because false is also the fallback and would not prove that the
// value arrived.
TEST_F(DialogDataTest, ADialogReadsItsValueOrFallsBackWithAnErrorNamingWhatWasWrong) {
  struct Case {
    const char* what;
    DialogData given;
    bool resume;         // what the start-like dialog shows
    const char* logged;  // the error, or nothing
  };
  // Types must match exactly: the int 1 is not converted to true, and a string literal is held as
  // a std::string, which is the name the error gives.
  const Case cases[] = {
      {"its own type", DialogData(true), true, nullptr},
      {"nothing", DialogData(), false, "was opened without its data (a bool); it shows false"},
      {"another type", DialogData(1), false,
       "was given a int where it reads a bool; it shows false"},
      {"a string", DialogData("yes"), false,
       "was given a std::string where it reads a bool; it shows false"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new capture for each case, so the line counts below cover one opening only.
    logging::Capture log;
    // By path, as the table opens the start screen: checked when the dialog reads.
    auto* start = dynamic_cast<ResumeDialog*>(manager->OnShowDialog("GUI/Start", c.given));
    ASSERT_NE(start, nullptr) << "a wrong value never keeps the dialog shut";
    EXPECT_EQ(start->resume, c.resume);
    if (c.logged == nullptr) {
      EXPECT_TRUE(log.lines().empty());
    } else {
      ASSERT_EQ(log.lines().size(), 1u);
      EXPECT_EQ(log.lines()[0].level, logging::Level::Error);
      EXPECT_NE(log.lines()[0].text.find("The dialog \"Start\" " + std::string(c.logged)),
                std::string::npos)
          << log.lines()[0].text;
    }
  }
}

TEST_F(DialogDataTest, TheDailyDialogShowsDayOneWithoutAnIntAndTheSettingsLogNothing) {
  logging::Capture log;
  EXPECT_EQ(manager->OnShowDialog<DayDialog>("GUI/DailyReward", 3)->day, 3);
  // The value 3 would fit an int, but a long is still another type, so the dialog falls back to
  // day 1.
  EXPECT_EQ(manager->OnShowDialog<DayDialog>("GUI/DailyReward", DialogData(3L))->day, 1);
  EXPECT_EQ(log.count("was given a long where it reads a int; it shows 1"), 1);
  // Drops the line just counted; otherwise the check that the settings log nothing would fail.
  log.clear();
  manager->OnShowDialog("GUI/Setting");
  manager->OnShowDialog("GUI/Setting", 42);  // kept, never read
  EXPECT_TRUE(log.lines().empty());
  // The manager keeps the opened dialog under its path, and the unread 42 is still there with its
  // type.
  EXPECT_EQ(*manager->tempDialog.at("GUI/Setting")->data.get<int>(), 42);
}

TEST_F(DialogDataTest, AScreenObjectGivenAsDataIsKeptAsAHandleThatGoesNullWithIt) {
  Node& seat = table->addChild("Seat");
  Listener& hub = seat.add<Listener>();
  const DialogData data(&hub);
  EXPECT_EQ(data.get<Listener*>(), &hub);
  EXPECT_EQ(data.get<const Listener*>(), &hub);
  EXPECT_FALSE(data.get<int>());
  EXPECT_EQ(data.typeName(), "Listener*");
  const DialogData node(&seat);
  seat.destroy();
  // The handles are checked after a frame has run, so the destruction has taken effect. From here
  // the references seat and hub must not be used; only the handles may be asked.
  backend.frames(1);
  EXPECT_TRUE(data.namesObjectGone());
  EXPECT_EQ(data.get<Listener*>(), nullptr);
  EXPECT_EQ(node.get<Node*>(), nullptr);
}

// A dialog that reads a screen object from its opener.
class SeatDialog : public DialogWith<Listener*> {
 public:
  // The nullptr is the fallback, read when no usable object was given.
  SeatDialog() : DialogWith(nullptr) {}
  Listener* seat = nullptr;
  void OnShow(DialogData shown) override {
    // The base takes the data first, since shownData() reads what it stored; shown is moved from
    // and must not be read afterwards.
    DialogWith::OnShow(std::move(shown));
    seat = shownData();
  }
};

TEST_F(DialogDataTest, ADialogWhoseObjectWentWhileItWasKeptReadsNothingWithAWarning) {
  engine.prefabs().add("GUI/Seat", dialogAsset<SeatDialog>());
  Listener& hub = table->addChild("Seat").add<Listener>();
  DialogData kept(&hub);
  // The object goes after the data was made but before the dialog opens, so the data still has the
  // right type but names nothing.
  hub.node().destroy();
  backend.frames(1);
  logging::Capture log;
  SeatDialog* dialog = manager->OnShowDialog<SeatDialog>("GUI/Seat", kept);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->seat, nullptr);
  ASSERT_EQ(log.lines().size(), 1u);
  // A warning, where a missing value or a wrong type logs an error: the opener gave the right kind
  // of data, and the dialog still opens.
  EXPECT_EQ(log.lines()[0].level, logging::Level::Warning);
  EXPECT_EQ(log.count("was given a screen object that is gone"), 1);
}

}  // namespace
