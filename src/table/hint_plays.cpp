#include "table/hint_plays.h"

#include <algorithm>
#include <tuple>

#include "base/random.h"
#include "bot/default_decision.h"
#include "bot/legal_plays.h"
#include "rules/tl_utils.h"

namespace {

// Where a kind stands in the hint's order, low to high.
int kindOrder(const std::vector<int>& play) {
  switch (TLUtils::checkCardType(play)) {
    case TLUtils::kSingle:
      return 0;
    case TLUtils::kPair:
      return 1;
    case TLUtils::kThreeKind:
      return 2;
    case TLUtils::kFlush:
      return 3;
    case TLUtils::kDoubleFlush:
      return 4;
    case TLUtils::kFourKind:
      return 5;
    default:
      return 6;
  }
}

std::vector<int> defaultChoice(const PublicView& view) {
  // The default bot's one coin toss (holding back against a pig) always lands the same way,
  // so the same view gives the same hint.
  Random coin(0);
  return defaultMoveFor(view, coin).cards;
}

}  // namespace

std::vector<std::vector<int>> hintPlays(const PublicView& view,
                                        const std::optional<BotMove>& strongChoice) {
  std::vector<std::vector<int>> plays;
  for (std::vector<int>& play : legalPlays(view.hand)) {
    if (view.acceptsPlay(play)) plays.push_back(std::move(play));
  }
  std::stable_sort(plays.begin(), plays.end(), [](const auto& a, const auto& b) {
    return std::make_tuple(kindOrder(a), a.size(), a.back()) <
           std::make_tuple(kindOrder(b), b.size(), b.back());
  });

  std::vector<int> first;
  if (strongChoice && !strongChoice->isPass() && view.acceptsPlay(strongChoice->cards)) {
    first = strongChoice->cards;
  } else {
    first = defaultChoice(view);
  }
  TLUtils::sortCard(first);
  const auto found = std::find(plays.begin(), plays.end(), first);
  if (found != plays.end()) std::rotate(plays.begin(), found, found + 1);
  return plays;
}
