#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/label.h"
#include "profile/stats_model.h"
#include "shell/base_dialog.h"
#include "shell/texts.h"

// "GUI/Statistics": the player's own statistics, a figure a row, opened without data by the
// start screen's leaderboard button. It shows the figures as they stand at each opening and
// follows every change while open (a match ending under the start screen). The reset button
// asks first; "Có" empties the statistics and saves them. The close button and Escape close it.
class StatsDialog : public BaseDialog {
 public:
  enum class Figure {
    MatchesPlayed,
    FirstPlaces,
    FirstPlaceShare,
    AveragePoints,
    BestRun,
    InstantWins,
    PigKillsMade,
    PigKillsSuffered,
    HighestBalance,
  };
  struct Row {
    Figure figure;
    TextKey label;
  };
  // The rows in the order they are shown.
  static std::span<const Row> rows();
  // A figure as shown: counts as they are, the share a whole percentage, the average points
  // with one decimal and a sign, the balance in its short form; a dash for a share or an
  // average before the first match.
  static std::string figureText(const StatsModel& stats, Figure figure);

  std::vector<Ref<Label>> values;  // one a row, in the order of rows()
  Ref<Button> btReset;             // pressable only while a match is counted

  void OnStatsChanged(const StatsModel& stats);
  // Asks whether to reset; its "Có" is OnResetConfirmed.
  void OnClickReset();
  void OnResetConfirmed();

 protected:
  void RegisterCallback() override;
  void UnRegisterCallback() override;
};
