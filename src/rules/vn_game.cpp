/*
 * Keeps a match's seats in turn order, picks who leads, draws cards from the deck and converts
 * card ids to text and back. Seat lookups go through a linear search by name, so where names
 * repeat the earliest seat wins. The text forms use an ace-low order: id 0 is "A♠" here, while
 * TLUtils shows the same id as "3♠", so ids and texts must not cross between the two.
 */
#include "rules/vn_game.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "base/random.h"

VNGame::VNGame() : random_(&Random::shared()) {}

VNGame::VNGame(std::int64_t betMoney, int timeout)
    : betMoney(betMoney), timeout(timeout), random_(&Random::shared()) {}

VNPlayer* VNGame::addPlayer(std::unique_ptr<VNPlayer> player) {
  if (!player) return nullptr;
  players.push_back(std::move(player));
  return players.back().get();
}

int VNGame::indexOf(const std::string& name) const {
  for (std::size_t i = 0; i < players.size(); ++i) {
    if (players[i]->name == name) return static_cast<int>(i);
  }
  return -1;
}

VNPlayer* VNGame::getPlayer(const std::string& username) const {
  const int index = indexOf(username);
  return index < 0 ? nullptr : players[index].get();
}

VNPlayer* VNGame::getVNPlayer(const std::string& playerName) const { return getPlayer(playerName); }

std::string VNGame::getNextPlayer(const std::string& currentPlayer) const {
  if (players.empty()) return {};
  const int index = indexOf(currentPlayer);
  // An unknown name starts the turn order at the first seat; getPreviousPlayer mirrors this with
  // the last.
  if (index < 0) return players.front()->name;
  return players[(index + 1) % players.size()]->name;
}

std::string VNGame::getPreviousPlayer(const std::string& currentPlayer) const {
  if (players.empty()) return {};
  const int index = indexOf(currentPlayer);
  if (index < 0) return players.back()->name;
  const int count = static_cast<int>(players.size());
  // Adding count before subtracting keeps the remainder non-negative: with four seats, index 0
  // gives (0 + 4 - 1) % 4 = 3.
  return players[(index + count - 1) % count]->name;
}

VNPlayer* VNGame::firstSeatedOf(const std::vector<VNPlayer*>& order) const {
  if (order.size() <= 1) return nullptr;
  VNPlayer* first = nullptr;
  int seated = 0;
  for (const VNPlayer* listed : order) {
    // Entries are matched to seats by name, but reading that name needs each non-null pointer to
    // be still alive.
    VNPlayer* found = listed ? getPlayer(listed->name) : nullptr;
    if (!found) continue;
    if (!first) first = found;
    ++seated;
  }
  return seated > 1 ? first : nullptr;
}

VNPlayer* VNGame::findFirstPlayer() const {
  if (players.empty()) return nullptr;
  // With fewer than two ranked seats still present, the lead falls back to the first seat.
  VNPlayer* best = firstSeatedOf(lastRank);
  return best ? best : players.front().get();
}

// Removes only the first match, so repeats of the number stay.
bool VNGame::removeFromList(std::vector<int>& list, int numb) {
  auto found = std::find(list.begin(), list.end(), numb);
  if (found == list.end()) return false;
  list.erase(found);
  return true;
}

int VNGame::getACard() {
  if (cards.empty()) return -1;
  const int index = random_->range(0, static_cast<int>(cards.size()));
  const int card = cards[index];
  cards.erase(cards.begin() + index);
  return card;
}

namespace {
constexpr std::array<std::string_view, 13> kAceLowRanks = {"A", "2", "3",  "4", "5", "6", "7",
                                                           "8", "9", "10", "J", "Q", "K"};
constexpr std::array<std::string_view, 4> kSuits = {"♠", "♣", "♦", "♥"};
}  // namespace

std::string VNGame::cardstring(std::uint8_t card) {
  if (card >= 52) return "#" + std::to_string(card);
  std::string text(kAceLowRanks[card / 4]);
  text += kSuits[card % 4];
  return text;
}

std::string VNGame::showCard(const std::vector<int>& cards) {
  std::string text;
  for (int card : cards) {
    // The range is checked before the cast to a byte; otherwise 256 would wrap to 0 and read as
    // "A♠".
    text += card >= 0 && card < 52 ? cardstring(static_cast<std::uint8_t>(card))
                                   : "#" + std::to_string(card);
    text += "  ";
  }
  return text;
}

std::vector<int> VNGame::createCardArrayFromstring(const std::vector<std::string>& arr) {
  std::vector<int> ids;
  // Kept across entries: one with no recognised rank, even an empty one, takes the rank before it
  // and still yields an id.
  int rankBase = 0;
  for (const std::string& entry : arr) {
    if (!entry.empty()) {
      const char first = entry[0];
      if (first == 'A')
        rankBase = 0;
      else if (first >= '2' && first <= '9')
        rankBase = (first - '1') * 4;
      else if (first == '1')
        rankBase = 36;
      else if (first == 'J')
        rankBase = 40;
      else if (first == 'Q')
        rankBase = 44;
      else if (first == 'K')
        rankBase = 48;
    }
    // "10♦" has its suit after the "0": base 36 plus suit 2 gives 38. A missing or unknown suit
    // counts as spades.
    const std::size_t suitAt = entry.size() > 1 && entry[1] == '0' ? 2 : 1;
    const std::string_view rest =
        suitAt < entry.size() ? std::string_view(entry).substr(suitAt) : std::string_view();
    int suit = 0;
    if (rest.starts_with("♣"))
      suit = 1;
    else if (rest.starts_with("♦"))
      suit = 2;
    else if (rest.starts_with("♥"))
      suit = 3;
    ids.push_back(rankBase + suit);
  }
  return ids;
}
