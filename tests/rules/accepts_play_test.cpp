// The match's acceptance predicate answers exactly as logicMakeMove then decides.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "base/log.h"
#include "rules/tl_game.h"
#include "support/match_fixture.h"

namespace {

// The seat need not be the one whose turn it is, so a refusal over the turn is a case like the
// others. The cards are plain ints, which lets an id too large for a byte reach the predicate.
struct AcceptCase {
  const char* name;
  bool openWithThrees;  // "One" has played 3♠ 3♣ first, so "Two" is to move on a pair
  const char* seat;
  CardList cards;
  bool accepted;
};

class PlayAcceptance : public testing::TestWithParam<AcceptCase> {};

TEST_P(PlayAcceptance, MatchesWhatTheMoveThenDoes) {
  const AcceptCase& tried = GetParam();
  logging::Capture log;  // refusals log, one of them as an error
  Table table;
  table.deal(kPlainDeal);
  if (tried.openWithThrees) table.play("One", "3♠ 3♣");
  // Dealing and the opening play record events of their own. Without this clear, the first line
  // checked below would not belong to the tried move.
  table.events.lines.clear();
  TLPlayer& seat = table.seat(tried.seat);

  // The predicate has to be asked before the move is made, because an accepted move changes the
  // hand and the turn it judges by.
  EXPECT_EQ(table.game.acceptsPlay(seat, tried.cards), tried.accepted);
  // Narrowed to a byte, 300 would become 300 - 256 = 44, the id of A♠, and the move would be tried
  // with a real card.
  if (std::any_of(tried.cards.begin(), tried.cards.end(), [](int c) { return c < 0 || c > 51; }))
    return;  // not a move logicMakeMove can be given as bytes
  const std::vector<std::uint8_t> bytes(tried.cards.begin(), tried.cards.end());
  table.game.logicMakeMove(seat.name, bytes, false, false);
  // A refused move records no event, so the list may be empty. rfind with position 0 matches
  // "play" only at the very start of the line.
  const bool played =
      !table.events.lines.empty() && table.events.lines.front().rfind("play", 0) == 0;
  EXPECT_EQ(played, tried.accepted);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayAcceptance,
    testing::Values(AcceptCase{"FirstPlayWithTheThreeOfSpades", false, "One", hand("3♠ 3♣"), true},
                    AcceptCase{"FirstPlayWithoutIt", false, "One", hand("4♠ 4♣"), false},
                    AcceptCase{"NotThisSeatsTurn", false, "Two", hand("5♦"), false},
                    AcceptCase{"ACardNotHeld", false, "One", hand("3♠ 5♦"), false},
                    AcceptCase{"TheSameCardTwice", false, "One", hand("3♠ 3♠"), false},
                    AcceptCase{"NotACombination", false, "One", hand("3♠ 4♠"), false},
                    AcceptCase{"NothingSelected", false, "One", {}, false},
                    AcceptCase{"NotACardId", false, "One", {0, 300}, false},
                    AcceptCase{"AHigherPair", true, "Two", hand("5♦ 5♥"), true},
                    AcceptCase{"ASingleOnAPair", true, "Two", hand("5♦"), false},
                    AcceptCase{"APigOnAPair", true, "Two", hand("2♥"), false}),
    [](const testing::TestParamInfo<AcceptCase>& info) { return info.param.name; });

}  // namespace
