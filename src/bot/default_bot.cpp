// The default bot's move for the seat whose turn it is.
#include "bot/default_bot.h"

#include "base/log.h"
#include "bot/default_decision.h"
#include "rules/tl_game.h"

void DefaultBot::moveFor(TLGame& game, TLPlayer& seat) {
  const DefaultDecision decision = decideDefaultMove({.hand = seat.hand,
                                                      .table = game.currentCard,
                                                      .firstBlood = game.firstBlood,
                                                      .isLastFirstBlood = game.isLastFirstBlood,
                                                      .minCard = game.minCard},
                                                     game.random());
  if (decision.heldBackAgainstPig) logging::info("Tao co heo nhung eo danh");
  if (decision.noLeadHeldThreeOfSpades) logging::error("Lỗi AI chọn bài");

  const std::vector<std::uint8_t> bytes = decision.move.bytes();
  game.logicMakeMove(seat.name, bytes, decision.move.isPass(), false);
}

MatchBot& defaultBot() {
  static DefaultBot bot;
  return bot;
}
