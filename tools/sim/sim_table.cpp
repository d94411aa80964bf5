/*
 * Plays whole matches of a TLGame with a bot in every seat and checks the rules as it goes.
 * playMatch seats the bots, deals, has playOut make the moves unless the deal ended the match at
 * once, and lets settle check the end and copy the results. The audit listens to the game
 * throughout and supplies the counts and the played cards. A failed check becomes the outcome's
 * violation text, and no further checks follow it.
 */
#include "sim/sim_table.h"

#include <fmt/format.h>

#include <memory>

#include "bot/default_bot.h"
#include "rules/tl_utils.h"

namespace sim {

// The game is given the addresses of this table's own listener and bots, so those members must
// stay in place while it plays.
SimTable::SimTable(std::uint64_t seed) : random_(seed) {
  const char* names[kSeatCount] = {"One", "Two", "Three", "Four"};
  const char* nicks[kSeatCount] = {"You", "Player 1", "Player 2", "Player 3"};
  for (int i = 0; i < kSeatCount; ++i) {
    game_.addPlayer(std::make_unique<TLPlayer>(names[i], nicks[i], i + 1, 100, i, true));
  }
  game_.setRandom(random_);
  game_.setEvents(&audit_);
  game_.setBot(&bots_);
}

// Makes new bots for each match, so the playouts and seconds summed below belong to that match
// alone.
void SeatedBots::seat(const SeatKinds& kinds, const StrongPlay& strong) {
  for (std::size_t i = 0; i < kSeatCount; ++i) {
    bots_[i] = makeBot(kinds[i], {.seed = strong.seed, .playouts = strong.playouts});
  }
}

// Finds the seat by address, since a bot belongs to a seat index. An empty slot plays through the
// shared default bot.
void SeatedBots::moveFor(TLGame& game, TLPlayer& seat) {
  for (std::size_t i = 0; i < kSeatCount; ++i) {
    if (game.seat(i) != &seat) continue;
    MatchBot& bot = bots_[i] ? *bots_[i] : defaultBot();
    bot.moveFor(game, seat);
    return;
  }
}

std::int64_t SeatedBots::strongPlayouts() const {
  std::int64_t playouts = 0;
  for (const auto& bot : bots_) {
    // The cast gives null for an empty slot as well as for other kinds of bot, so both are passed
    // over.
    if (const auto* strong = dynamic_cast<const StrongMatchBot*>(bot.get())) {
      playouts += strong->playouts();
    }
  }
  return playouts;
}

double SeatedBots::strongSeconds() const {
  double seconds = 0;
  for (const auto& bot : bots_) {
    if (const auto* strong = dynamic_cast<const StrongMatchBot*>(bot.get())) {
      seconds += strong->seconds();
    }
  }
  return seconds;
}

// The audit is told first, so that what startGame reports falls to the new deal. False means that
// the deal itself ended the match.
bool SimTable::deal() {
  audit_.beginDeal();
  game_.startGame();
  return game_.isPlaying;
}

void SimTable::restore(const Carry& carry) {
  game_.isLastFirstBlood = carry.isLastFirstBlood;
  game_.firstBlood = carry.firstBlood;
  game_.ranks = carry.ranks;
}

MatchOutcome SimTable::playMatch(const SeatKinds& kinds, const StrongPlay& strong) {
  MatchOutcome outcome;
  outcome.kinds = kinds;
  bots_.seat(kinds, strong);
  // Read before the deal, because the instant-win check needs the rule the match started under.
  const bool firstMatchRule = game_.isLastFirstBlood;
  std::vector<TLWhiteWinType> instantKinds(kSeatCount, TLWhiteWinType::NONE);
  if (!deal()) {
    outcome.instantWin = true;
    instantKinds = invariants::instantWinKinds(game_, firstMatchRule);
  } else {
    playOut(outcome);
  }
  if (!outcome.violation) settle(outcome, instantKinds);

  outcome.moves = audit_.moves();
  outcome.pigKills = audit_.pigKills();
  outcome.pigKillPoints = audit_.pigKillPoints();
  outcome.caught = audit_.caught();
  outcome.strongPlayouts = bots_.strongPlayouts();
  outcome.strongSeconds = bots_.strongSeconds();
  return outcome;
}

void SimTable::playOut(MatchOutcome& outcome) {
  // Moves are made from here, never from inside a listener call: the record is mid-update
  // while it reports.
  while (game_.isPlaying) {
    // The check a saved match must pass to be resumed: every state a live match reaches
    // passes it.
    if ((outcome.violation = invariants::checkRecord(game_))) return;
    if (audit_.moves() >= kMaxMovesPerMatch) {
      outcome.violation = fmt::format("no end after {} moves", kMaxMovesPerMatch);
      return;
    }
    TLPlayer* bot = game_.waitForPlayer;
    const std::size_t handBefore = bot->hand.size();
    const int movesBefore = audit_.moves();
    game_.processForBot(bot);
    // Any one of these signs is enough. With none of them the move count would stand still too,
    // and the loop would never reach its limit.
    const bool progressed = !game_.isPlaying || game_.waitForPlayer != bot ||
                            bot->hand.size() != handBefore || audit_.moves() != movesBefore;
    if (!progressed) {
      outcome.violation =
          fmt::format("the bot {} made no move on the table {} with {}", bot->name,
                      TLUtils::showCard(game_.currentCard), TLUtils::showCard(bot->hand));
      return;
    }
  }
}

// Results are copied only after every check has passed; the first failure returns with the seats'
// results not filled in.
void SimTable::settle(MatchOutcome& outcome, const std::vector<TLWhiteWinType>& kinds) {
  if ((outcome.violation = invariants::checkCardsConserved(game_, audit_.played()))) return;
  outcome.violation = outcome.instantWin ? invariants::checkInstantWin(game_, kinds)
                                         : invariants::checkSettled(game_);
  if (!outcome.violation) outcome.violation = invariants::checkRecord(game_);
  if (outcome.violation) return;
  for (int i = 0; i < kSeatCount; ++i) {
    const TLPlayer* player = game_.seat(static_cast<std::size_t>(i));
    outcome.points[i] = player->point;
    // A match won on the deal has no finishing order, so 0 stands for no rank.
    outcome.ranks[i] = outcome.instantWin ? 0 : player->rank;
    outcome.instantKinds[i] = kinds[static_cast<std::size_t>(i)];
    outcome.won[i] = outcome.instantWin ? kinds[static_cast<std::size_t>(i)] != TLWhiteWinType::NONE
                                        : player->rank == 1;
  }
}

}  // namespace sim
