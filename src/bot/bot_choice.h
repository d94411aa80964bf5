#pragma once

#include <vector>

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

}  // namespace TLUtils
