#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

// What a settled match came to, as the table tells its listeners (TLController::matchSettled):
// every seat's place and points, who won at once at the deal, and the pig kills paid on the way.
struct MatchResult {
  struct Seat {
    std::string name;
    int rank = -1;  // 1 is first; -1 for every seat of a match ended by an instant win
    int point = 0;  // the seat's points in this match
    friend bool operator==(const Seat&, const Seat&) = default;
  };
  struct PigKill {
    std::string killer;
    std::string victim;
    int point = 0;
    friend bool operator==(const PigKill&, const PigKill&) = default;
  };

  std::vector<Seat> seats;                  // seat order
  std::vector<std::string> instantWinners;  // seat names, in seat order; empty after play
  std::vector<PigKill> pigKills;            // in the order they were paid

  const Seat* seat(std::string_view name) const {
    const auto found =
        std::find_if(seats.begin(), seats.end(), [&](const Seat& s) { return s.name == name; });
    return found == seats.end() ? nullptr : &*found;
  }
  bool wonAtOnce(std::string_view name) const {
    return std::find(instantWinners.begin(), instantWinners.end(), name) != instantWinners.end();
  }
  friend bool operator==(const MatchResult&, const MatchResult&) = default;
};
