// Whole matches on the program's table scene, in virtual time: the deal, the timing of every
// turn, the end display and its advert, the totals over matches, a new game, the high score,
// and a new deal that nothing of the previous one may reach.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "base/log.h"
#include "engine/time_scale.h"
#include "shell/texts.h"
#include "table/card_finish.h"
#include "table/table_autoplay.h"
#include "table_scene_fixture.h"

namespace {

// Writes down, at the end of every frame, whose turn was handed over, shown and left: each
// event in the frame it happened in.
class TurnWatch : public Behaviour {
 public:
  // Moved is the seat no longer being the one waited for, whether by a play, a pass or the end of
  // the match. Shown is the seat's panelLight going on. Ended comes when nobody is waited for
  // after somebody was.
  enum class Kind { Handed, Shown, Moved, Ended, Advert };
  struct Event {
    Kind kind;
    std::string seat;
    std::uint64_t frame;
    bool opensRound = false;  // Handed: the turn leads a round
    bool afterDeal = true;    // Handed: the deal animation was over
  };
  std::vector<Event> events;

  // Copies the matching events in the order they happened, so the copies stay valid while the
  // watch goes on recording.
  std::vector<Event> of(Kind kind) const {
    std::vector<Event> found;
    for (const Event& event : events) {
      if (event.kind == kind) found.push_back(event);
    }
    return found;
  }

 protected:
  void onCreated() override { start(watch()); }

 private:
  Sequence watch() {
    for (;;) {
      // Looking at the end of the frame sees what the frame's other code left behind, so an event
      // carries the number of the frame that caused it.
      co_await endOfFrame();
      look();
    }
  }
  // Compares the table with what the previous look remembered and records only the differences; a
  // state that lasts many frames gives one event.
  void look() {
    // Stands before the early return below, so an advert is noticed even when there is no game to
    // look at.
    const bool advertUp = scene().findActive<InterstitialScreen>() != nullptr;
    if (advertUp && !advertUp_) events.push_back({Kind::Advert, "", engine().frameCount()});
    advertUp_ = advertUp;
    TLController* controller = TLController::Find();
    TLGame* game = controller ? controller->getGame() : nullptr;
    if (game == nullptr) return;
    const std::uint64_t frame = engine().frameCount();
    // A match that is over counts as waiting for nobody, whatever waitForPlayer still holds; this
    // is what makes the end visible as a change to null.
    const TLPlayer* now = game->isPlaying ? game->waitForPlayer : nullptr;
    // One change can give two events with the same frame number: from One to Two it is Moved One,
    // then Handed Two; at the end of a match it is Moved, then Ended.
    if (now != last_) {
      if (last_ != nullptr) events.push_back({Kind::Moved, last_->name, frame});
      if (now != nullptr) {
        events.push_back(
            {Kind::Handed, now->name, frame, controller->isNewRound, controller->isDealCard});
      }
      if (now == nullptr && last_ != nullptr) events.push_back({Kind::Ended, "", frame});
      last_ = now;
    }
    // Runs after the handover above, so a turn handed over and lit in the same frame is still
    // recorded as Handed before Shown, the order in which the timing test reads them.
    for (TLPlayer* seat : game->tlPlayers()) {
      BaseHub* hub = controller->hubOf(seat);
      const bool lit = hub && hub->panelLight && hub->panelLight->activeSelf();
      if (lit && !lit_[seat->name]) events.push_back({Kind::Shown, seat->name, frame});
      // A seat not met before reads as unlit, so a light already on at the first look counts as
      // Shown.
      lit_[seat->name] = lit;
    }
  }

  const TLPlayer* last_ = nullptr;
  std::map<std::string, bool> lit_;
  bool advertUp_ = false;
};

// It watches while an advert holds the game still.
TurnWatch& placeWatch(Scene& scene) {
  Node& root = scene.createRoot("Watch");
  root.add<TimeScale>().runsWhilePaused = true;
  return root.add<TurnWatch>();
}

class TableMatchTest : public TableSceneTest {
 protected:
  TurnWatch& watch = placeWatch(engine.scene());
};

// The same scene with the autoplayer in it, which deals and plays the user's seat too, so these
// tests mostly wait and read the record.
class AutoplayMatchTest : public TableSceneTest {
 protected:
  AutoplayMatchTest() : TableSceneTest(autoplaying()) {}
  TurnWatch& watch = placeWatch(engine.scene());

  // Plays on until `count` matches have been shown to their end and their advert asked for.
  void playMatches(int count) {
    // Allows 400 virtual seconds for each match. A failure here ends only this helper, and the
    // calling test goes on to its next line.
    ASSERT_TRUE(runUntil([&] { return autoplay().matchesPlayed() >= count; }, 400.0 * count))
        << autoplay().matchesPlayed() << " matches in the time";
  }
  // Looked up anew on each call and used unchecked, so it must not be called after a test has
  // switched the autoplayer's node off.
  TableAutoplay& autoplay() { return *engine.scene().findActive<TableAutoplay>(); }
  // The column and row make up the node's name: "Total" and 2 read the label of ScoreBoard/Total2.
  std::string cell(const std::string& column, int row) {
    return node("ScoreBoard/" + column + std::to_string(row)).get<Label>()->text;
  }
};

TEST_F(TableMatchTest, TheDealFillsTheHandInHandOrderAndTheFirstTurnComesThreeSecondsAfterIt) {
  dealRigged(kPlainDeal);
  const std::uint64_t started = engine.frameCount();
  EXPECT_FALSE(node("DealPile").activeSelf()) << "the pile is hidden while a match is played";
  EXPECT_EQ(videoReward.joins, 1) << "the video reward button leaves the bar";

  // Late enough for the whole hand to have landed, yet a second before the first turn is due.
  seconds(2.0);
  EXPECT_EQ(handViewIds(), seat("One").hand);
  // One sound for each of the 13 cards of a hand, not for each of the 52 cards dealt.
  EXPECT_EQ(sound->count("DEAL"), 13);
  for (const char* name : {"Two", "Three", "Four"}) {
    EXPECT_EQ(hubOf(name).txtCard->text, "13") << name;
  }
  EXPECT_FALSE(userTurnShown());

  ASSERT_TRUE(runUntil([&] { return userTurnShown(); }));
  EXPECT_EQ(engine.frameCount() - started, 180u) << "three seconds at 60 frames a second";
  EXPECT_EQ(sound->count("TURN"), 1);
  EXPECT_FALSE(pass().node().activeSelf()) << "the first player leads and may not pass";
}

TEST_F(AutoplayMatchTest,
       EachTurnIsShownAsTheTableTimesItAndBotsThinkForOneAndAHalfToTwoAndAHalfSeconds) {
  playMatches(2);
  std::map<std::string, std::uint64_t> shownAt;
  int botMoves = 0, roundOpenings = 0, followings = 0;
  // The latest handover, which the next Shown must belong to. It points into watch.events, which
  // cannot grow here because no frame runs during the loop.
  const TurnWatch::Event* handed = nullptr;
  for (const TurnWatch::Event& event : watch.events) {
    switch (event.kind) {
      case TurnWatch::Kind::Handed:
        handed = &event;
        break;
      case TurnWatch::Kind::Shown: {
        ASSERT_NE(handed, nullptr);
        ASSERT_EQ(handed->seat, event.seat);
        const std::uint64_t waited = event.frame - handed->frame;
        // Tested before opensRound, because the first turn of a match waits for the deal whether
        // or not it is also marked as a new round.
        if (!handed->afterDeal) {
          EXPECT_EQ(waited, 180u) << "the first turn of a match";
        } else if (handed->opensRound) {
          // 60 frames are one second; a seat that follows in a running round is lit one frame
          // after the handover instead.
          EXPECT_EQ(waited, 60u) << event.seat << " opening a round at frame " << event.frame;
          ++roundOpenings;
        } else {
          EXPECT_EQ(waited, 1u) << event.seat << " at frame " << event.frame;
          ++followings;
        }
        shownAt[event.seat] = event.frame;
        break;
      }
      case TurnWatch::Kind::Moved:
        if (event.seat != "One") {
          // From the light going on to the turn leaving the seat. At 60 frames a second 1.5 s is
          // 90 frames and 2.5 s is 150, with one frame of slack at either end.
          const std::uint64_t thought = event.frame - shownAt[event.seat];
          EXPECT_GE(thought, 90u - 1) << event.seat << " at frame " << event.frame;
          EXPECT_LE(thought, 150u + 1) << event.seat << " at frame " << event.frame;
          ++botMoves;
        }
        break;
      case TurnWatch::Kind::Ended:
      case TurnWatch::Kind::Advert:
        break;
    }
  }
  // These floors keep the test from passing on a record in which hardly any turn was checked.
  EXPECT_GT(botMoves, 20);
  EXPECT_GT(roundOpenings, 2);
  EXPECT_GT(followings, 10);
}

TEST_F(AutoplayMatchTest,
       TheEndShowsLeftoversAndPointsTwoSecondsAfterTheLastPlayAndAnAdvertTwoLater) {
  autoplay().matches = 1;  // the table stays as the end left it
  playMatches(1);
  const std::vector<TurnWatch::Event> ends = watch.of(TurnWatch::Kind::Ended);
  const std::vector<TurnWatch::Event> adverts = watch.of(TurnWatch::Kind::Advert);
  ASSERT_EQ(ends.size(), 1u);
  ASSERT_EQ(adverts.size(), 1u);
  // Two waits of two seconds: 120 frames to the leftovers and points, 120 more to the advert.
  EXPECT_EQ(adverts[0].frame - ends[0].frame, 240u);
  EXPECT_TRUE(node("DealPile").activeSelf());
  for (const char* name : {"Two", "Three", "Four"}) {
    std::vector<int> shown;
    for (const Ref<Card>& card : hubOf(name).finish->cards) shown.push_back(card->cardId);
    // Compares order as well as content; the seat that went out has an empty hand and must show no
    // cards.
    EXPECT_EQ(shown, seat(name).hand) << name;
  }
  EXPECT_EQ(videoReward.leaves, 1) << "the video reward button is back between matches";
}

TEST_F(AutoplayMatchTest, TheBoardsTotalsGrowByEveryMatchsPointsAndTheHighScoreIsStored) {
  std::vector<int> totals(4, 0);
  std::vector<std::vector<std::string>> afterEach;
  // Called as each match's end is shown. It captures this test's locals by reference, so it must
  // not fire after the test body has returned.
  controller().afterMatch.add(Callback<>::unowned([&] {
    std::vector<std::string> rows;
    for (int row = 0; row < 4; ++row) {
      totals[row] += game().seat(row)->point;
      EXPECT_EQ(cell("Total", row), std::to_string(totals[row])) << "row " << row;
      const int point = game().seat(row)->point;
      // Zero also takes the plus sign and a negative number brings its own: 5 is "+5", 0 is "+0",
      // -3 is "-3".
      EXPECT_EQ(cell("Point", row), (point >= 0 ? "+" : "") + std::to_string(point));
      rows.push_back(cell("Total", row));
    }
    afterEach.push_back(rows);
  }));
  playMatches(3);
  ASSERT_EQ(afterEach.size(), 3u);
  EXPECT_NE(afterEach[0], afterEach[2]) << "three matches move the totals";
  EXPECT_EQ(cell("Nick", 0), "You");
  EXPECT_EQ(cell("Nick", 3), "Player 3");
  // The fallback of -1 makes a score that was never stored fail the comparison.
  EXPECT_EQ(engine.prefs().getInt("highscore", -1), 3);
}

TEST_F(AutoplayMatchTest, ANewGameZeroesTheBoardAndTheNextMatchIsUnderTheThreeOfSpadesRule) {
  autoplay().matches = 1;  // no further deal of its own
  playMatches(1);
  backend.clearQuit();
  seconds(3.1);  // the match's advert may be closed now
  ASSERT_NE(advert(), nullptr);
  advert()->close();
  EXPECT_TRUE(controller().isResume);
  controller().OnNewGame();
  frames(1);
  for (int row = 0; row < 4; ++row) {
    EXPECT_EQ(cell("Total", row), "0");
    EXPECT_EQ(cell("Point", row), "+0");
  }
  EXPECT_FALSE(controller().isResume);
  EXPECT_TRUE(node("DealPile").activeSelf());
  // 300 frames are five seconds, past the 240 after which a finished match shows its advert, so
  // one wrongly due from the new game would be up by now.
  frames(300);
  EXPECT_EQ(watch.of(TurnWatch::Kind::Advert).size(), 1u) << "the new game's own end shows none";

  // The holder of the 3 of spades leads, and only a play holding it is offered.
  autoplay().node().setActive(false);
  dealRigged(kPlainDeal);
  ASSERT_TRUE(runUntil([&] { return userTurnShown(); }));
  // Three fours are a set but lack the 3 of spades that One holds; the Play button and the game's
  // own rule must both refuse them.
  tapAll(hand("4♠ 4♣ 4♥"));
  EXPECT_FALSE(play().interactable());
  EXPECT_FALSE(game().acceptsPlay(seat("One"), hand("4♠ 4♣ 4♥")));
}

TEST_F(AutoplayMatchTest, ANewDealRightAfterAMatchEndsIsNotTouchedByThatMatchsEndDisplay) {
  autoplay().matches = 1;
  ASSERT_TRUE(runUntil([&] { return !watch.of(TurnWatch::Kind::Ended).empty(); }));
  backend.clearQuit();
  seconds(1.0);  // inside the end display's first wait
  controller().OnStartGame();
  // Now five seconds after the old match ended, beyond both the two-second and the four-second
  // step of its end display.
  seconds(4.0);
  EXPECT_TRUE(watch.of(TurnWatch::Kind::Advert).empty());
  EXPECT_FALSE(node("DealPile").activeSelf());
  for (const char* name : {"Two", "Three", "Four"}) {
    EXPECT_TRUE(hubOf(name).finish->cards.empty()) << name;
  }
  EXPECT_EQ(handViewIds(), seat("One").hand);
}

TEST_F(AutoplayMatchTest, AUserTurnThatComesUnderAScreenIsPlayedOnceTheScreenCloses) {
  std::vector<CardList> hands;
  for (const std::string& text : kPlainDeal) hands.push_back(hand(text));
  // The autoplayer makes the deal itself, so the rigged draws are queued before any frame runs
  // instead of going through dealRigged.
  for (int draw : riggedDeal(hands)) random.push(draw);  // One holds the 3♠ and leads
  ASSERT_TRUE(runUntil([&] { return userTurnShown(); }));
  dialogs().OnShowDialog(DialogPath::Start, true);  // as the back button's yes opens it
  seconds(6.0);                                     // longer than any thinking and looking
  EXPECT_TRUE(game().moveHistory().empty()) << "nothing is pressed under the screen";
  EXPECT_EQ(game().waitForPlayer, &seat("One"));

  startScreen()->OnCloseDialog();
  EXPECT_TRUE(runUntil([&] { return !game().moveHistory().empty(); }, 5));
}

TEST_F(TableMatchTest, AnInstantWinEndsTheMatchAtTheDealAndIsAnnouncedWithTheSeatAndItsKind) {
  // Seat Two holds pairs of 5, 6, 8, 10, J and Q with a single 2, which is the six pairs
  // announced; on the board and in the message this seat is "Player 1".
  dealRigged({"3♠ 3♣ 4♠ 4♣ 4♥ 6♠ 7♣ J♣ Q♠ K♣ K♦ A♣ 2♣", "5♦ 5♥ 6♦ 6♥ 8♠ 8♣ 10♣ 10♠ J♦ J♥ Q♥ Q♦ 2♥",
              "3♥ 4♦ 5♠ 5♣ 7♦ 8♥ 9♥ K♠ K♥ A♠ A♦ A♥ 2♦",
              "3♦ 6♣ 7♠ 7♥ 8♦ 9♠ 9♣ 9♦ 10♦ 10♥ J♠ Q♣ 2♠"});
  EXPECT_FALSE(game().isPlaying);
  // Just past the two-second wait of the end display.
  seconds(2.1);
  ASSERT_TRUE(dialogs().notification);
  EXPECT_EQ(dialogs().notification->content, "Player 1 tới trắng: Sáu đôi");
  EXPECT_GT(seat("Two").point, 0);
  // Nothing was played, so all 13 cards are left over.
  EXPECT_EQ(hubOf("Three").finish->cards.size(), 13u);
  EXPECT_EQ(handViewIds(), seat("One").hand) << "the deal still fills the user's hand";
}

TEST_F(TableMatchTest, AnInstantWinIsAnnouncedInTheLanguageSpokenWhenItIsShown) {
  dealRigged({"3♠ 3♣ 4♠ 4♣ 4♥ 6♠ 7♣ J♣ Q♠ K♣ K♦ A♣ 2♣", "5♦ 5♥ 6♦ 6♥ 8♠ 8♣ 10♣ 10♠ J♦ J♥ Q♥ Q♦ 2♥",
              "3♥ 4♦ 5♠ 5♣ 7♦ 8♥ 9♥ K♠ K♥ A♠ A♦ A♥ 2♦",
              "3♦ 6♣ 7♠ 7♥ 8♦ 9♠ 9♣ 9♦ 10♦ 10♥ J♠ Q♣ 2♠"});
  seconds(1);
  // One second in, and 1.1 more make 2.1: the switch falls inside the two-second wait, so a text
  // composed at the deal would still be Vietnamese.
  texts::setLanguage(Language::English);  // from the settings, while the end display waits
  seconds(1.1);
  ASSERT_TRUE(dialogs().notification);
  EXPECT_EQ(dialogs().notification->content, "Player 1 wins instantly: Six pairs");
  // The language is shared by the whole process, and other tests expect Vietnamese texts.
  texts::setLanguage(Language::Vietnamese);
}

TEST_F(TableMatchTest, ARedealDuringTheDealGivesTheNewHandOnlyInOrder) {
  dealRigged(kPlainDeal);
  seconds(0.8);  // some of the first deal's cards are still in the air
  const int dealtBefore = sound->count("DEAL");
  EXPECT_GT(dealtBefore, 0);
  EXPECT_LT(dealtBefore, 13);
  controller().OnStartGame();
  seconds(2.5);
  EXPECT_EQ(handViewIds(), seat("One").hand);
  // Exactly one new hand's worth of sounds: a card of the first deal still landing after the
  // redeal would make it more than 13.
  EXPECT_EQ(sound->count("DEAL") - dealtBefore, 13);
}

// Frames longer than a step of the deal: the fastest table the command line allows, and a slow
// machine's frames at the normal pace. The deal keeps to the table's clock, not to the frames.
struct DealPace {
  const char* name;
  // Speed is how fast the table's clock runs; frameSeconds is how long each frame lasts before
  // that speed is applied.
  float speed;
  float frameSeconds;
};

class DealPaceTest : public TableSceneTest, public testing::WithParamInterface<DealPace> {
 protected:
  DealPaceTest() : TableSceneTest(paced(GetParam().speed)) {
    backend.frameDuration = GetParam().frameSeconds;
  }
  // Static because it is called to build the argument of the base constructor, before the fixture
  // exists.
  static TableSceneOptions paced(float speed) {
    TableSceneOptions options;
    options.speed = speed;
    return options;
  }
};

TEST_P(DealPaceTest, EveryHandIsShownWholeWhenTheFirstTurnIs) {
  dealRigged(kPlainDeal);  // the user holds the 3 of spades and moves first
  ASSERT_TRUE(runUntil([&] { return userTurnShown(); }, 10));
  EXPECT_EQ(handViewIds(), seat("One").hand);
  EXPECT_EQ(sound->count("DEAL"), 13);
  for (const char* name : {"Two", "Three", "Four"}) {
    EXPECT_EQ(hubOf(name).txtCard->text, "13") << name;
  }
  // The flag means the deal is over, so the first turn has not overtaken it.
  EXPECT_TRUE(controller().isDealCard);
}

// At speed 50 a frame of 1/60 s covers about 0.83 s of the table's time, so several cards fall due
// within one frame; the slow machine covers 0.1 s.
INSTANTIATE_TEST_SUITE_P(FramesLongerThanAStep, DealPaceTest,
                         testing::Values(DealPace{"Speed50", 50, 1 / 60.0f},
                                         DealPace{"SlowFrames", 1, 0.1f}),
                         [](const testing::TestParamInfo<DealPace>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
