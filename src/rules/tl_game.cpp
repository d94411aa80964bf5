/*
 * Sets up the match record's pay table and decides which seats may join the table. addPlayer
 * answers a refused seat with null, and hands an accepted one on to VNGame::addPlayer. Its checks
 * let the lookups and the turn code treat each seat as a TLPlayer with a name of its own.
 */
#include "rules/tl_game.h"

#include "base/log.h"
#include "rules/tl_utils.h"

namespace {
constexpr std::size_t kMaxSeats = 4;
}

const char* whiteWinName(TLWhiteWinType type) {
  switch (type) {
    case TLWhiteWinType::NONE:
      return "NONE";
    case TLWhiteWinType::TU_QUY_HEO:
      return "TU_QUY_HEO";
    case TLWhiteWinType::SAU_DOI:
      return "SAU_DOI";
    case TLWhiteWinType::NAM_DOI_THONG:
      return "NAM_DOI_THONG";
    case TLWhiteWinType::DONG_MAU:
      return "DONG_MAU";
    case TLWhiteWinType::SANH_RONG:
      return "SANH_RONG";
    case TLWhiteWinType::TU_QUY_BA:
      return "TU_QUY_BA";
    case TLWhiteWinType::BA_BON_DOI_THONG_CO_BA:
      return "BA_BON_DOI_THONG_CO_BA";
  }
  return "NONE";
}

namespace {
std::vector<std::vector<int>> rewardTable() {
  // The empty row 0 lets the seat count index directly: with four seats, rank 3 is reward[4][2], a
  // loss of 200 percent of the stake.
  return {{}, {100}, {-200, 200}, {300, -100, -200}, {400, 200, -200, -400}};
}
}  // namespace

TLGame::TLGame() : reward(rewardTable()) {}

TLGame::TLGame(std::int64_t betMoney, int timeout)
    : VNGame(betMoney, timeout), reward(rewardTable()), penaltyKillIndex{1, 2, 4, 8, 16} {}

VNPlayer* TLGame::addPlayer(std::unique_ptr<VNPlayer> player) {
  if (!player) return nullptr;
  // seat() casts without a check, so a seat of another type must be stopped here.
  if (dynamic_cast<TLPlayer*>(player.get()) == nullptr) {
    logging::error("Seat {} refused: not a seat of this game", player->name);
    return nullptr;
  }
  if (players.size() >= kMaxSeats) {
    logging::error("Seat {} refused: the table already has {} seats", player->name, kMaxSeats);
    return nullptr;
  }
  if (getPlayer(player->name) != nullptr) {
    logging::error("Seat {} refused: the name is already taken", player->name);
    return nullptr;
  }
  return VNGame::addPlayer(std::move(player));
}

TLPlayer* TLGame::getTLPlayer(const std::string& name) const {
  const int index = indexOf(name);
  return index < 0 ? nullptr : seat(static_cast<std::size_t>(index));
}

std::vector<int> TLGame::createCardArrayFromString(const std::vector<std::string>& arr) const {
  return TLUtils::createCardArrayFromString(arr);
}
