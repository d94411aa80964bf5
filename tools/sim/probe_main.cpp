// tienlen-probe: how far the strong bot's choice at its usual budget is from a much longer
// search's on the same positions, for one or more kinds of strong bot.
//
// The positions are every few decisions of seeded all-default matches, seen by the seat to
// move, where the seat has two moves or more. On each, a reference search of `--reference`
// playouts values every candidate; each kind then decides with `--playouts` on a seed of its
// own. A kind's figures: how often it plays the reference's choice, and its regret, the
// reference's mean of its choice less that of the move it played (the share of a first place,
// plus 0.01 a point, a decision loses by the reference's reckoning).
#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <atomic>
#include <cmath>
#include <iostream>
#include <thread>
#include <vector>

#include "base/log.h"
#include "base/random.h"
#include "bot/bot_kinds.h"
#include "bot/own_policy.h"
#include "bot/strong_search.h"
#include "sim/sim_run.h"
#include "sim/sim_table.h"

namespace {

constexpr double kZ95 = 1.959964;

// Plays matches on one table, on a single thread, and counts decisions across deals: with every =
// 3 it keeps the 3rd, 6th, 9th and so on, whichever match they fall in. Positions with a single
// move are kept too and drop out of the figures later, so fewer than `count` may be probed.
std::vector<PublicView> positions(std::uint64_t seed, int count, int every) {
  std::vector<PublicView> out;
  sim::SimTable table(sim::blockSeed(seed, 0));
  int decision = 0;
  while (static_cast<int>(out.size()) < count) {
    if (!table.deal()) continue;
    TLGame& game = table.game();
    while (game.isPlaying && static_cast<int>(out.size()) < count) {
      // The view is taken before the bot moves, so it holds what the seat knew when it had to
      // decide.
      const PublicView view = game.publicView(*game.waitForPlayer);
      if (++decision % every == 0) out.push_back(view);
      game.processForBot(game.waitForPlayer);
    }
    while (game.isPlaying) game.processForBot(game.waitForPlayer);
  }
  return out;
}

// The result for one position. The per-kind vectors are filled in the order of the kinds, and stay
// empty when the position has fewer than two candidates, so a reader must test `candidates` before
// indexing them.
struct Probe {
  int candidates = 0;
  int cards = 0;              // in the seat's hand
  bool leads = false;         // the table is empty
  bool referencePasses = false;
  std::vector<bool> passes;   // per kind: it passed
  bool policyAgrees = false;
  std::vector<bool> agrees;     // per kind
  std::vector<double> regrets;  // per kind
  std::vector<bool> starved;    // per kind: the reference's choice got under 5% of its playouts
  std::vector<int> ranks;       // per kind: where its playouts put the reference's choice, from 1
};

// Runs one search to its end and hands back two results: the move it settles on through `chosen`,
// and the figures of the moves at its root. The one second is the length of a step, not a limit on
// the search, as the loop goes on until step() reports that it is done.
std::vector<StrongSearch::MoveFigure> search(const StrongBotOptions& options, const PublicView& view,
                                             BotMove& chosen) {
  StrongSearch searched(options, view);
  while (!searched.step(std::chrono::seconds(1))) {
  }
  chosen = searched.result();
  return searched.rootFigures();
}

// A move that is not among the figures gives NaN, not 0, so it cannot pass for a real value; a NaN
// regret would show up in every mean it enters.
double meanOf(const std::vector<StrongSearch::MoveFigure>& figures, const BotMove& move) {
  for (const StrongSearch::MoveFigure& figure : figures) {
    if (figure.move == move) return figure.mean;
  }
  return std::nan("");
}

// `half` is half the width of the 95% interval, printed after the ± sign.
struct Summary {
  double value = 0;
  double half = 0;
};
Summary summarise(const std::vector<double>& values) {
  if (values.empty()) return {};
  double sum = 0;
  for (double v : values) sum += v;
  const double n = static_cast<double>(values.size());
  const double mean = sum / n;
  double squares = 0;
  for (double v : values) squares += (v - mean) * (v - mean);
  // The sample variance over n is the squared standard error. For 1, 0, 1, 1 the mean is 0.75, the
  // squares sum to 0.75, and 0.75 / 3 / 4 = 0.0625 has the root 0.25, so half is about 0.49. A
  // single value has no spread to measure and gets 0, which also avoids dividing by n - 1 = 0.
  return {mean, values.size() > 1 ? kZ95 * std::sqrt(squares / (n - 1) / n) : 0.0};
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Compares the strong bot's choices with a much longer search's on seeded positions."};
  int count = 200;
  std::uint64_t seed = 1;
  int threads = 1;
  // Taken from the bot's own defaults, so the probe follows when the usual budget changes.
  int playouts = StrongBotOptions{}.playouts;
  int reference = 9600;
  int every = 3;
  std::string kindsText = "strong";
  app.add_option("--positions", count, "positions to probe (every --every'th decision)")
      ->check(CLI::Range(1, 1'000'000));
  app.add_option("--seed", seed, "seed of the matches the positions come from");
  app.add_option("--threads", threads, "worker threads; the results are the same for any number")
      ->check(CLI::Range(1, 256));
  app.add_option("--playouts", playouts, "playouts of the kinds' decisions")
      ->check(CLI::Range(1, 10'000'000));
  app.add_option("--reference", reference, "playouts of the reference search (the strong bot)")
      ->check(CLI::Range(1, 10'000'000));
  app.add_option("--every", every, "take every N'th decision of the matches")
      ->check(CLI::Range(1, 1000));
  app.add_option("--kinds", kindsText, "kinds of strong bot to probe, e.g. strong,strong-exact");
  CLI11_PARSE(app, argc, argv);

  std::vector<BotKind> kinds;
  // The order of the words matters: the first kind is the base that the later ones are compared
  // with at the end of the report.
  for (std::size_t from = 0;;) {
    const std::size_t comma = kindsText.find(',', from);
    const std::string word = kindsText.substr(from, comma == std::string::npos ? comma : comma - from);
    const std::optional<BotKind> kind = sim::kindNamed(word);
    if (!kind || !isStrongKind(*kind)) {
      std::cerr << "tienlen-probe: '" << word << "' is not a kind of strong bot\n";
      return static_cast<int>(CLI::ExitCodes::ValidationError);
    }
    kinds.push_back(*kind);
    if (comma == std::string::npos) break;
    from = comma + 1;
  }

  logging::setLevel(logging::Level::Off);
  // All positions exist before the first worker starts, and from then on the views are only read.
  const std::vector<PublicView> views = positions(seed, count, every);
  // Sized in full up front: each worker writes just the slot of the index it drew, so no lock is
  // needed, but the vector must not grow while they run.
  std::vector<Probe> probes(views.size());
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    // The atomic counter hands each index to one thread. Slow positions therefore do not hold up
    // the others, as they would with fixed shares.
    for (std::size_t i = next++; i < views.size(); i = next++) {
      // The seed comes from the run's seed and the position's index, not from the thread, which
      // keeps the results the same for any --threads.
      const std::uint64_t key = splitMix64(seed ^ splitMix64(i + 1));
      BotMove best;
      const std::vector<StrongSearch::MoveFigure> figures =
          search(strongOptionsOf(BotKind::Strong, {.seed = key, .playouts = reference}), views[i],
                 best);
      Probe& probe = probes[i];
      probe.candidates = static_cast<int>(figures.size());
      probe.cards = static_cast<int>(views[i].hand.size());
      probe.leads = views[i].table.empty();
      probe.referencePasses = best.isPass();
      // With one move there is nothing to choose, and agreement would be certain. The position
      // stops here, before the kinds spend their playouts on it.
      if (figures.size() < 2) continue;
      // Seeded from the length of the position's history, so the policy's move is the same in
      // every run.
      Random coin(splitMix64(0x9071C7ULL ^ static_cast<std::uint64_t>(views[i].history.size())));
      probe.policyAgrees = ownMoveFor(views[i], coin) == best;
      for (std::size_t k = 0; k < kinds.size(); ++k) {
        BotMove chosen;
        // All kinds share this seed, which is derived from the reference's but differs from it.
        // The kinds thus differ only in their options, and none repeats the reference's random
        // stream.
        const std::vector<StrongSearch::MoveFigure> own = search(
            strongOptionsOf(kinds[k], {.seed = splitMix64(key ^ 0xC0FFEE), .playouts = playouts}),
            views[i], chosen);
        int total = 0;
        // Stays 0 if the kind's search does not list the reference's choice at all; it then counts
        // as starved once there are any visits.
        int visitsOfBest = 0;
        for (const StrongSearch::MoveFigure& figure : own) {
          total += figure.visits;
          if (figure.move == best) visitsOfBest = figure.visits;
        }
        int rank = 1;
        // Only moves with strictly more visits push the rank down, so ties share the better place:
        // with visits 50, 30, 30 and 10, either move with 30 ranks 2.
        for (const StrongSearch::MoveFigure& figure : own) rank += figure.visits > visitsOfBest;
        // Under 5% in whole numbers: of 200 visits, 9 is starved (180 < 200) and 10 is not.
        probe.starved.push_back(visitsOfBest * 20 < total);
        probe.ranks.push_back(rank);
        probe.agrees.push_back(chosen == best);
        probe.passes.push_back(chosen.isPass());
        // Both means come from the reference search, so a kind's own misjudged values do not
        // enter. The same move gives exactly 0.
        probe.regrets.push_back(meanOf(figures, best) - meanOf(figures, chosen));
      }
    }
  };
  std::vector<std::thread> workers;
  // Starts at 1 because the main thread runs work() as well; with --threads 1 no thread is
  // created. The joins must come before the probes are read.
  for (int t = 1; t < threads; ++t) workers.emplace_back(work);
  work();
  for (std::thread& worker : workers) worker.join();

  int probed = 0;
  int policyAgrees = 0;
  for (const Probe& probe : probes) {
    if (probe.candidates < 2) continue;
    ++probed;
    policyAgrees += probe.policyAgrees ? 1 : 0;
  }
  std::cout << fmt::format(
      "{} positions of seed {} with two moves or more (of {}); reference {} playouts\n", probed,
      seed, views.size(), reference);
  // The max keeps the division valid when no position had two moves; the share then prints as 0.
  std::cout << fmt::format("the playout rule's move is the reference's choice in {:.1f}%\n",
                           100.0 * policyAgrees / std::max(1, probed));
  for (std::size_t k = 0; k < kinds.size(); ++k) {
    std::vector<double> agree, regret, starved, rank;
    for (const Probe& probe : probes) {
      if (probe.candidates < 2) continue;
      // As 1 and 0, the mean of the values is the share of agreement, and summarise gives its
      // interval too.
      agree.push_back(probe.agrees[k] ? 1.0 : 0.0);
      regret.push_back(probe.regrets[k]);
      starved.push_back(probe.starved[k] ? 1.0 : 0.0);
      rank.push_back(probe.ranks[k]);
    }
    const Summary a = summarise(agree);
    const Summary r = summarise(regret);
    std::cout << fmt::format(
        "{:<14} {} playouts: the reference's choice {:.1f}% (±{:.1f}), regret {:.4f} (±{:.4f}); "
        "it ranks the reference's choice {:.2f} on average and gives it under 5% of its "
        "playouts in {:.1f}%\n",
        sim::kindName(kinds[k]), playouts, 100 * a.value, 100 * a.half, r.value, r.half,
        summarise(rank).value, 100 * summarise(starved).value);
    // Where its choices part from the reference's: by the seat's cards, leading or answering,
    // and the passes one makes where the other plays.
    constexpr std::pair<int, int> kCards[] = {{1, 4}, {5, 8}, {9, 13}};
    for (const auto& [fewest, most] : kCards) {
      for (const bool leads : {true, false}) {
        std::vector<double> groupAgree, groupRegret;
        for (const Probe& probe : probes) {
          if (probe.candidates < 2 || probe.leads != leads || probe.cards < fewest ||
              probe.cards > most) {
            continue;
          }
          groupAgree.push_back(probe.agrees[k] ? 1.0 : 0.0);
          groupRegret.push_back(probe.regrets[k]);
        }
        // A group without positions prints no line, so the number of lines can differ between
        // runs.
        if (groupAgree.empty()) continue;
        const Summary ga = summarise(groupAgree);
        const Summary gr = summarise(groupRegret);
        // The sum weighs how much a group costs in total: a regret of 0.02 over 50 positions sums
        // to 1, less than 0.005 over 400, which sums to 2.
        std::cout << fmt::format(
            "{:<14}   {:>2}-{:<2} cards, {:<9} {:>4} positions: the reference's choice {:5.1f}% "
            "(±{:4.1f}), regret {:.4f} (±{:.4f}), its sum {:.2f}\n",
            "", fewest, most, leads ? "leading" : "answering", groupAgree.size(), 100 * ga.value,
            100 * ga.half, gr.value, gr.half, gr.value * static_cast<double>(groupRegret.size()));
      }
    }
    int passesWhereItPlays = 0, playsWhereItPasses = 0, answers = 0;
    for (const Probe& probe : probes) {
      // Leading positions are left out, so both counts below are of seats that had a play on the
      // table to answer.
      if (probe.candidates < 2 || probe.leads) continue;
      ++answers;
      passesWhereItPlays += probe.passes[k] && !probe.referencePasses ? 1 : 0;
      playsWhereItPasses += !probe.passes[k] && probe.referencePasses ? 1 : 0;
    }
    std::cout << fmt::format(
        "{:<14}   of {} answers: passes where the reference plays {}, plays where it passes {}\n",
        "", answers, passesWhereItPlays, playsWhereItPasses);
    if (k == 0) continue;
    // Differences are taken position by position, so how hard a position is for both kinds cancels
    // out before the interval is worked out. A positive mean says this kind loses more than the
    // first one.
    std::vector<double> apart;
    for (const Probe& probe : probes) {
      if (probe.candidates >= 2) apart.push_back(probe.regrets[k] - probe.regrets[0]);
    }
    const Summary d = summarise(apart);
    std::cout << fmt::format("{:<14} regret less {}'s, per position: {:+.4f} (±{:.4f})\n", "",
                             sim::kindName(kinds[0]), d.value, d.half);
  }
  return 0;
}
