#pragma once

#include <functional>

// The video reward button on the table's top bar, which the profile's screens provide: hidden
// while a match is played, shown between matches. The table's controller holds the calls the
// scene's builder gave it; without them the table calls nothing.
struct TableServices {
  std::function<void()> joinGame;
  std::function<void()> leaveGame;

  void onJoinGame() const {
    if (joinGame) joinGame();
  }
  void onLeaveGame() const {
    if (leaveGame) leaveGame();
  }
};
