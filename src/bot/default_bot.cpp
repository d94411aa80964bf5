// The default bot's move for the seat whose turn it is.
#include "bot/default_bot.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "base/log.h"
#include "bot/default_decision.h"
#include "rules/tl_game.h"

// Decides on the mask when the hand has one, otherwise on the list; both ways end in one
// logicMakeMove call.
void DefaultBot::moveFor(TLGame& game, TLPlayer& seat) {
  // A dealt hand (distinct cards, ascending) is decided on its mask and the move's bytes written
  // on the stack: a bot move allocates nothing before the match takes it.
  if (const std::optional<cards::Mask> hand = cards::asMask(seat.hand)) {
    const DefaultMaskDecision decision =
        decideDefaultMove(DefaultMaskSituation{.hand = *hand,
                                               .table = game.currentCard,
                                               .firstBlood = game.firstBlood,
                                               .isLastFirstBlood = game.isLastFirstBlood,
                                               .minCard = game.minCard},
                          game.random());
    // Holding back leaves the play empty, so the move below is a pass.
    if (decision.heldBackAgainstPig) logging::info("Tao co heo nhung eo danh");
    // Logged as an error, yet the turn goes on: the decision already holds the hand's lowest card.
    if (decision.noLeadHeldThreeOfSpades) logging::error("Lỗi AI chọn bài");
    std::array<std::uint8_t, cards::kDeckSize> bytes{};
    std::size_t count = 0;
    // Clearing the lowest bit each round writes the ids in ascending order: cards 3 and 7 give
    // bytes 3, 7. The array has room for the whole deck, so count stays in range.
    for (cards::Mask left = decision.play; left != 0; left &= left - 1) {
      bytes[count++] = static_cast<std::uint8_t>(cards::lowestOf(left));
    }
    game.logicMakeMove(seat.name, std::span<const std::uint8_t>(bytes.data(), count),
                       decision.play == 0, false);
    // Without this return the list path below would submit a second move.
    return;
  }
  const DefaultDecision decision = decideDefaultMove({.hand = seat.hand,
                                                      .table = game.currentCard,
                                                      .firstBlood = game.firstBlood,
                                                      .isLastFirstBlood = game.isLastFirstBlood,
                                                      .minCard = game.minCard},
                                                     game.random());
  if (decision.heldBackAgainstPig) logging::info("Tao co heo nhung eo danh");
  if (decision.noLeadHeldThreeOfSpades) logging::error("Lỗi AI chọn bài");

  // Kept in a named vector so that the bytes outlive the call that reads them.
  const std::vector<std::uint8_t> bytes = decision.move.bytes();
  game.logicMakeMove(seat.name, bytes, decision.move.isPass(), false);
}

MatchBot& defaultBot() {
  // Built on the first call; C++ makes that initialisation thread-safe. Callers get a reference
  // and must not delete it.
  static DefaultBot bot;
  return bot;
}
