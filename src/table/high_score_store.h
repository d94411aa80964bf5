#pragma once

#include <optional>
#include <string_view>

#include "rules/high_score.h"
#include "shell/mono_singleton.h"

// The run's high-score counter over the engine's store: state of one object of the scene, kept
// across scene loads, which the program makes before any screen. The table hands its counter
// to the match when it sets the match up; it ends with its engine, so no run (and no test)
// leaves a count for the next.
//
//   engine.scene().createRoot("HighScore").add<HighScoreStore>();
class HighScoreStore : public MonoSingleton<HighScoreStore> {
 public:
  static constexpr std::string_view typeName() { return "HighScoreStore"; }

  HighScore& counter() { return *counter_; }

 protected:
  void onCreated() override;

 private:
  std::optional<HighScore> counter_;
};
