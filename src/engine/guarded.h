#pragma once

#include <exception>
#include <string_view>

#include "base/log.h"

// Runs one piece of game code from the frame loop. A failure is written to the error log and
// the frame goes on: one broken handler must not stop the game.
template <class Fn>
void guarded(std::string_view what, std::string_view nodeName, Fn&& fn) {
  try {
    fn();
  } catch (const std::exception& failure) {
    logging::error("{} of \"{}\" failed: {}", what, nodeName, failure.what());
  } catch (...) {
    logging::error("{} of \"{}\" failed with an unknown exception", what, nodeName);
  }
}
