#pragma once

#include <vector>

#include "rules/card_mask.h"

// The bot's candidate plays, built from the hand with the decomposition operations; each list
// is best first. The default bot (bot/default_bot.h) picks from them.
namespace TLUtils {

std::vector<std::vector<int>> prepareQuickChoice(const std::vector<int>& inputCards,
                                                 const std::vector<int>& baseCards);
std::vector<std::vector<int>> chooseSingle(const std::vector<int>& baseCards);
std::vector<std::vector<int>> choosePair(const std::vector<int>& baseCards);
std::vector<std::vector<int>> chooseThreeKind(const std::vector<int>& baseCards);
// Four of a kinds, then every double flush of the hand merged into one candidate.
std::vector<std::vector<int>> chooseButcher(const std::vector<int>& baseCards);
std::vector<std::vector<int>> chooseFlush(const std::vector<int>& baseCards, int lenght);

// The same on masks, for hands of distinct cards in ascending order (every hand a match deals):
// the same plays in the same order, with nothing allocated.
namespace masks {

cards::MaskList prepareQuickChoice(const std::vector<int>& inputCards, cards::Mask hand);
// The same with the table already weighed (TableToBeat(inputCards)), for a caller that weighs
// plays against it too.
cards::MaskList prepareQuickChoice(const std::vector<int>& inputCards, const TableToBeat& table,
                                   cards::Mask hand);
cards::MaskList chooseSingle(cards::Mask hand);
cards::MaskList choosePair(cards::Mask hand);
cards::MaskList chooseThreeKind(cards::Mask hand);
cards::MaskList chooseButcher(cards::Mask hand);

}  // namespace masks
}  // namespace TLUtils
