/*
 * Turns a press of the hint into a raised play. OnClickHint tells a new turn from a repeated
 * press: a new turn starts the worker and the awaitSearch sequence, which fills plays_ and shows
 * the first play, while a repeat steps through plays_ without searching. A turn is known by the
 * match generation and the length of the move history, so a longer history outdates the list.
 */
#include "table/hand_hint.h"

#include <algorithm>
#include <thread>

#include "base/log.h"
#include "rules/tl_game.h"
#include "rules/tl_utils.h"
#include "shell/game_manager.h"
#include "shell/texts.h"
#include "table/card.h"
#include "table/card_in_hand.h"
#include "table/hint_plays.h"
#include "table/tl_controller.h"

void HandHint::OnClickHint() {
  TLGame* game = controller ? controller->getGame() : nullptr;
  const TLPlayer* user = game ? game->userSeat() : nullptr;
  if (user == nullptr || !game->isPlaying || game->waitForPlayer != user) return;

  const Turn turn{controller->generation(), game->moveHistory().size()};
  if (turn_ != turn) {
    // A new turn: ask the strong bot first.
    turn_ = turn;
    plays_.clear();
    shown_ = 0;
    searching_ = true;
    PublicView view = game->publicView(*user);
    if (!worker_) worker_ = std::make_unique<StrongBotWorker>(controller->strongBotOptions);
    worker_->start(view, {turn.generation, view.seat, turn.moveNumber});
    stopAllSequences();
    start(awaitSearch(turn, std::move(view)));
    return;
  }
  if (searching_) return;  // the answer is on its way
  if (plays_.empty()) {
    show(0);
    return;
  }
  // Wraps at the end: with 3 plays and shown_ at 2, (2 + 1) % 3 is 0.
  show((shown_ + 1) % plays_.size());
}

// The view is taken by value because the sequence outlives the click that started it.
Sequence HandHint::awaitSearch(Turn turn, PublicView view) {
  const BotTicket ticket{turn.generation, view.seat, turn.moveNumber};
  std::optional<BotMove> move;
  for (;;) {
    move = worker_->take(ticket);
    // No move and nothing pending ends the wait too; hintPlays then falls back to the default
    // bot's choice.
    if (move || !worker_->pending()) break;
    if (controller && controller->waitForStrongBot) {
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    } else {
      co_await nextFrame();
    }
  }
  // Cleared before the turn check, so searching() turns false even when the answer is dropped.
  searching_ = false;
  // The turn may have passed meanwhile (the user played, the table was cleared).
  const TLGame* game = controller ? controller->getGame() : nullptr;
  if (game == nullptr || !game->isPlaying ||
      Turn{controller->generation(), game->moveHistory().size()} != turn) {
    co_return;
  }
  plays_ = hintPlays(view, move);
  show(0);
}

void HandHint::show(std::size_t index) {
  if (plays_.empty()) {
    select({});
    if (GameManager* manager = GameManager::Instance()) {
      manager->ShowNotification(std::string(texts::get(TextKey::HintNothingToPlay)));
    }
    return;
  }
  shown_ = index;
  logging::info("Hint {} of {}: {}", index + 1, plays_.size(), TLUtils::showCard(plays_[index]));
  select(plays_[index]);
}

void HandHint::select(const std::vector<int>& play) {
  if (!hand) return;
  auto inPlay = [&play](int id) { return std::find(play.begin(), play.end(), id) != play.end(); };
  // A tap flips a card's selection, so cards that are to stay raised are skipped here and in the
  // loop below.
  for (int id : hand->selectedIds()) {
    if (Card* card = hand->viewOf(id); card && !inPlay(id)) card->OnClickCard();
  }
  for (int id : play) {
    if (Card* card = hand->viewOf(id); card && !card->isSelect) card->OnClickCard();
  }
}
