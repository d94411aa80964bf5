// The player's statistics on screen: how each figure reads, and the dialog the start screen's leaderboard button opens, with its reset.
#include "home/stats_dialog.h"

#include <gtest/gtest.h>

#include <string>

#include "home_fixture.h"
#include "profile/user_stats.h"
#include "shell/texts.h"

namespace {

TEST(StatsFigures, ReadAsCountsAWholePercentageASignedAverageAndTheShortBalance) {
  using Figure = StatsDialog::Figure;
  // No matches played means nothing to divide by, so share and average read as a dash and not as
  // 0.
  const StatsModel none{.highestBalance = 5'000'000};
  const StatsModel some{.matchesPlayed = 8,
                        .firstPlaces = 3,
                        .totalPoints = -21,
                        .currentRun = 1,
                        .bestRun = 2,
                        .instantWins = 1,
                        .pigKillsMade = 4,
                        .pigKillsSuffered = 5,
                        .highestBalance = 12'500'000};
  // Worked figures: 3 of 8 is 37.5, shown as 38%; 2 of 3 is 66.7, shown as 67%; 13 points in 4
  // matches is 3.25, shown as +3.3. -1 point in 30 matches is about -0.03, which rounds to zero
  // and must lose its sign.
  const struct {
    StatsModel stats;
    Figure figure;
    const char* shown;
  } cases[] = {
      {none, Figure::MatchesPlayed, "0"},
      {none, Figure::FirstPlaceShare, "—"},
      {none, Figure::AveragePoints, "—"},
      {none, Figure::HighestBalance, "5M"},
      {some, Figure::MatchesPlayed, "8"},
      {some, Figure::FirstPlaces, "3"},
      {some, Figure::FirstPlaceShare, "38%"},  // 37.5, rounded half up
      {{.matchesPlayed = 3, .firstPlaces = 2}, Figure::FirstPlaceShare, "67%"},
      {{.matchesPlayed = 1, .firstPlaces = 1, .bestRun = 1}, Figure::FirstPlaceShare, "100%"},
      {some, Figure::AveragePoints, "-2.6"},  // -2.625
      {{.matchesPlayed = 4, .totalPoints = 13}, Figure::AveragePoints, "+3.3"},
      {{.matchesPlayed = 30, .totalPoints = -1}, Figure::AveragePoints, "0.0"},  // not "-0.0"
      {some, Figure::BestRun, "2"},
      {some, Figure::InstantWins, "1"},
      {some, Figure::PigKillsMade, "4"},
      {some, Figure::PigKillsSuffered, "5"},
      {some, Figure::HighestBalance, "12.5M"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(StatsDialog::figureText(c.stats, c.figure), c.shown);
  }
  EXPECT_EQ(StatsDialog::rows().size(), 9u) << "every figure has its row";
}

// The start screen's tests' scene with the statistics beside the profile and a small asset of
// the dialog: a value label a row, the reset button.
class StatsDialogTest : public HomeTest {
 protected:
  StatsDialogTest() {
    engine.prefabs().add("GUI/Statistics", [](Node& root) {
      root.rect.fillParent();
      StatsDialog& dialog = root.add<StatsDialog>();
      // Labels are added in row order, one for each row. The dialog finds them by position, so
      // their number and order must follow rows().
      for (std::size_t i = 0; i < StatsDialog::rows().size(); ++i) {
        dialog.values.emplace_back(&addLabel(root, "Value" + std::to_string(i), "", {}));
      }
      dialog.btReset = &addButton(root, "Reset", {.at = {-150, -250}, .size = {200, 60}},
                                  {.onClick = Callback<>(dialog, &StatsDialog::OnClickReset)});
    });
    // Marks today's reward as taken before the start screen opens. It adds no money: the highest
    // balance checked below is still 5M.
    launchProfile().RewardDaily();  // no daily offer over the dialog
    stats = &engine.scene().createRoot("UserStats").add<UserStats>();
  }

  // Opens it as the leaderboard button does.
  StatsDialog& open() {
    openStart().OnClickLeaderboard();
    StatsDialog* dialog = openDialog<StatsDialog>();
    EXPECT_NE(dialog, nullptr);
    return *dialog;
  }
  // Uses the figure's numeric value as the label's index, which holds only while the enum and the
  // rows keep the same order.
  std::string shown(const StatsDialog& dialog, StatsDialog::Figure figure) {
    return dialog.values[static_cast<std::size_t>(figure)]->text;
  }

  UserStats* stats = nullptr;
};

TEST_F(StatsDialogTest, TheLeaderboardOpensTheFiguresAsTheyStandAndTheyFollowAMatchUnderneath) {
  stats->recordMatch({.firstPlace = true, .points = 3});
  StatsDialog& dialog = open();
  for (const StatsDialog::Row& row : StatsDialog::rows()) {
    // The wording is checked by the table test above, so this only has to show that each figure
    // reaches its own label.
    EXPECT_EQ(shown(dialog, row.figure), StatsDialog::figureText(stats->stats(), row.figure));
  }
  EXPECT_EQ(shown(dialog, StatsDialog::Figure::MatchesPlayed), "1");
  EXPECT_EQ(shown(dialog, StatsDialog::Figure::HighestBalance), "5M");

  // Recorded with the dialog left open, so the labels must change without a reopening. One first
  // place in two matches gives 50%.
  stats->recordMatch({.points = -10, .pigKillsSuffered = 1});  // the table plays on under it
  EXPECT_EQ(shown(dialog, StatsDialog::Figure::MatchesPlayed), "2");
  EXPECT_EQ(shown(dialog, StatsDialog::Figure::FirstPlaceShare), "50%");
  EXPECT_EQ(shown(dialog, StatsDialog::Figure::PigKillsSuffered), "1");

  backend.pressKey(Key::Escape);
  EXPECT_FALSE(isOpen(dialog));
  // The third match is counted while the dialog is closed: its label stays at 2 and moves to 3 on
  // the next opening, on the same instance.
  stats->recordMatch({});
  EXPECT_EQ(shown(dialog, StatsDialog::Figure::MatchesPlayed), "2") << "closed: it stops following";
  EXPECT_EQ(&open(), &dialog);
  EXPECT_EQ(shown(dialog, StatsDialog::Figure::MatchesPlayed), "3") << "and catches up when opened";
}

TEST_F(StatsDialogTest, ResetAsksFirstNoKeepsEverythingAndYesEmptiesAndSavesThem) {
  stats->recordMatch({.firstPlace = true, .points = 3, .pigKillsMade = 1});
  const std::string before = store->getString(UserStats::KEY_STATS);
  StatsDialog& dialog = open();
  // One match is on record, so there is something to reset. Fatal, as the clicks below would prove
  // nothing on a disabled button.
  ASSERT_TRUE(dialog.btReset->interactable());

  backend.click(dialog.btReset->node());
  ASSERT_NE(box(), nullptr);
  EXPECT_EQ(box()->type, MESSAGETYPE::YES_NO);
  EXPECT_EQ(box()->content, texts::get(TextKey::StatsResetQuestion));
  backend.advance(MessageBox::kPopSeconds);
  click("Left");  // "Không"
  // Compares the stored text itself, so answering no must leave the saved statistics exactly as
  // they were.
  EXPECT_EQ(store->getString(UserStats::KEY_STATS), before);
  EXPECT_EQ(stats->stats().matchesPlayed, 1);

  // Gives the answered box its pop time as well before the reset button underneath is clicked
  // again.
  backend.advance(MessageBox::kPopSeconds);
  backend.click(dialog.btReset->node());
  backend.advance(MessageBox::kPopSeconds);
  click("Right");  // "Có"
  // Empty does not mean all zeros: the highest balance reads 5M, the amount the player still
  // holds, while the other figures return to their defaults.
  const StatsModel empty{.highestBalance = 5'000'000};
  EXPECT_EQ(stats->stats(), empty);
  EXPECT_EQ(store->getString(UserStats::KEY_STATS), toJson(empty));
  // The dialog was never closed, so the reset must reach the labels at once. With no matches left
  // the average turns back into a dash.
  EXPECT_EQ(shown(dialog, StatsDialog::Figure::MatchesPlayed), "0");
  EXPECT_EQ(shown(dialog, StatsDialog::Figure::AveragePoints), "—");
  EXPECT_FALSE(dialog.btReset->interactable()) << "nothing left to reset";
  EXPECT_TRUE(isOpen(dialog));
}

}  // namespace
