/*
 * Works out which cards a view leaves unaccounted for, then shuffles them and deals them to the
 * other seats by their card counts. The caller passes the first function's result into the second,
 * which works on its own copy of that list.
 */
#include "bot/hidden_hands.h"

#include <algorithm>
#include <bitset>

#include "base/random.h"
#include "rules/card_id.h"

std::vector<int> unseenCards(const PublicView& view) {
  std::bitset<cards::kDeckSize> seen;
  auto see = [&](int card) {
    // An id outside the deck would make bitset::set throw, so it is skipped; a repeated card just
    // sets its bit again.
    if (cards::isValid(card)) seen.set(static_cast<std::size_t>(card));
  };
  for (int card : view.hand) see(card);
  for (const PublicMove& move : view.history) {
    for (int card : move.cards) see(card);
  }
  std::vector<int> unseen;
  for (int card = 0; card < cards::kDeckSize; ++card) {
    if (!seen.test(static_cast<std::size_t>(card))) unseen.push_back(card);
  }
  return unseen;
}

std::optional<std::vector<std::vector<int>>> guessHands(const PublicView& view,
                                                        const std::vector<int>& unseen,
                                                        Random& random) {
  std::size_t needed = 0;
  for (std::size_t i = 0; i < view.seats.size(); ++i) {
    if (static_cast<int>(i) != view.seat)
      needed += static_cast<std::size_t>(view.seats[i].cardCount);
  }
  // Equality lets the slices below use up the deck exactly: counts of 5 and 7 need 12 unseen
  // cards, and 13 gives no guess.
  if (needed != unseen.size()) return std::nullopt;

  std::vector<int> deck = unseen;
  // Fisher-Yates from the back: each step settles slot k - 1, and later steps touch only lower
  // slots.
  for (std::size_t k = deck.size(); k > 1; --k) {
    std::swap(deck[k - 1], deck[static_cast<std::size_t>(random.range(0, static_cast<int>(k)))]);
  }
  std::vector<std::vector<int>> hands(view.seats.size());
  std::size_t next = 0;
  for (std::size_t i = 0; i < view.seats.size(); ++i) {
    if (static_cast<int>(i) == view.seat) {
      hands[i] = view.hand;
      continue;
    }
    const auto count = static_cast<std::size_t>(view.seats[i].cardCount);
    hands[i].assign(deck.begin() + static_cast<std::ptrdiff_t>(next),
                    deck.begin() + static_cast<std::ptrdiff_t>(next + count));
    std::sort(hands[i].begin(), hands[i].end());
    next += count;
  }
  return hands;
}
