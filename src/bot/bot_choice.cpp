/*
 * Builds the bot's candidate plays in two forms: on card masks, and on card lists for hands that
 * have no mask. prepareQuickChoice serves a turn: an empty table goes to leadingChoice, otherwise
 * the type of the cards on the table picks the chooser, and plays that do not beat the table are
 * dropped. Apart from chooseFlush, the public list functions try cards::asMask first and hand over
 * to the mask form when it gives a value, so a rule changed in one form must be changed in the
 * other too. No state is kept between calls.
 */
#include "bot/bot_choice.h"

#include <algorithm>

#include "rules/card_id.h"
#include "rules/hand_split.h"
#include "rules/tl_utils.h"

namespace TLUtils {
namespace masks {
namespace {

using cards::Mask;
using cards::MaskList;

// The cards `size` at a time, lowest first; a last few short of `size` are left out.
void addChunks(Mask cardSet, int size, MaskList& out) {
  // `size` must be at least 1, or the loop would not end. Cards are grouped by position alone, so
  // the caller passes a set already reduced to whole groups.
  while (cards::countOf(cardSet) >= size) {
    Mask chunk = 0;
    for (int k = 0; k < size; ++k) {
      // Adding 1 to the complement isolates the lowest set bit: 1100 gives 0100.
      const Mask lowest = cardSet & (~cardSet + 1);
      chunk |= lowest;
      cardSet ^= lowest;
    }
    out.push_back(chunk);
  }
}

// Candidates for a free lead, at most six: five by lowest card, then one bomb.
MaskList leadingChoice(Mask hand) {
  MaskList list = chooseSingle(hand);
  for (Mask pair : choosePair(hand)) list.push_back(pair);
  // The best of the longest flushes, of at most 12 cards.
  if (const Mask flush = bestLongestFlush(hand, 12); flush != 0) list.push_back(flush);
  for (Mask three : chooseThreeKind(hand)) list.push_back(three);

  // Lowest first card first; among equal first cards, the longer play first.
  for (std::size_t i = 0; i < list.size(); ++i) {
    for (std::size_t j = i + 1; j < list.size(); ++j) {
      const int lowI = cards::lowestOf(list[i]);
      const int lowJ = cards::lowestOf(list[j]);
      const bool lower = lowJ < lowI;
      const bool longer = lowJ == lowI && cards::countOf(list[i]) < cards::countOf(list[j]);
      if (lower || longer) std::swap(list[i], list[j]);
    }
  }
  // The cut comes before the bomb is added, so a bomb is offered even when five plays start lower.
  list.truncate(5);

  const MaskList bombs = chooseButcher(hand);
  if (!bombs.empty()) list.push_back(bombs[0]);

  // A play that empties the hand is kept for last, so the bot does not show its hand early.
  for (std::size_t i = list.size(); i-- > 0;) {
    if (list[i] == hand) {
      // Shifting the later plays down keeps their order: {a, hand, b} becomes {a, b, hand}.
      for (std::size_t k = i; k + 1 < list.size(); ++k) list[k] = list[k + 1];
      list[list.size() - 1] = hand;
      break;
    }
  }
  return list;
}

}  // namespace

MaskList chooseSingle(Mask hand) {
  MaskList out;
  const Mask pigCards = pigs(hand);
  // With one other card left beside the pigs, all the pigs go out as a single candidate: two pigs
  // and one other card give one play of two cards. The test for no pigs matters for a one-card
  // hand, where 1 - 0 == 1 would add an empty play, which the bot takes as a pass.
  if (pigCards != 0 && cards::countOf(hand) - cards::countOf(pigCards) == 1) {
    out.push_back(pigCards);
    return out;
  }
  Mask lone = hand & ~pigCards;
  // Each step sees what the steps before it left, so the order decides which group claims a card
  // that could belong to several.
  lone &= ~fourKinds(lone);
  lone &= ~doubleFlushes(lone);
  lone &= ~flushes(lone);
  lone &= ~threeKinds(lone);
  lone &= ~pairs(lone);
  addChunks(lone | pigCards, 1, out);  // the lone cards, then the pigs
  return out;
}

MaskList choosePair(Mask hand) {
  Mask reduced = hand & ~fourKinds(hand);
  reduced &= ~doubleFlushes(reduced);
  reduced &= ~singles(reduced);
  MaskList found;
  addChunks(reduced, 2, found);
  // Also guards the subtraction below: size() - 1 on an empty list would wrap to a huge count.
  if (found.size() < 2) return found;
  // Weigh all but the highest pair by what it leaves; the highest stays last.
  const std::size_t weighed = found.size() - 1;
  // Pairs share no card, so half the deck bounds their number.
  std::array<int, cards::kDeckSize / 2> weights{};
  for (std::size_t i = 0; i < weighed; ++i) weights[i] = singleWeight(reduced & ~found[i]);
  for (std::size_t i = 0; i < weighed; ++i) {
    for (std::size_t j = i + 1; j < weighed; ++j) {
      if (weights[j] < weights[i]) {
        // Weight and pair move together, so weights[i] still belongs to found[i]. Weights {5, 2,
        // 4} end as {2, 4, 5}, lightest first.
        std::swap(weights[i], weights[j]);
        std::swap(found[i], found[j]);
      }
    }
  }
  return found;
}

MaskList chooseThreeKind(Mask hand) {
  MaskList out;
  // Fours of a kind are taken out first, so none is broken up to make a three.
  addChunks(threeKinds(hand & ~fourKinds(hand)), 3, out);
  return out;
}

MaskList chooseButcher(Mask hand) {
  MaskList bombs;
  addChunks(fourKinds(hand), 4, bombs);
  // Taken from the full hand, not from what the fours left, so this candidate may share cards with
  // a four above.
  if (const Mask merged = doubleFlushes(hand); merged != 0) bombs.push_back(merged);
  return bombs;
}

MaskList prepareQuickChoice(const std::vector<int>& inputCards, Mask hand) {
  if (inputCards.empty()) return leadingChoice(hand);
  return prepareQuickChoice(inputCards, TableToBeat(inputCards), hand);
}

// `table` must be built from the same inputCards: the cards choose the type of answer, while
// `table` decides which answers stay.
MaskList prepareQuickChoice(const std::vector<int>& inputCards, const TableToBeat& table,
                            Mask hand) {
  // Checked here too, since a caller with its own TableToBeat comes straight in on a lead, and
  // front() below needs a card.
  if (inputCards.empty()) return leadingChoice(hand);

  auto clean = [&table](MaskList list) {
    list.eraseIf([&table](Mask play) { return !table.beatenBy(play); });
    return list;
  };
  const bool pigOnTable = cards::isPig(inputCards.front());
  switch (checkCardType(inputCards)) {
    case kSingle:
    case kPair:
      // Against a pig, bombs that beat it are offered alone; singles or pairs are tried when there
      // are none.
      if (pigOnTable) {
        MaskList bombs = clean(chooseButcher(hand));
        if (!bombs.empty()) return bombs;
      }
      return clean(checkCardType(inputCards) == kSingle ? chooseSingle(hand) : choosePair(hand));
    case kThreeKind:
      return clean(chooseThreeKind(hand));
    case kFlush:
      // An answer to a flush is built with as many cards as the flush on the table.
      return clean(flushExtract(hand, static_cast<int>(inputCards.size())));
    case kFourKind:
    case kDoubleFlush:
      return clean(chooseButcher(hand));
    default:
      // An unrecognised table gives no candidates, which the default bot turns into a pass.
      return {};
  }
}

}  // namespace masks

namespace {

using Candidates = std::vector<std::vector<int>>;

// The list counterpart of addChunks: five cards at size 2 give two chunks and the fifth is
// dropped. `size` must not be 0.
Candidates chunks(const std::vector<int>& cardList, std::size_t size) {
  Candidates out;
  out.reserve(cardList.size() / size);
  for (std::size_t i = 0; i + size <= cardList.size(); i += size) {
    out.emplace_back(cardList.begin() + static_cast<std::ptrdiff_t>(i),
                     cardList.begin() + static_cast<std::ptrdiff_t>(i + size));
  }
  return out;
}

// What `out` takes out of cardList, in cardList's order: subList(cardList, remove(cardList)).
std::vector<int> takenBy(const std::vector<int>& cardList, void (*out)(std::vector<int>&)) {
  std::vector<int> rest = cardList;
  out(rest);
  std::vector<int> taken = cardList;
  // `rest` holds what `out` left behind, so removing it from the full list leaves the cards that
  // were taken.
  cardsOut(taken, rest);
  return taken;
}

Candidates leadingChoice(const std::vector<int>& hand) {
  Candidates list = chooseSingle(hand);
  for (auto& pair : choosePair(hand)) list.push_back(std::move(pair));
  // The best of the longest flushes, of at most 12 cards.
  if (std::vector<int> flush = bestLongestFlush(hand, 12); !flush.empty()) {
    list.push_back(std::move(flush));
  }
  for (auto& three : chooseThreeKind(hand)) list.push_back(std::move(three));

  // The comparisons below read front() as the lowest card, so each candidate has to be sorted
  // first.
  for (auto& candidate : list) sortCard(candidate);
  // Lowest first card first; among equal first cards, the longer play first.
  for (std::size_t i = 0; i < list.size(); ++i) {
    for (std::size_t j = i + 1; j < list.size(); ++j) {
      const bool lower = list[j].front() < list[i].front();
      const bool longer = list[j].front() == list[i].front() && list[i].size() < list[j].size();
      if (lower || longer) std::swap(list[i], list[j]);
    }
  }
  // Resizing a shorter list to 5 would pad it with empty candidates, hence the test.
  if (list.size() > 5) list.resize(5);

  Candidates bombs = chooseButcher(hand);
  if (!bombs.empty()) list.push_back(std::move(bombs.front()));

  // A play that empties the hand is kept for last, so the bot does not show its hand early.
  const std::int64_t whole = createCardLong(hand);
  for (std::size_t i = list.size(); i-- > 0;) {
    if (createCardLong(list[i]) == whole) {
      // Moves the play at i to the end and keeps the others in order; if it is already last,
      // nothing changes.
      std::rotate(list.begin() + static_cast<std::ptrdiff_t>(i),
                  list.begin() + static_cast<std::ptrdiff_t>(i) + 1, list.end());
      break;
    }
  }
  return list;
}

Candidates listsOf(const cards::MaskList& plays) {
  Candidates lists;
  lists.reserve(plays.size());
  for (cards::Mask play : plays) lists.push_back(cards::listOf(play));
  return lists;
}

}  // namespace

// Each list form below works on the mask of a hand of distinct cards in ascending order, and takes
// any other list apart as it is.

Candidates chooseSingle(const std::vector<int>& baseCards) {
  if (const auto hand = cards::asMask(baseCards)) return listsOf(masks::chooseSingle(*hand));
  std::vector<int> pigs;
  for (int card : baseCards) {
    if (cards::isPig(card)) pigs.push_back(card);
  }
  // Without the empty test, a single card that is no pig would give one empty candidate instead of
  // that card.
  if (!pigs.empty() && baseCards.size() - pigs.size() == 1) return {pigs};

  // Each split of the chain works on the one copy.
  std::vector<int> lone = baseCards;
  pigsOut(lone);
  fourKindsOut(lone);
  doubleFlushesOut(lone);
  flushesOut(lone);
  threeKindsOut(lone);
  pairsOut(lone);
  Candidates out;
  out.reserve(lone.size() + pigs.size());
  for (int card : lone) out.push_back({card});
  for (int pig : pigs) out.push_back({pig});
  return out;
}

Candidates choosePair(const std::vector<int>& baseCards) {
  if (const auto hand = cards::asMask(baseCards)) return listsOf(masks::choosePair(*hand));
  std::vector<int> reduced = baseCards;
  fourKindsOut(reduced);
  doubleFlushesOut(reduced);
  singlesOut(reduced);
  Candidates pairs = chunks(reduced, 2);
  if (pairs.size() < 2) return pairs;
  // Weigh all but the highest pair by what it leaves; the highest stays last.
  const std::size_t weighed = pairs.size() - 1;
  std::vector<int> weights;
  weights.reserve(weighed);
  std::vector<int> left;
  for (std::size_t i = 0; i < weighed; ++i) {
    // cardsOut edits its first argument, so `left` is refilled from `reduced` for each pair; the
    // buffer is reused between rounds.
    left.assign(reduced.begin(), reduced.end());
    cardsOut(left, pairs[i]);
    weights.push_back(singleWeight(left));
  }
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
  if (const auto hand = cards::asMask(baseCards)) return listsOf(masks::chooseThreeKind(*hand));
  std::vector<int> withoutFours = baseCards;
  // Same order as on masks: the threes are looked for once the fours are gone.
  fourKindsOut(withoutFours);
  return chunks(takenBy(withoutFours, threeKindsOut), 3);
}

Candidates chooseButcher(const std::vector<int>& baseCards) {
  if (const auto hand = cards::asMask(baseCards)) return listsOf(masks::chooseButcher(*hand));
  Candidates bombs = chunks(takenBy(baseCards, fourKindsOut), 4);
  // Starts again from baseCards, so the double flushes may reuse cards of the fours.
  std::vector<int> doubleFlushes = takenBy(baseCards, doubleFlushesOut);
  if (!doubleFlushes.empty()) bombs.push_back(std::move(doubleFlushes));
  return bombs;
}

Candidates chooseFlush(const std::vector<int>& baseCards, int lenght) {
  return flushExtract(baseCards, lenght);
}

Candidates prepareQuickChoice(const std::vector<int>& inputCards,
                              const std::vector<int>& baseCards) {
  if (const auto hand = cards::asMask(baseCards)) {
    return listsOf(masks::prepareQuickChoice(inputCards, *hand));
  }
  if (inputCards.empty()) return leadingChoice(baseCards);

  const bool pigOnTable = cards::isPig(inputCards.front());
  Candidates list;
  switch (checkCardType(inputCards)) {
    case kSingle:
    case kPair:
      if (pigOnTable) {
        list = chooseButcher(baseCards);
        // cleanList filters `list` in place; the emptiness test below relies on that.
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
