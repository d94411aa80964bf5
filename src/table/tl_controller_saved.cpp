// The table kept across a restart: the save whenever the record has settled, and a saved match
// restored and drawn as the table showed it.
#include "base/log.h"
#include "engine/engine.h"
#include "engine/guarded.h"
#include "table/table_services.h"
#include "table/tl_controller.h"

void TLController::OnRecordSettled() { saveMatch(); }

void TLController::saveMatch() {
  if (!game) return;
  // A store that fails to write logs it; the match on the table goes on either way.
  guarded("Saving the match", node().name, [&] {
    MatchSave save{game->saveMatch(), std::nullopt, {}, {}};
    if (random_ != &game->random()) save.tableRandom = random_->state();
    save.boardPoints = boardPoints_;
    save.pigKills = result_.pigKills;
    MatchStore::write(engine().prefs(), save);
  });
}

void TLController::loadSavedMatch() {
  savedMatch_ = MatchStore::read(engine().prefs(), *game, engine().clock().now());
  if (!savedMatch_) return;
  isResume = true;
  const SavedMatch& match = savedMatch_->match;
  if (match.isPlaying) {
    logging::info("A saved match waits to be resumed: {} moves played, {} to move",
                  match.history.size(), match.waitForPlayer.value_or("nobody"));
  } else {
    logging::info("A saved series waits to be resumed between two matches");
  }
}

void TLController::OnResumeGame() {
  if (!game || !savedMatch_) return;
  const MatchSave saved = std::move(*savedMatch_);
  savedMatch_.reset();
  if (std::optional<std::string> problem = game->restoreMatch(saved.match)) {
    logging::error("The saved match cannot be restored ({}); the table stays as it is", *problem);
    return;
  }
  // Read back when the table was set up, so it is a state.
  if (saved.tableRandom) random_->restore(*saved.tableRandom);
  // The match's result goes on from what it had come to before the restart.
  result_ = {};
  result_.pigKills = saved.pigKills;
  chooseBots();  // the resumed match's bots are the ones the settings now ask for
  redrawRestoredMatch(saved);
  logging::info("Resumed the saved match: {} moves played, {} to move", game->moveHistory().size(),
                game->waitForPlayer ? game->waitForPlayer->name : "nobody");
}

void TLController::redrawRestoredMatch(const MatchSave& saved) {
  OnClear();  // every view back to an empty table, every sequence stopped
  isResume = true;
  isDealCard = true;  // no deal to wait for
  isNewRound = game->forceDuel;
  for (TLPlayer* tlSeat : game->tlPlayers()) {
    if (SeatSignals* shown = seatOf(tlSeat)) shown->restored.notify(tlSeat);
  }
  if (!game->isPlaying) {
    // Between two matches: the board, the leftovers and the pile as the end display leaves
    // them, even when the save was made at the settlement, before the end display showed them.
    showPoints();
    for (TLPlayer* seat : game->tlPlayers()) {
      if (SeatSignals* shown = seatOf(seat)) shown->leftovers.notify(seat->hand);
    }
    return;
  }
  // In a match the board shows what it last drew: pig kills move the points, not the board.
  showPoints(saved.boardPoints);
  // The round's plays, the newest at the centre and each earlier one raised, as every accepted
  // play leaves the one before it; each seat lays its own.
  const std::vector<PublicMove>& history = game->moveHistory();
  bool first = true;
  for (std::size_t i = game->roundStart(); i < history.size(); ++i) {
    if (history[i].isPass()) continue;
    if (!first) signals.playAccepted.notify();
    first = false;
    if (SeatSignals* shown = seatOf(game->seat(static_cast<std::size_t>(history[i].seat))))
      shown->playRestored.notify(history[i].cards);
  }
  showDealPile(false);
  services.onJoinGame();
  start(OnWaitingOnTurn(game->waitForPlayer));
}
