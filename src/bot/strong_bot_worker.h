#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#if TL_SINGLE_THREAD
#include <chrono>

#include "bot/strong_search.h"
#else
#include <thread>
#endif

#include "bot/strong_bot.h"

// Names the turn a search was started for. The table changes `generation` whenever what was
// asked no longer stands (a new deal, a cleared table); `moveNumber` is the number of moves in
// the view's history, so a result can never answer a later turn of the same seat.
struct BotTicket {
  std::uint64_t generation = 0;
  int seat = -1;
  std::size_t moveNumber = 0;
  bool operator==(const BotTicket&) const = default;
};

// Runs the strong bot's search on a thread of its own so the frame loop never waits for it.
// The search touches nothing but its own copy of the view; the match record stays on the main
// thread, and the move is played there, through logicMakeMove, like any other.
//
//   StrongBotWorker worker;                                   // one per table
//   // A bot seat's turn begins:
//   const BotTicket ticket{generation, seatIndex, game.moveHistory().size()};
//   worker.start(game.publicView(*seat), ticket);
//   // Every frame, once the bot's thinking time is over:
//   if (std::optional<BotMove> move = worker.take(ticket))
//     game.logicMakeMove(seat->name, move->bytes(), move->isPass(), false);
//   // A new deal or a cleared table: ++generation; worker.cancel();
//
// cancel(), start() and the destructor stop a running search and wait only for its next stop
// check, which comes after every playout (tens of microseconds).
class StrongBotWorker {
 public:
  explicit StrongBotWorker(StrongBotOptions options = {}) : bot_(options) {}
  ~StrongBotWorker() { cancel(); }
  StrongBotWorker(const StrongBotWorker&) = delete;
  StrongBotWorker& operator=(const StrongBotWorker&) = delete;

  // Starts a search for `view.seat`, dropping any search still under way and its result.
  void start(PublicView view, BotTicket ticket);
  // The move once the search is done, if `current` is the ticket it was started for; a result
  // for another ticket is dropped. Empty while searching and after cancel(). Never blocks.
  std::optional<BotMove> take(const BotTicket& current);
  // Stops the search under way, if any, and drops its result.
  void cancel();
  // A search was started and its result has not been taken or dropped yet.
  bool pending() const { return job_ != nullptr; }

 private:
#if TL_SINGLE_THREAD
  // With one thread (the browser's) the search advances a slice each time take() looks, which
  // the table does once a frame: a frame never waits longer than that for the bot.
  static constexpr std::chrono::milliseconds kSlice{5};
#endif

  struct Job {
    PublicView view;
    BotTicket ticket;
#if TL_SINGLE_THREAD
    std::unique_ptr<StrongSearch> search;
#endif
    BotMove move;                   // written by the search thread before `done`
    std::atomic<bool> done{false};  // released by the search thread, acquired by take()
  };

  StrongBot bot_;
  std::unique_ptr<Job> job_;
#if !TL_SINGLE_THREAD
  std::jthread thread_;  // the last search; joined before its job is dropped
#endif
};
