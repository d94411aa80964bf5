/*
 * Turns a StatsModel into the text of the statistics screen. The table kRows fixes the order of
 * the figures, and OnStatsChanged walks it alongside the labels, asking figureText for each
 * string. Registration with UserStats brings the first fill and the later updates, so no separate
 * refresh is needed on opening. A reset takes two steps, a question and then its confirmation.
 */
#include "home/stats_dialog.h"

#include <fmt/format.h>

#include <cmath>

#include "base/log.h"
#include "profile/user_stats.h"
#include "profile/utils_game.h"
#include "shell/game_manager.h"
#include "shell/sound_keys.h"
#include "shell/sound_manager.h"

namespace {

// The position in this table ties a figure to its label in `values`. Inserting a row shifts all
// those after it, so the labels must be laid out in the same order, and a new Figure also needs
// its case in figureText.
constexpr StatsDialog::Row kRows[] = {
    {StatsDialog::Figure::MatchesPlayed, TextKey::StatsMatchesPlayed},
    {StatsDialog::Figure::FirstPlaces, TextKey::StatsFirstPlaces},
    {StatsDialog::Figure::FirstPlaceShare, TextKey::StatsFirstPlaceShare},
    {StatsDialog::Figure::AveragePoints, TextKey::StatsAveragePoints},
    {StatsDialog::Figure::BestRun, TextKey::StatsBestRun},
    {StatsDialog::Figure::InstantWins, TextKey::StatsInstantWins},
    {StatsDialog::Figure::PigKillsMade, TextKey::StatsPigKillsMade},
    {StatsDialog::Figure::PigKillsSuffered, TextKey::StatsPigKillsSuffered},
    {StatsDialog::Figure::HighestBalance, TextKey::StatsHighestBalance},
};

constexpr const char* kNone = "—";

// Only the plus sign is added by hand; the minus comes from the number. 1.26 becomes 13 tenths and
// reads "+1.3", while -2.34 becomes -23 tenths and reads "-2.3".
std::string averageText(double average) {
  // Rounded to one decimal first, so that -0.04 reads "0.0" rather than "-0.0".
  const double tenths = std::round(average * 10);
  if (tenths == 0) return "0.0";
  return fmt::format("{}{:.1f}", tenths > 0 ? "+" : "", tenths / 10);
}

void click() {
  if (SoundManager* sound = SoundManager::Instance()) sound->OnPlaySound(SoundKey::CLICK);
}

}  // namespace

// The span points at a constant with static lifetime, so callers may keep it.
std::span<const StatsDialog::Row> StatsDialog::rows() { return kRows; }

std::string StatsDialog::figureText(const StatsModel& stats, Figure figure) {
  switch (figure) {
    case Figure::MatchesPlayed:
      return std::to_string(stats.matchesPlayed);
    case Figure::FirstPlaces:
      return std::to_string(stats.firstPlaces);
    case Figure::FirstPlaceShare: {
      const auto share = stats.firstPlaceShare();
      // The share is a fraction: 0.625 gives 62.5, which lround takes away from zero to "63%". An
      // empty result, unlike a share of 0, shows the dash.
      return share ? fmt::format("{}%", std::lround(*share * 100)) : kNone;
    }
    case Figure::AveragePoints: {
      const auto average = stats.averagePoints();
      return average ? averageText(*average) : kNone;
    }
    case Figure::BestRun:
      return std::to_string(stats.bestRun);
    case Figure::InstantWins:
      return std::to_string(stats.instantWins);
    case Figure::PigKillsMade:
      return std::to_string(stats.pigKillsMade);
    case Figure::PigKillsSuffered:
      return std::to_string(stats.pigKillsSuffered);
    case Figure::HighestBalance:
      return UtilsGame::FormatMoney(stats.highestBalance);
  }
  // Reached only by a value that is none of the enumerators.
  return kNone;
}

void StatsDialog::RegisterCallback() {
  // Registering shows the figures as they stand.
  if (UserStats* stats = UserStats::Instance())
    stats->AddOnChange(*this, &StatsDialog::OnStatsChanged);
}

void StatsDialog::UnRegisterCallback() {
  // Find rather than Instance, as in StartDialog's onDeactivated, so that closing during shutdown
  // creates nothing.
  if (UserStats* stats = UserStats::Find())
    stats->RemoveOnChange(*this, &StatsDialog::OnStatsChanged);
}

void StatsDialog::OnStatsChanged(const StatsModel& stats) {
  // Stops at the shorter of the two lists, so a layout with fewer labels than rows fills just
  // those it has.
  for (std::size_t i = 0; i < values.size() && i < rows().size(); ++i) {
    if (values[i]) values[i]->text = figureText(stats, rows()[i].figure);
  }
  if (btReset) btReset->setInteractable(stats.matchesPlayed > 0);
}

// Changes no figure by itself; the statistics stay as they are unless the box calls
// OnResetConfirmed.
void StatsDialog::OnClickReset() {
  click();
  GameManager* manager = GameManager::Instance();
  if (manager == nullptr) return;
  manager->ShowMessageBox(std::string(texts::get(TextKey::StatsReset)),
                          std::string(texts::get(TextKey::StatsResetQuestion)), MESSAGETYPE::YES_NO,
                          Callback<>(*this, &StatsDialog::OnResetConfirmed));
}

void StatsDialog::OnResetConfirmed() {
  // The labels are not rewritten here; they follow through OnStatsChanged.
  if (UserStats* stats = UserStats::Instance()) stats->reset();
}
