// The default bot's move for the seat whose turn it is.
#include "base/log.h"
#include "bot/default_decision.h"
#include "rules/tl_game.h"

void TLGame::processForBot(TLPlayer* player) {
  // Seats are matched by name, not by pointer. A call for a seat that is not to move, or with no
  // seat waiting, does nothing.
  if (waitForPlayer == nullptr || player == nullptr || player->name != waitForPlayer->name) return;
  TLPlayer* const bot = waitForPlayer;

  // Only this seat's own hand and the open table state go in, so the choice cannot depend on
  // another hand.
  const DefaultDecision decision = decideDefaultMove({.hand = bot->hand,
                                                      .table = currentCard,
                                                      .firstBlood = firstBlood,
                                                      .isLastFirstBlood = isLastFirstBlood,
                                                      .minCard = minCard},
                                                     random());
  // Both flags are only logged; the chosen move is submitted either way.
  if (decision.heldBackAgainstPig) logging::info("Tao co heo nhung eo danh");
  if (decision.noLeadHeldThreeOfSpades) logging::error("Lỗi AI chọn bài");

  const std::vector<std::uint8_t> bytes = decision.move.bytes();
  logicMakeMove(bot->name, bytes, decision.move.isPass(), false);
}
