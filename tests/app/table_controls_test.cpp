// The user's controls on the program's table scene: the hand's selection and the Play button,
// a refused play, cards that left the hand, the keys, the back button, the strong-hand star.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "base/log.h"
#include "table/card_on_table.h"
#include "table/table_keys.h"
#include "table_scene_fixture.h"

namespace {

// Checks the user's side of the table, mainly by sending pointer and key input through the backend
// and comparing what the hand shows with what the match holds. Cases that need a turn call
// toUsersFirstTurn, which rigs the deal and runs the scene until One may play; the key and back
// button cases begin at setUpTable instead, because what the controls do without a match is part
// of their check. The view (handView, play) and the rules (game) are read separately, so a control
// that disagrees with the match shows up.
class TableControlsTest : public TableSceneTest {
 protected:
  // The plain deal, up to the user's first turn: "One" holds the 3♠ and leads.
  void toUsersFirstTurn(const std::vector<std::string>& hands = kPlainDeal) {
    // A failed ASSERT returns from this helper alone, so the calling test carries on after it.
    dealRigged(hands);
    ASSERT_TRUE(runUntil([&] { return userTurnShown(); }));
  }
  // Takes the text of one card: with several, only the first is looked up. The card must still
  // have a view in the hand, since the pointer is dereferenced unchecked.
  Card& view(const std::string& text) { return *handView().viewOf(hand(text).front()); }
  TableKeys& keys() { return *engine.scene().findActive<TableKeys>(); }
  void press(Key key) { backend.pressKey(key); }
  // Runs `meanwhile` under a message box, then clicks the box away.
  void showAndDismissABox(const std::function<void()>& meanwhile) {
    dialogs().ShowMessageBox("Thông báo", "…", MESSAGETYPE::OK, {});
    seconds(0.4);
    meanwhile();
    // Had the box reacted to the key it would be gone by now, and the click below would go through
    // a null pointer.
    ASSERT_NE(box(), nullptr) << "the box heard the key itself";
    backend.click(box()->btnOk->node());
    seconds(0.4);
    ASSERT_EQ(box(), nullptr);
  }
};

// One selection and the answer expected for it; `cards` holds card texts separated by spaces, all
// of them in One's plain hand.
struct Selection {
  const char* name;
  const char* cards;
  bool offered;
};

class PlayButton : public TableControlsTest, public testing::WithParamInterface<Selection> {};

TEST_P(PlayButton, IsOfferedExactlyWhenTheMatchWouldTakeTheSelection) {
  toUsersFirstTurn();
  const CardList selection = hand(GetParam().cards);
  tapAll(selection);
  // The rules and the button are each held to the same expected value, so a failure tells which of
  // the two is wrong.
  EXPECT_EQ(game().acceptsPlay(seat("One"), selection), GetParam().offered);
  EXPECT_EQ(play().interactable(), GetParam().offered);
  // A tap toggles, so tapping the same cards again empties the selection.
  tapAll(selection);
  EXPECT_FALSE(play().interactable()) << "nothing selected";
}

// The opening play must both hold the 3♠ and be a combination. 4♠ 4♣ 4♥ is a valid triple but
// lacks the 3♠; 3♠ 3♣ 4♠ 4♣ has it, but two pairs are no play.
INSTANTIATE_TEST_SUITE_P(FirstPlayOfAMatch, PlayButton,
                         testing::Values(Selection{"TheThreeOfSpades", "3♠", true},
                                         Selection{"APairWithIt", "3♠ 3♣", true},
                                         Selection{"ASingleWithoutIt", "4♠", false},
                                         Selection{"ATripleWithoutIt", "4♠ 4♣ 4♥", false},
                                         Selection{"NotACombination", "3♠ 4♠", false},
                                         Selection{"TwoPairsApart", "3♠ 3♣ 4♠ 4♣", false}),
                         [](const testing::TestParamInfo<Selection>& info) {
                           // Becomes part of the test's name, so each must be unique and made of
                           // letters, digits or underscores.
                           return info.param.name;
                         });

TEST_F(TableControlsTest, ATapRaisesACardAndASecondLowersItWithASoundEachTime) {
  toUsersFirstTurn();
  Card& card = view("3♠");
  const float restingY = card.imgCard->node().localPosition.y;
  tap(card.cardId);
  EXPECT_EQ(card.imgCard->node().localPosition.y, restingY + 30);
  EXPECT_TRUE(play().interactable());
  tap(card.cardId);
  EXPECT_EQ(card.imgCard->node().localPosition.y, restingY);
  EXPECT_EQ(sound->count("SELLECT"), 2);
  EXPECT_TRUE(handView().choses.empty());
  EXPECT_FALSE(play().interactable());
}

TEST_F(TableControlsTest, TwoCardsSelectedInOneFrameAreCheckedTogether) {
  toUsersFirstTurn();
  for (const char* text : {"3♠", "3♣"}) {
    const Node& face = view(text).imgCard->node();
    // Local x is measured from the middle of the face, so this is 12 units inside its left edge: a
    // face 100 wide would give -38. The next card in the hand covers the rest.
    const Vec2 at = face.worldTransform().apply({-face.rectSize().x / 2 + 12, 0});
    backend.pointerDown(at);
    backend.pointerUp(at);
  }
  // The first frame to run since the first press, so both taps are in before Play is brought up to
  // date.
  frames(1);
  EXPECT_EQ(handView().selectedIds(), hand("3♠ 3♣"));
  EXPECT_TRUE(play().interactable());
}

TEST_F(TableControlsTest, ASweepAcrossTheHandRaisesTheCardsItPassesAndLowersNone) {
  toUsersFirstTurn();
  std::vector<Vec2> strips;  // the visible left edge of each card, at rest
  for (const char* text : {"3♠", "3♣", "4♠"}) {
    const Node& face = view(text).imgCard->node();
    strips.push_back(face.worldTransform().apply({-face.rectSize().x / 2 + 12, 0}));
  }
  tap(view("3♣").cardId);  // already raised: the sweep leaves it so
  backend.pointerDown(strips[0]);
  frames(1);
  // A frame after each move lets the hand see the pointer over every card in turn instead of one
  // jump from first to last.
  for (std::size_t i = 1; i < strips.size(); ++i) {
    backend.pointerMove(strips[i]);
    frames(1);
  }
  backend.pointerUp(strips.back());
  frames(1);
  // In the order of selection, which is not the hand's order.
  const auto selected = [&] {
    // Sorts a copy, so the hand's own record of the selection order stays as it is.
    CardList ids = handView().selectedIds();
    std::sort(ids.begin(), ids.end());
    return ids;
  };
  EXPECT_EQ(selected(), hand("3♠ 3♣ 4♠"));
  EXPECT_EQ(sound->count("SELLECT"), 3) << "one for the tap, one for each card the sweep raised";
  EXPECT_FALSE(play().interactable()) << "3♠ 3♣ 4♠ is no play";
  // Lowering the 4♠ leaves the pair and also shows that the sweep ended with the pointer's
  // release.
  tap(view("4♠").cardId);
  EXPECT_EQ(selected(), hand("3♠ 3♣")) << "a tap after a sweep still toggles";
}

TEST_F(TableControlsTest, ARefusedPlayChangesNothingAndTheSelectionMayBeChanged) {
  toUsersFirstTurn();
  tapAll(hand("4♠ 4♣ 4♥"));
  // Taken after the taps and before the play, so any difference found later comes from the refused
  // play itself.
  const MatchSnapshot before(game());
  const std::vector<int> views = handViewIds();
  logging::Capture log;
  // Play is closed for a triple without the 3♠, so a click would not reach the refusal; calling
  // the handler directly does.
  controller().OnCombat();  // as if Play were pressed anyway
  frames(2);
  EXPECT_TRUE(log.contains("khong co la nho nhat"));
  EXPECT_EQ(MatchSnapshot(game()), before);
  EXPECT_EQ(handViewIds(), views);
  EXPECT_EQ(handView().selectedIds(), hand("4♠ 4♣ 4♥"));
  EXPECT_TRUE(userTurnShown());
  EXPECT_FALSE(play().interactable());
}

TEST_F(TableControlsTest, APlayMovesItsCardsToTheTableWhereTheyCanNoLongerBeSelected) {
  toUsersFirstTurn();
  tapAll(hand("3♠ 3♣"));
  backend.click(play().node());
  EXPECT_FALSE(userTurnShown()) << "the controls close with the turn";
  EXPECT_EQ(handView().cards.size(), 11u);
  EXPECT_TRUE(handView().choses.empty());
  CardGroup* group = TLController::Find()->tableCards->groupCurrent.get();
  ASSERT_NE(group, nullptr);
  ASSERT_EQ(group->cards.size(), 2u);
  // Cards of a group lie 90 apart, starting at 0, so the pair sits at 0 and 90.
  EXPECT_EQ(group->cards[0].second->node().localPosition.x, 0);
  EXPECT_EQ(group->cards[1].second->node().localPosition.x, 90);
  EXPECT_EQ(game().waitForPlayer, &seat("Two"));

  seconds(0.6);  // landed
  Card& landed = *group->cards[0].second;
  const int sounds = sound->count("SELLECT");
  const Vec3 at = landed.imgCard->node().localPosition;
  backend.click(landed.imgCard->node());
  // The click tests the way through the pointer, this call the handler itself; a card that has
  // left the hand must ignore both.
  landed.OnClickCard();
  EXPECT_EQ(landed.imgCard->node().localPosition, at);
  EXPECT_EQ(sound->count("SELLECT"), sounds);
  EXPECT_TRUE(handView().choses.empty());
}

TEST_F(TableControlsTest, KeysMoveTheCursorSelectPlayAndDealButOnlyWhereAClickCould) {
  setUpTable();
  // Before the deal these keys have nothing to act on, and none of them may start a match.
  press(Key::Enter);
  press(Key::P);
  press(Key::Space);
  EXPECT_FALSE(game().isPlaying);
  // The draws are queued on the random source without dealing, so that the D key itself starts the
  // match and hands out the plain deal.
  for (int draw : riggedDeal([] {
         std::vector<CardList> ids;
         for (const std::string& text : kPlainDeal) ids.push_back(hand(text));
         return ids;
       }()))
    random.push(draw);
  showAndDismissABox([&] { press(Key::D); });
  EXPECT_FALSE(game().isPlaying) << "a box over the table keeps the deal pile out of reach";
  press(Key::D);
  ASSERT_TRUE(game().isPlaying);
  // A second D during the match must not disturb the deal, which still has to reach the user's
  // turn.
  press(Key::D);
  ASSERT_TRUE(runUntil([&] { return userTurnShown(); }));

  press(Key::Right);  // the first press shows the cursor on the first card
  press(Key::Right);
  press(Key::Right);
  ASSERT_NE(keys().cursorCard(), nullptr);
  // Three presses of Right: the first shows the cursor on 3♠, the next two move it to 3♣ and 4♠.
  EXPECT_EQ(keys().cursorCard()->cardId, hand("4♠").front());
  EXPECT_TRUE(keys().cursor->activeSelf());
  press(Key::Space);
  EXPECT_TRUE(view("4♠").isSelect);
  press(Key::Up);
  EXPECT_TRUE(view("4♠").isSelect) << "Up only selects";
  press(Key::Down);
  EXPECT_FALSE(view("4♠").isSelect);
  // Two steps back, 4♠ to 3♣ to 3♠. The 4♠ was lowered before, so the 3♠ ends up as the whole
  // selection.
  press(Key::Left);
  press(Key::Left);
  press(Key::Up);
  EXPECT_EQ(handView().selectedIds(), hand("3♠"));
  showAndDismissABox([&] { press(Key::Enter); });
  // All 13 cards are still there, so Enter under the box played nothing; the same key without the
  // box then plays the 3♠ and leaves 12.
  EXPECT_EQ(handView().cards.size(), 13u);
  ASSERT_TRUE(userTurnShown());
  press(Key::Enter);
  EXPECT_EQ(handView().cards.size(), 12u);
  EXPECT_EQ(game().currentCard, hand("3♠"));
}

TEST_F(TableControlsTest, TheBackButtonAsksFirstAndOnlyAYesShowsAnAdvertAndTheStartScreen) {
  setUpTable();
  seconds(0.2);  // the first advert is loaded
  backend.click(button("Back").node());
  seconds(0.4);
  ASSERT_NE(box(), nullptr);
  EXPECT_EQ(box()->txtTitle->text, "Thông báo");
  EXPECT_EQ(box()->txtContent->text, "Bạn muốn trở về màn hình home không?");
  EXPECT_EQ(sound->count("CLICK"), 1);
  // The left button declines; the right one, clicked further down, accepts.
  backend.click(box()->btnLeft->node());
  seconds(0.4);
  EXPECT_EQ(box(), nullptr);
  EXPECT_EQ(advert(), nullptr) << "declining shows no advert";
  EXPECT_EQ(startScreen(), nullptr);

  backend.click(button("Back").node());
  seconds(0.4);
  backend.click(box()->btnRight->node());
  ASSERT_NE(advert(), nullptr);
  ASSERT_NE(startScreen(), nullptr);
  EXPECT_EQ(startScreen()->openings, std::vector<bool>{false}) << "no match to resume yet";
  seconds(3.1);
  advert()->close();
  startScreen()->OnCloseDialog();
  seconds(0.4);  // the box shrinks away once the advert no longer holds the game
  EXPECT_EQ(box(), nullptr);

  toUsersFirstTurn();
  // Escape must bring up the same question as the Back button, this time during a match.
  press(Key::Escape);
  seconds(0.4);
  ASSERT_NE(box(), nullptr);
  backend.click(box()->btnRight->node());
  seconds(0.4);
  ASSERT_NE(startScreen(), nullptr);
  // The list grows by one entry with each opening: false from the visit before the deal, true now
  // that a match can be resumed.
  EXPECT_EQ(startScreen()->openings, (std::vector<bool>{false, true}));
  EXPECT_TRUE(game().isPlaying) << "the match goes on under the start screen";
}

// Four hands in seat order, the user's first, and whether the star is expected. One holds the 3♠
// in each case, so its first turn opens the match.
struct StarCase {
  const char* name;
  std::vector<std::string> hands;
  bool star;
};

class StrongHandStar : public TableControlsTest, public testing::WithParamInterface<StarCase> {};

TEST_P(StrongHandStar, ShowsOnTheUsersTurnForAFourOfAKindOrARunOfPairsBesideTheTwos) {
  toUsersFirstTurn(GetParam().hands);
  EXPECT_EQ(node("SeatOne/Star").activeSelf(), GetParam().star);
}

// The plain hand has pairs of threes and fours but no fives: two pairs in a row are not enough.
// FourSevens has the same short run, so its star comes from the sevens; the last hand has no four
// of a kind, but pairs of fours, fives and sixes.
INSTANTIATE_TEST_SUITE_P(Hands, StrongHandStar,
                         testing::Values(StarCase{"APlainHand", kPlainDeal, false},
                                         StarCase{"FourSevens",
                                                  {"3♠ 3♣ 4♠ 4♣ 4♥ 6♠ 7♠ 7♣ 7♦ 7♥ K♣ A♣ 2♣",
                                                   "5♦ 5♥ 6♦ 6♥ 10♠ 8♠ 10♣ J♦ J♥ Q♥ K♦ A♠ 2♥",
                                                   "3♥ 4♦ 5♠ 5♣ J♣ 8♣ 8♥ 9♥ K♠ K♥ A♦ A♥ 2♦",
                                                   "3♦ 6♣ Q♠ Q♦ 8♦ 9♠ 9♣ 9♦ 10♦ 10♥ J♠ Q♣ 2♠"},
                                                  true},
                                         StarCase{"ThreePairsInARow",
                                                  {"3♠ 4♠ 4♣ 5♦ 5♥ 6♠ 6♦ 10♠ J♣ Q♠ Q♦ K♣ 2♣",
                                                   "3♣ 4♥ 6♥ 7♣ 8♠ 10♣ J♦ J♥ Q♥ K♦ A♣ A♠ 2♥",
                                                   "3♥ 4♦ 5♠ 5♣ 7♦ 8♣ 8♥ 9♥ K♠ K♥ A♦ A♥ 2♦",
                                                   "3♦ 6♣ 7♠ 7♥ 8♦ 9♠ 9♣ 9♦ 10♦ 10♥ J♠ Q♣ 2♠"},
                                                  true}),
                         [](const testing::TestParamInfo<StarCase>& info) {
                           return info.param.name;
                         });

}  // namespace
