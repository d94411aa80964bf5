#include "bot/strong_bot.h"

#include "bot/strong_search.h"

namespace {

// How long the search runs between two looks at the stop request.
constexpr auto kStopCheckEvery = std::chrono::milliseconds(1);

}  // namespace

BotMove StrongBot::decide(const PublicView& view, std::stop_token stop) const {
  if (!view.isMyTurn()) return {};
  StrongSearch search(options_, view);
  while (!stop.stop_requested() && !search.step(kStopCheckEvery)) {
  }
  return search.result();
}
