#pragma once

#include <functional>

// The video reward button on the table's top bar, which the profile's screens provide: hidden
// while a match is played, shown between matches. The program binds both calls; until it
// does, the table calls nothing.
struct TableServices {
  std::function<void()> joinGame;
  std::function<void()> leaveGame;
};

// The program's bindings, shared by every table object.
TableServices& tableServices();
