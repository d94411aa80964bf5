#pragma once

#include <vector>

#include "rules/card_mask.h"

// Taking a sorted hand apart into the combinations it holds. Each remove* returns a copy of
// the hand with every combination of one kind taken out; what was taken out is
// subList(hand, remainder). Arguments are never changed, except by cleanList.
namespace TLUtils {

std::vector<int> removePig(const std::vector<int>& baseCards);
std::vector<int> removeFourKind(const std::vector<int>& baseCards);
std::vector<int> removeThreeKind(const std::vector<int>& baseCards);  // three 2s stay
std::vector<int> removePair(const std::vector<int>& baseCards);
std::vector<int> removeSingle(const std::vector<int>& baseCards);  // keeps the pairs
std::vector<int> removeFlush(const std::vector<int>& baseCards);
std::vector<int> removeDoubleFlush(const std::vector<int>& baseCards);

// In place: each does to `cards` what the remove* of the same kind returns, so that a chain of
// them copies the hand once.
void pigsOut(std::vector<int>& cards);
void fourKindsOut(std::vector<int>& cards);
void threeKindsOut(std::vector<int>& cards);
void pairsOut(std::vector<int>& cards);
void singlesOut(std::vector<int>& cards);
void flushesOut(std::vector<int>& cards);
void doubleFlushesOut(std::vector<int>& cards);
// `cards` less one occurrence of each card of subCard that it holds, as subList returns.
void cardsOut(std::vector<int>& cards, const std::vector<int>& subCard);

// baseCards less one occurrence of each card of subCard that it holds.
std::vector<int> subList(const std::vector<int>& baseCards, const std::vector<int>& subCard);
// count * 1000 - 1000 - sum of ids: fewer and higher leftover cards weigh less.
int singleWeight(const std::vector<int>& baseCards);
// Drops from baseList every candidate that cannot be played on inputCards; returns baseList.
std::vector<std::vector<int>>& cleanList(const std::vector<int>& inputCards,
                                         std::vector<std::vector<int>>& baseList);
// The flushes of exactly `lenght` cards the hand can spare, best first; empty when none.
std::vector<std::vector<int>> flushExtract(const std::vector<int>& baseCards, int lenght);
// The largest length flushExtract finds a flush of in the hand (it finds one of every length up
// to it); 0 when it finds none.
int longestFlush(const std::vector<int>& baseCards);
// flushExtract(baseCards, min(longestFlush(baseCards), maxLength)).front(), taking the hand
// apart once; empty when there is no flush.
std::vector<int> bestLongestFlush(const std::vector<int>& baseCards, int maxLength);

// The same on masks, for hands of distinct cards in ascending order (rules/card_mask.h): each
// gives the cards the remove* of the same kind takes out, so that removeFourKind(hand) is the
// hand less masks::fourKinds(hand); and the flushes flushExtract, longestFlush and
// bestLongestFlush find, in the same order. Nothing is allocated.
namespace masks {

using cards::Mask;

Mask pigs(Mask hand);
Mask fourKinds(Mask hand);
Mask threeKinds(Mask hand);  // three 2s stay
Mask pairs(Mask hand);
Mask singles(Mask hand);  // the odd card of each rank but the hand's highest card
Mask flushes(Mask hand);
Mask doubleFlushes(Mask hand);
int singleWeight(Mask cards);
cards::MaskList flushExtract(Mask hand, int length);
int longestFlush(Mask hand);
Mask bestLongestFlush(Mask hand, int maxLength);  // 0 when there is no flush

}  // namespace masks
}  // namespace TLUtils
