// What the player's settings and the hint do on the program's table scene: the hint's plays and
// its "nothing to play", the hand's orders and a re-sort that keeps the selection, the order
// kept across a restart, the fast pace, the four-colour faces, the difficulty from the next
// deal, and a strong bot's search that a new game leaves unanswered.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "bot/strong_bot.h"
#include "profile/user_settings.h"
#include "table/card_on_table.h"
#include "table/hand_hint.h"
#include "table/hand_order.h"
#include "table/table_settings.h"
#include "table_scene_fixture.h"

namespace {

// "Four" holds the 3♠ and leads the flush 3♠ 4♦ 5♣; the user holds no flush, so nothing it
// has beats it.
const std::vector<std::string> kNothingToFollow = {
    "6♠ 6♣ 6♦ 9♠ 9♣ 9♦ Q♠ Q♣ Q♦ A♠ A♣ 2♣ 2♦",
    "3♣ 3♦ 3♥ 4♣ 5♠ 5♦ 7♦ 8♣ 8♦ 10♦ J♣ J♦ K♦",
    "4♠ 4♥ 5♥ 6♥ 7♥ 8♥ 9♥ 10♥ J♥ Q♥ K♥ A♥ 2♥",
    "3♠ 4♦ 5♣ 7♠ 7♣ 8♠ 10♠ 10♣ J♠ K♠ K♣ A♦ 2♠",
};

// The plain deal with the user's 10♠ and Three's 5♠ swapped: the user leads and has four
// first plays (3♠; 3♠ 3♣; 3♠ 4♠ 5♠; 3♠ 4♠ 5♠ 6♠).
const std::vector<std::string> kFourFirstPlays = {
    "3♠ 3♣ 4♠ 4♣ 4♥ 5♠ 6♠ J♣ Q♠ Q♦ K♣ A♣ 2♣",
    kPlainDeal[1],
    "3♥ 4♦ 10♠ 5♣ 7♦ 8♣ 8♥ 9♥ K♠ K♥ A♦ A♥ 2♦",
    kPlainDeal[3],
};

// The table with the kept settings on the engine's store, as the program has them: the record
// under "KEY_SETTINGS" (if `stored` is given) is read before the table's first frame.
class TableFeaturesTest : public TableSceneTest {
 protected:
  explicit TableFeaturesTest(const std::string& stored = "") {
    if (!stored.empty()) engine.prefs().setString(UserSettings::KEY_SETTINGS, stored);
    settings = &engine.scene().createRoot("UserSettings").add<UserSettings>();
    // A fixed search, waited for as without a window: the same view, the same move, at the
    // same frame.
    controller().strongBotOptions.seed = 11;
    controller().strongBotOptions.playouts = 300;
    controller().waitForStrongBot = true;
  }

  UserSettings* settings = nullptr;

  HandHint& hint() { return *engine.scene().findActive<HandHint>(); }
  Button& hintButton() { return button("SeatOne/Controls/Hint"); }
  Button& sortButton() { return button("Sort"); }
  void toUsersFirstTurn(const std::vector<std::string>& hands = kPlainDeal) {
    dealRigged(hands);
    ASSERT_TRUE(runUntil([&] { return userTurnShown(); }));
  }
  // Presses the hint and waits for its search.
  void pressHint() {
    backend.pressKey(Key::H);
    ASSERT_TRUE(runUntil([&] { return !hint().searching(); }, 10));
    frames(1);  // Play is set at the end of the frame
  }
  std::vector<int> selection() {
    std::vector<int> ids = handView().selectedIds();
    std::sort(ids.begin(), ids.end());
    return ids;
  }
  // Every card view of the table that shows a face, and whether it shows `faces`' picture.
  void expectFaces(CardFaces faces) {
    int seen = 0;
    std::vector<Node*> stack{engine.scene().find("Canvas/Table")};
    while (!stack.empty()) {
      Node* at = stack.back();
      stack.pop_back();
      if (Card* card = at->get<Card>(); card && card->cardId >= 0) {
        ++seen;
        EXPECT_EQ(card->imgCard->sprite, engine.sprites().get(cardPicturePath(card->cardId, faces)))
            << TLUtils::cardString(card->cardId);
      }
      for (const auto& child : at->children()) stack.push_back(child.get());
    }
    EXPECT_GE(seen, 13) << "the hand and the table's plays";
  }
  // Runs until a bot seat's turn is shown.
  bool untilBotTurn() {
    return runUntil([&] {
      const TLPlayer* now = game().isPlaying ? game().waitForPlayer : nullptr;
      return now && now->isBots && controller().hubOf(now)->panelLight->activeSelf();
    });
  }
};

TEST_F(TableFeaturesTest, TheHintSelectsTheStrongBotsPlayFirstThenEveryOtherPlayTheMatchTakes) {
  toUsersFirstTurn(kFourFirstPlays);
  const PublicView view = game().publicView(seat("One"));
  const BotMove strong = StrongBot(controller().strongBotOptions).decide(view);
  const int sounds = sound->count("SELLECT");

  pressHint();
  const std::vector<std::vector<int>> offered = hint().offered();
  ASSERT_EQ(offered.size(), 4u);
  EXPECT_EQ(offered.front(), strong.cards) << "the bot's choice first";
  EXPECT_EQ(selection(), offered.front());
  EXPECT_TRUE(play().interactable());
  EXPECT_EQ(sound->count("SELLECT") - sounds, static_cast<int>(offered.front().size()))
      << "each card selected as a tap selects it";
  for (int id : offered.front()) {
    EXPECT_TRUE(handView().viewOf(id)->isSelect);
  }

  std::set<std::vector<int>> seen;
  for (const std::vector<int>& play : offered) {
    EXPECT_TRUE(game().acceptsPlay(seat("One"), play)) << TLUtils::showCard(play);
    EXPECT_NE(std::find(play.begin(), play.end(), 0), play.end())
        << "the first play of the first match holds the 3♠: " << TLUtils::showCard(play);
    seen.insert(play);
  }
  EXPECT_EQ(seen.size(), offered.size()) << "no play offered twice";
  // After the bot's choice, low to high.
  std::vector<std::vector<int>> rest = {hand("3♠"), hand("3♠ 3♣"), hand("3♠ 4♠ 5♠"),
                                        hand("3♠ 4♠ 5♠ 6♠")};
  std::erase(rest, offered.front());
  EXPECT_EQ(std::vector<std::vector<int>>(offered.begin() + 1, offered.end()), rest);

  for (std::size_t press = 1; press <= offered.size(); ++press) {
    pressHint();
    EXPECT_EQ(selection(), offered[press % offered.size()]) << "press " << press + 1;
    EXPECT_TRUE(play().interactable());
  }
  EXPECT_EQ(hint().offered(), offered) << "the same turn keeps its list";

  backend.click(play().node());
  EXPECT_EQ(game().moveHistory().size(), 1u) << "the hint's play is played as the user's";
}

TEST_F(TableFeaturesTest, WithNothingToPlayTheHintSaysSoAndLeavesTheSelectionEmpty) {
  dealRigged(kNothingToFollow);
  ASSERT_TRUE(runUntil([&] { return userTurnShown(); }));
  ASSERT_EQ(game().currentCard, hand("3♠ 4♦ 5♣")) << "the lead the user cannot beat";
  tap(hand("6♠").front());

  pressHint();
  EXPECT_TRUE(hint().offered().empty());
  EXPECT_TRUE(selection().empty());
  EXPECT_FALSE(play().interactable());
  Notification* toast = dialogs().notification.get();
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(toast->content, "Không có bài đánh được");
}

TEST_F(TableFeaturesTest, TheHintIsThereOnlyInTheUsersTurn) {
  dealRigged(kNothingToFollow);
  ASSERT_TRUE(untilBotTurn());
  backend.pressKey(Key::H);
  frames(2);
  EXPECT_FALSE(hint().searching());
  EXPECT_TRUE(hint().offered().empty());
  EXPECT_FALSE(hintButton().node().activeInHierarchy());
}

TEST_F(TableFeaturesTest, SortingGroupsTheHandGlidingAndKeepsTheSelectionAndTheChoice) {
  toUsersFirstTurn();
  const std::vector<int> dealt = seat("One").hand;
  ASSERT_EQ(handViewIds(), dealt) << "by rank at first";
  tapAll(hand("3♠ 3♣"));
  frames(1);
  ASSERT_TRUE(play().interactable());

  backend.pressKey(Key::S);
  EXPECT_EQ(handViewIds(), arrangeHand(dealt, HandOrder::ByCombination));
  EXPECT_NE(handViewIds(), dealt);
  EXPECT_EQ(settings->current().handOrder, HandOrder::ByCombination);
  EXPECT_EQ(
      readGameSettings(engine.prefs().getString(UserSettings::KEY_SETTINGS)).settings.handOrder,
      HandOrder::ByCombination)
      << "kept at once";
  EXPECT_TRUE(handView().gliding());
  float furthest = 0;
  for (Card* card : handView().handViews())
    furthest = std::max(furthest, std::abs(card->slideOffset()));
  EXPECT_GT(furthest, 10) << "the cards start from where they were";

  seconds(CardInHand::kSortSeconds + 0.05);
  EXPECT_FALSE(handView().gliding());
  for (Card* card : handView().handViews()) {
    EXPECT_EQ(card->slideOffset(), 0);
    EXPECT_EQ(card->imgCard->node().localPosition.x, 0) << "each card ends on its place";
  }
  EXPECT_EQ(selection(), hand("3♠ 3♣")) << "the selection survives the re-sort";
  EXPECT_EQ(handView().viewOf(0)->imgCard->node().localPosition.y, Card::kSelectRaise);
  EXPECT_TRUE(play().interactable());

  backend.click(sortButton().node());
  EXPECT_EQ(handViewIds(), dealt) << "pressed again: by rank";
  EXPECT_EQ(settings->current().handOrder, HandOrder::ByRank);
}

TEST_F(TableFeaturesTest, ACardPlayedWhileTheHandReSortsLeavesItsGlideBehind) {
  toUsersFirstTurn();
  tapAll(hand("3♠ 3♣"));
  frames(1);
  ASSERT_TRUE(play().interactable());
  backend.pressKey(Key::S);  // grouped: the pair glides to the right
  std::vector<Ref<Card>> played;
  for (int id : hand("3♠ 3♣")) {
    played.emplace_back(*handView().viewOf(id));
    ASSERT_NE(played.back()->slideOffset(), 0) << "it is gliding when it is played";
  }
  backend.click(play().node());
  ASSERT_EQ(seat("One").hand.size(), 11u) << "the play was taken";
  // Every frame of its flight and after it: the picture sits on the card, in its slot of the
  // group, not where the re-sort was taking it.
  const int flightFrames = static_cast<int>(60 * (CardInHand::kSortSeconds + Card::kLandSeconds));
  for (int frame = 0; frame <= flightFrames; ++frame) {
    for (const Ref<Card>& card : played) {
      ASSERT_TRUE(card);
      EXPECT_EQ(card->slideOffset(), 0) << "frame " << frame;
      EXPECT_EQ(card->imgCard->node().localPosition.x, 0) << "frame " << frame;
    }
    frames(1);
  }
}

// The record the test above leaves behind, read by the next start.
class KeptOrderTest : public TableFeaturesTest {
 protected:
  KeptOrderTest() : TableFeaturesTest(grouped()) {}
  static std::string grouped() {
    GameSettings kept;
    kept.handOrder = HandOrder::ByCombination;
    return toJson(kept);
  }
};

TEST_F(KeptOrderTest, AHandOrderKeptFromTheLastRunGroupsTheDealAsItArrives) {
  dealRigged(kPlainDeal);
  seconds(0.9);  // part of the deal
  const std::vector<int> shown = handViewIds();
  ASSERT_GT(shown.size(), 2u);
  ASSERT_LT(shown.size(), 13u);
  std::vector<int> expected = arrangeHand(seat("One").hand, HandOrder::ByCombination);
  std::erase_if(expected,
                [&](int id) { return std::find(shown.begin(), shown.end(), id) == shown.end(); });
  EXPECT_EQ(shown, expected) << "each card in its group's place";
  ASSERT_TRUE(runUntil([&] { return userTurnShown(); }));
  EXPECT_EQ(handViewIds(), arrangeHand(seat("One").hand, HandOrder::ByCombination));
}

TEST_F(TableFeaturesTest, FastRunsTheDealTurnsAndThinkingTwiceAsFast) {
  struct Timing {
    std::uint64_t firstTurn = 0;   // frames from the deal to the user's first turn
    std::uint64_t botThought = 0;  // frames from Two's turn shown to its move
  };
  auto measure = [&] {
    Timing timing;
    dealRigged(kPlainDeal);
    const std::uint64_t dealt = engine.frameCount();
    EXPECT_TRUE(runUntil([&] { return userTurnShown(); }));
    timing.firstTurn = engine.frameCount() - dealt;
    tap(0);
    frames(1);
    backend.click(play().node());
    EXPECT_TRUE(runUntil([&] { return hubOf("Two").panelLight->activeSelf(); }));
    const std::uint64_t shown = engine.frameCount();
    EXPECT_TRUE(runUntil([&] { return game().moveHistory().size() == 2; }));
    timing.botThought = engine.frameCount() - shown;
    return timing;
  };
  const Timing normal = measure();
  EXPECT_EQ(normal.firstTurn, 180u);
  settings->setAnimationSpeed(AnimationSpeed::Fast);
  controller().OnNewGame();
  const Timing fast = measure();
  EXPECT_EQ(fast.firstTurn, 90u) << "3 s of the table's time at twice the pace";
  EXPECT_GE(fast.botThought, 45u - 1);
  EXPECT_LE(fast.botThought, 75u + 1);
}

TEST_F(TableFeaturesTest, TheFourColourDeckRedrawsEveryCardOnTheTableAtOnce) {
  toUsersFirstTurn();
  tap(0);
  frames(1);
  backend.click(play().node());
  seconds(0.6);
  expectFaces(CardFaces::Classic);

  settings->setFourColourDeck(true);
  expectFaces(CardFaces::FourColour);
  EXPECT_NE(engine.sprites().get(cardPicturePath(1, CardFaces::FourColour)),
            engine.sprites().get(cardPicturePath(1)))
      << "the 3♣ looks different";
  ASSERT_TRUE(runUntil([&] { return game().moveHistory().size() >= 3; }));
  seconds(0.6);
  expectFaces(CardFaces::FourColour);  // the plays made since

  settings->setFourColourDeck(false);
  expectFaces(CardFaces::Classic);
}

TEST_F(TableFeaturesTest, TheDifficultyTakesEffectAtTheNextDealAndStrongBotsMoveThenToo) {
  dealRigged(kNothingToFollow);
  settings->setDifficulty(Difficulty::Hard);
  ASSERT_TRUE(untilBotTurn());
  EXPECT_EQ(controller().difficulty(), Difficulty::Normal) << "this match keeps its bots";
  ASSERT_TRUE(runUntil([&] { return !game().moveHistory().empty(); }));
  EXPECT_FALSE(controller().strongSearchPending());

  controller().OnNewGame();
  dealRigged(kNothingToFollow);
  EXPECT_EQ(controller().difficulty(), Difficulty::Hard);
  ASSERT_TRUE(untilBotTurn());
  EXPECT_TRUE(controller().strongSearchPending()) << "Four's search is under way";
  const std::size_t before = game().moveHistory().size();
  ASSERT_TRUE(runUntil([&] { return game().moveHistory().size() > before; }, 10));
  EXPECT_EQ(game().moveHistory().back().seat, 3) << "Four moved";
  EXPECT_TRUE(game().moveHistory().back().cards.size() >= 1);
}

TEST_F(TableFeaturesTest, AStrongBotsSearchStartedBeforeANewGameIsNeverPlayed) {
  settings->setDifficulty(Difficulty::Hard);
  dealRigged(kNothingToFollow);
  ASSERT_TRUE(untilBotTurn());
  ASSERT_TRUE(controller().strongSearchPending());
  const std::uint64_t generation = controller().generation();

  controller().OnNewGame();
  EXPECT_GT(controller().generation(), generation);
  EXPECT_FALSE(controller().strongSearchPending()) << "the search is dropped at once";
  seconds(4);
  EXPECT_TRUE(game().moveHistory().empty());
  EXPECT_FALSE(game().isPlaying);
  for (const char* name : {"Two", "Three", "Four"}) {
    EXPECT_EQ(seat(name).hand.size(), 13u) << name << " played nothing";
  }
}

}  // namespace
