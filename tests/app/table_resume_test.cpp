// A restart in the middle of a series, on the program's table scene: the table saved by one run
// is offered by the next and, resumed, drawn as it stood and played on; a save that cannot be
// read is offered by nobody, and a new game discards it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/log.h"
#include "profile/user_settings.h"
#include "table/base_info.h"
#include "table/card_finish.h"
#include "table/card_on_table.h"
#include "table/match_result.h"
#include "table/match_store.h"
#include "table/table_autoplay.h"
#include "table_scene_fixture.h"

namespace {

// One run of the table, as a program run is: made, played, and gone before the next.
class TableRun : public TableSceneTest {
 public:
  explicit TableRun(TableSceneOptions options = {}) : TableSceneTest(options) {}
  void TestBody() override {}

  using TableSceneTest::backend;
  using TableSceneTest::controller;
  using TableSceneTest::deal;
  using TableSceneTest::engine;
  using TableSceneTest::frames;
  using TableSceneTest::game;
  using TableSceneTest::node;
  using TableSceneTest::runUntil;
  using TableSceneTest::seconds;
  using TableSceneTest::sound;
  using TableSceneTest::startScreen;
  using TableSceneTest::userTurnShown;

  std::string savedText() { return engine.prefs().getString(MatchStore::KEY_MATCH); }
  std::size_t movesPlayed() {
    const TLGame* played = controller().getGame();
    return played ? played->moveHistory().size() : 0;
  }
  // "Chơi tiếp" as the start screen does it: the table restores, the screen closes.
  void resume() {
    controller().OnResumeGame();
    if (StartScreenProbe* start = startScreen()) start->OnCloseDialog();
  }

  // Everything the table shows of a match, as text: the hand view in its order, each seat's
  // count and marks, each group on the table with its height, the board and the deal pile.
  std::vector<std::string> picture() {
    std::vector<std::string> lines;
    std::string hand = "hand";
    for (int id : handViewIds()) hand += " " + std::to_string(id);
    lines.push_back(hand);
    for (TLPlayer* seat : game().tlPlayers()) {
      BaseHub& hub = *controller().hubOf(seat);
      std::string line = seat->name + " shows " + std::to_string(hub.shownCardCount());
      if (hub.info->panelPassTurn && hub.info->panelPassTurn->activeSelf()) line += ", passed";
      if (hub.info->panelDead && hub.info->panelDead->activeSelf()) line += ", caught";
      if (hub.imgRank && hub.imgRank->node().activeSelf()) line += ", badge";
      if (hub.panelLight && hub.panelLight->activeSelf()) line += ", lit";
      if (hub.finish) line += ", leftovers " + std::to_string(hub.finish->cards.size());
      lines.push_back(line);
    }
    for (const Ref<CardGroup>& group : TLController::Find()->tableCards->groups) {
      if (!group || group->node().destroyRequested()) continue;
      std::string line = "group at " + std::to_string(group->node().localPosition.y) + ":";
      for (const auto& [id, card] : group->cards) {
        // A card the user played still shows the raise of the selection that played it.
        const bool raised = card && card->imgCard && card->imgCard->node().localPosition.y > 0;
        line += " " + std::to_string(id) + (raised ? " raised" : "");
      }
      lines.push_back(line);
    }
    for (int row = 0; row < 4; ++row) {
      lines.push_back("board " + text("ScoreBoard/Nick", row) + " " +
                      text("ScoreBoard/Total", row) + " " + text("ScoreBoard/Point", row));
    }
    lines.push_back(node("DealPile").activeSelf() ? "pile shown" : "pile hidden");
    lines.push_back(userTurnShown() ? "Play and Pass shown" : "no controls");
    return lines;
  }

 private:
  std::string text(const std::string& path, int row) {
    return node(path + std::to_string(row)).get<Label>()->text;
  }
};

TableSceneOptions autoplayed() {
  TableSceneOptions options;
  options.autoplay = true;
  return options;
}

// How many plays the current round has put on the table.
int roundPlays(const TLGame& game) {
  int plays = 0;
  for (std::size_t i = game.roundStart(); i < game.moveHistory().size(); ++i)
    plays += game.moveHistory()[i].isPass() ? 0 : 1;
  return plays;
}

TEST(TableResume, ARestartedTableDrawsTheSavedMatchAsItStoodAndPlaysOnFromIt) {
  std::string saved;
  std::vector<std::string> before;
  std::size_t movesBefore = 0;
  {
    TableRun played(autoplayed());
    // Well into a match: a round with two plays or more on the table and a seat that passed.
    ASSERT_TRUE(played.runUntil([&] {
      TLController* controller = TLController::Find();
      TLGame* game = controller ? controller->getGame() : nullptr;
      if (game == nullptr || !game->isPlaying || game->moveHistory().size() < 8) return false;
      bool anyPassed = false;
      for (const auto& seat : game->players) anyPassed |= static_cast<TLPlayer&>(*seat).isBanneds;
      return roundPlays(*game) >= 2 && anyPassed;
    }));
    played.seconds(0.6);  // the last flight has landed; nobody moves this soon
    saved = played.savedText();
    before = played.picture();
    movesBefore = played.game().moveHistory().size();
    ASSERT_EQ(readMatchSave(saved).save->match.history.size(), movesBefore);
  }

  TableRun restarted;
  restarted.engine.prefs().setString(MatchStore::KEY_MATCH, saved);
  restarted.frames(2);
  ASSERT_NE(restarted.startScreen(), nullptr) << "the table opens on the start screen";
  EXPECT_EQ(restarted.startScreen()->openings, std::vector<bool>{true}) << "with \"Chơi tiếp\"";
  ASSERT_TRUE(restarted.controller().hasSavedMatch());
  EXPECT_FALSE(restarted.game().isPlaying) << "nothing is played before the player chooses";

  restarted.resume();
  restarted.frames(2);
  EXPECT_EQ(restarted.picture(), before);
  EXPECT_EQ(restarted.sound->count("DEAL"), 0) << "no deal replayed";
  for (TLPlayer* seat : restarted.game().tlPlayers())
    EXPECT_EQ(restarted.controller().hubOf(seat)->flightsInTheAir(), 0u);

  // The turn runs again: a bot thinks and moves, or the player has Play and Pass.
  const TLPlayer& toMove = *restarted.game().waitForPlayer;
  if (toMove.isBots) {
    restarted.seconds(1.4);
    EXPECT_EQ(restarted.game().moveHistory().size(), movesBefore) << "a bot thinks 1.5 s at least";
    restarted.seconds(1.2);
    EXPECT_EQ(restarted.game().moveHistory().size(), movesBefore + 1);
    EXPECT_EQ(readMatchSave(restarted.savedText()).save->match.history.size(), movesBefore + 1)
        << "the move is saved in its turn";
  } else {
    EXPECT_TRUE(restarted.userTurnShown());
  }
}

TEST(TableResume, BetweenTwoMatchesTheBoardAndTheLeftoversComeBackAndTheWinnerLeadsTheNext) {
  std::string saved;
  // Saved by the settlement, while the end display still waits to show this match's points.
  std::string savedAtTheSettlement;
  std::vector<std::string> before;
  std::string winner;
  {
    TableRun played(autoplayed());
    played.engine.scene().findActive<TableAutoplay>()->matches = 1;  // the table stays as it ends
    ASSERT_TRUE(played.runUntil([&] { return played.movesPlayed() > 0; }));
    ASSERT_TRUE(played.runUntil([&] { return !played.game().isPlaying; }, 400));
    savedAtTheSettlement = played.savedText();
    ASSERT_TRUE(played.runUntil(
        [&] { return played.engine.scene().findActive<TableAutoplay>()->matchesPlayed() >= 1; },
        400));
    saved = played.savedText();
    before = played.picture();
    winner = played.game().ranks.front()->name;
  }
  for (const std::string& text : {saved, savedAtTheSettlement}) {
    SCOPED_TRACE(text == saved ? "saved by the end display" : "saved at the settlement");
    TableRun restarted;
    restarted.engine.prefs().setString(MatchStore::KEY_MATCH, text);
    restarted.frames(2);
    restarted.resume();
    restarted.frames(2);
    EXPECT_EQ(restarted.picture(), before);

    restarted.backend.click(restarted.deal().node());
    ASSERT_TRUE(restarted.game().isPlaying);
    EXPECT_EQ(restarted.game().waitForPlayer->name, winner);
  }
}

TEST(TableResume, TheEndDisplaySavesTheBoardItShows) {
  TableRun played(autoplayed());
  TableAutoplay& autoplay = *played.engine.scene().findActive<TableAutoplay>();
  autoplay.matches = 1;  // the table stays as it ends
  ASSERT_TRUE(played.runUntil([&] { return played.movesPlayed() > 0; }));
  ASSERT_TRUE(played.runUntil([&] { return !played.game().isPlaying; }, 400));
  const std::vector<int> boardAtTheSettlement = readMatchSave(played.savedText()).save->boardPoints;
  ASSERT_TRUE(played.runUntil([&] { return autoplay.matchesPlayed() >= 1; }, 400));

  std::vector<int> points;
  for (const auto& seat : played.game().players) points.push_back(seat->point);
  ASSERT_NE(boardAtTheSettlement, points) << "the settlement's save has the board as it was";
  const MatchSaveReading reading = readMatchSave(played.savedText());
  ASSERT_TRUE(reading.save) << reading.problem;
  EXPECT_EQ(reading.save->boardPoints, points) << "the store holds the board the player sees";
  EXPECT_EQ(reading.save->boardPoints, played.engine.scene().findActive<TLScene>()->shownPoints());
}

// The first match result the table tells, in a run that may resume a saved match.
struct SettledResults {
  std::vector<MatchResult> results;
  explicit SettledResults(TLController& controller) {
    controller.matchSettled.add(Callback<const MatchResult&>::unowned(
        [this](const MatchResult& result) { results.push_back(result); }));
  }
};

std::string describe(const MatchResult& result) {
  std::string text;
  for (const MatchResult::Seat& seat : result.seats)
    text += seat.name + " rank " + std::to_string(seat.rank) + " point " +
            std::to_string(seat.point) + "; ";
  for (const MatchResult::PigKill& kill : result.pigKills)
    text += kill.killer + " kills " + kill.victim + " for " + std::to_string(kill.point) + "; ";
  return text;
}

TEST(TableResume, AMatchResumedAfterAPigKillSettlesWithTheResultOfTheUninterruptedOne) {
  std::string saved;
  MatchResult uninterrupted;
  {
    TableRun played(autoplayed());
    played.frames(1);
    SettledResults settled(played.controller());
    // In play, with a pig kill paid in this match: the save must carry it into the result.
    std::size_t movesSeen = 0;
    ASSERT_TRUE(played.runUntil(
        [&] {
          const TLGame* game = played.controller().getGame();
          if (game == nullptr || !game->isPlaying || played.movesPlayed() == movesSeen)
            return false;
          movesSeen = played.movesPlayed();
          const MatchSaveReading reading = readMatchSave(played.savedText());
          return reading.save && !reading.save->pigKills.empty();
        },
        2000));
    saved = played.savedText();
    const std::size_t before = settled.results.size();
    ASSERT_TRUE(played.runUntil([&] { return settled.results.size() > before; }, 400));
    uninterrupted = settled.results[before];
  }
  TableRun restarted(autoplayed());  // the autoplayer resumes the saved match at once
  restarted.engine.prefs().setString(MatchStore::KEY_MATCH, saved);
  restarted.frames(1);
  SettledResults settled(restarted.controller());
  ASSERT_TRUE(restarted.runUntil([&] { return !settled.results.empty(); }, 400));
  EXPECT_FALSE(settled.results.front().pigKills.empty());
  EXPECT_EQ(describe(settled.results.front()), describe(uninterrupted));
  EXPECT_EQ(settled.results.front(), uninterrupted);
}

TEST(TableResume, AMatchResumedWhenTheSettingsAskForStrongBotsIsPlayedOnByThem) {
  std::string saved;
  {
    TableRun played(autoplayed());
    ASSERT_TRUE(played.runUntil([&] {
      TLController* controller = TLController::Find();
      TLGame* game = controller ? controller->getGame() : nullptr;
      return game != nullptr && game->isPlaying && game->moveHistory().size() >= 4 &&
             game->waitForPlayer != nullptr && game->waitForPlayer->isBots;
    }));
    saved = played.savedText();
    EXPECT_EQ(played.controller().difficulty(), Difficulty::Normal);
  }
  TableRun restarted;
  restarted.engine.prefs().setString(MatchStore::KEY_MATCH, saved);
  UserSettings& settings = restarted.engine.scene().createRoot("UserSettings").add<UserSettings>();
  settings.setDifficulty(Difficulty::Hard);
  restarted.controller().strongBotOptions.playouts = 50;
  restarted.frames(2);
  restarted.resume();
  EXPECT_EQ(restarted.controller().difficulty(), Difficulty::Hard);
  ASSERT_TRUE(restarted.runUntil([&] { return restarted.controller().strongSearchPending(); }, 200))
      << "the bot to move searches as a strong bot";
}

TEST(TableResume, ASaveThatCannotBeReadIsOfferedByNobodyAndKeptAside) {
  TableRun restarted;
  restarted.engine.prefs().setString(MatchStore::KEY_MATCH, "{\"version\":1,\"match\":");
  logging::Capture log;
  restarted.frames(2);
  EXPECT_EQ(restarted.startScreen(), nullptr);
  EXPECT_FALSE(restarted.controller().hasSavedMatch());
  EXPECT_FALSE(restarted.controller().isResume);
  EXPECT_TRUE(log.contains("The saved match \"KEY_MATCH\" cannot be resumed (not JSON)"));
}

TEST(TableResume, ANewGameDiscardsTheSaveAndResumingThenChangesNothing) {
  std::string saved;
  {
    TableRun played(autoplayed());
    ASSERT_TRUE(played.runUntil([&] { return played.movesPlayed() >= 3; }));
    saved = played.savedText();
  }
  TableRun restarted;
  restarted.engine.prefs().setString(MatchStore::KEY_MATCH, saved);
  restarted.frames(2);
  ASSERT_TRUE(restarted.controller().hasSavedMatch());
  restarted.controller().OnNewGame();
  EXPECT_FALSE(restarted.engine.prefs().hasKey(MatchStore::KEY_MATCH));
  EXPECT_FALSE(restarted.controller().hasSavedMatch());
  restarted.controller().OnResumeGame();
  EXPECT_FALSE(restarted.game().isPlaying);
  EXPECT_TRUE(restarted.node("DealPile").activeSelf());
}

}  // namespace
