#include "bot/bot_choice.h"

#include <algorithm>

#include "rules/card_id.h"
#include "rules/hand_split.h"
#include "rules/tl_utils.h"

namespace TLUtils {
namespace {

using Candidates = std::vector<std::vector<int>>;

Candidates chunks(const std::vector<int>& cardList, std::size_t size) {
  Candidates out;
  for (std::size_t i = 0; i + size <= cardList.size(); i += size) {
    out.emplace_back(cardList.begin() + static_cast<std::ptrdiff_t>(i),
                     cardList.begin() + static_cast<std::ptrdiff_t>(i + size));
  }
  return out;
}

std::vector<int> takenBy(const std::vector<int>& cardList,
                         std::vector<int> (*remove)(const std::vector<int>&)) {
  return subList(cardList, remove(cardList));
}

Candidates leadingChoice(const std::vector<int>& hand) {
  Candidates list = chooseSingle(hand);
  for (auto& pair : choosePair(hand)) list.push_back(std::move(pair));
  // The best of the longest flushes, of at most 12 cards.
  if (const int longest = std::min(longestFlush(hand), 12); longest > 0) {
    list.push_back(std::move(flushExtract(hand, longest).front()));
  }
  for (auto& three : chooseThreeKind(hand)) list.push_back(std::move(three));

  for (auto& candidate : list) sortCard(candidate);
  // Lowest first card first; among equal first cards, the longer play first.
  for (std::size_t i = 0; i < list.size(); ++i) {
    for (std::size_t j = i + 1; j < list.size(); ++j) {
      const bool lower = list[j].front() < list[i].front();
      const bool longer = list[j].front() == list[i].front() && list[i].size() < list[j].size();
      if (lower || longer) std::swap(list[i], list[j]);
    }
  }
  if (list.size() > 5) list.resize(5);

  Candidates bombs = chooseButcher(hand);
  if (!bombs.empty()) list.push_back(std::move(bombs.front()));

  // A play that empties the hand is kept for last, so the bot does not show its hand early.
  const std::int64_t whole = createCardLong(hand);
  for (std::size_t i = list.size(); i-- > 0;) {
    if (createCardLong(list[i]) == whole) {
      std::rotate(list.begin() + static_cast<std::ptrdiff_t>(i),
                  list.begin() + static_cast<std::ptrdiff_t>(i) + 1, list.end());
      break;
    }
  }
  return list;
}

}  // namespace

Candidates chooseSingle(const std::vector<int>& baseCards) {
  std::vector<int> pigs;
  for (int card : baseCards) {
    if (cards::isPig(card)) pigs.push_back(card);
  }
  if (!pigs.empty() && baseCards.size() - pigs.size() == 1) return {pigs};

  const std::vector<int> lone = removePair(
      removeThreeKind(removeFlush(removeDoubleFlush(removeFourKind(removePig(baseCards))))));
  Candidates out;
  for (int card : lone) out.push_back({card});
  for (int pig : pigs) out.push_back({pig});
  return out;
}

Candidates choosePair(const std::vector<int>& baseCards) {
  const std::vector<int> reduced = removeSingle(removeDoubleFlush(removeFourKind(baseCards)));
  Candidates pairs = chunks(reduced, 2);
  if (pairs.size() < 2) return pairs;
  // Weigh all but the highest pair by what it leaves; the highest stays last.
  const std::size_t weighed = pairs.size() - 1;
  std::vector<int> weights;
  for (std::size_t i = 0; i < weighed; ++i)
    weights.push_back(singleWeight(subList(reduced, pairs[i])));
  for (std::size_t i = 0; i < weighed; ++i) {
    for (std::size_t j = i + 1; j < weighed; ++j) {
      if (weights[j] < weights[i]) {
        std::swap(weights[i], weights[j]);
        std::swap(pairs[i], pairs[j]);
      }
    }
  }
  return pairs;
}

Candidates chooseThreeKind(const std::vector<int>& baseCards) {
  return chunks(takenBy(removeFourKind(baseCards), removeThreeKind), 3);
}

Candidates chooseButcher(const std::vector<int>& baseCards) {
  Candidates bombs = chunks(takenBy(baseCards, removeFourKind), 4);
  std::vector<int> doubleFlushes = takenBy(baseCards, removeDoubleFlush);
  if (!doubleFlushes.empty()) bombs.push_back(std::move(doubleFlushes));
  return bombs;
}

Candidates chooseFlush(const std::vector<int>& baseCards, int lenght) {
  return flushExtract(baseCards, lenght);
}

Candidates prepareQuickChoice(const std::vector<int>& inputCards,
                              const std::vector<int>& baseCards) {
  if (inputCards.empty()) return leadingChoice(baseCards);

  const bool pigOnTable = cards::isPig(inputCards.front());
  Candidates list;
  switch (checkCardType(inputCards)) {
    case kSingle:
    case kPair:
      if (pigOnTable) {
        list = chooseButcher(baseCards);
        cleanList(inputCards, list);
        if (!list.empty()) return list;
      }
      list = checkCardType(inputCards) == kSingle ? chooseSingle(baseCards) : choosePair(baseCards);
      return cleanList(inputCards, list);
    case kThreeKind:
      list = chooseThreeKind(baseCards);
      return cleanList(inputCards, list);
    case kFlush:
      list = flushExtract(baseCards, static_cast<int>(inputCards.size()));
      return cleanList(inputCards, list);
    case kFourKind:
    case kDoubleFlush:
      list = chooseButcher(baseCards);
      return cleanList(inputCards, list);
    default:
      return {};
  }
}

}  // namespace TLUtils
