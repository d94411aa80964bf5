/*
 * Runs searches on a StrongBotWorker and polls it from the test thread for the move. A move that
 * arrives is compared with what StrongBot decides directly on the same view, which works because
 * kQuick fixes both seed and playout count. The ticket given to start must be given again to take,
 * so the tests also change tickets, restart, cancel and destroy the worker part way.
 */
#include "bot/strong_bot_worker.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "support/match_fixture.h"

namespace {

constexpr StrongBotOptions kQuick{.seed = 3, .playouts = 200};

// The record after "One" opened with 3♠ 3♣: "Two" is to move.
class Worker : public testing::Test {
 protected:
  void SetUp() override {
    table.deal(kPlainDeal);
    table.play("One", "3♠ 3♣");
    view = table.game.publicView(table.seat("Two"));
  }
  // Polls the way a frame loop does, a millisecond a frame, until a move comes or time is up.
  static std::optional<BotMove> poll(StrongBotWorker& worker, const BotTicket& ticket) {
    // An empty answer has two causes: nothing is pending any more, as after a stale ticket, or
    // 20'000 sleeps of at least 1 ms, some 20 seconds, went by.
    for (int frame = 0; frame < 20'000; ++frame) {
      if (std::optional<BotMove> move = worker.take(ticket)) return move;
      if (!worker.pending()) return std::nullopt;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return std::nullopt;
  }
  Table table;
  PublicView view;
  // Seat 1 is "Two", and the record holds one move so far.
  const BotTicket ticket{.generation = 1, .seat = 1, .moveNumber = 1};
};

TEST_F(Worker, DeliversTheSearchesMoveForItsTicket) {
  StrongBotWorker worker(kQuick);
  worker.start(view, ticket);
  const std::optional<BotMove> move = poll(worker, ticket);
  ASSERT_TRUE(move);
  EXPECT_EQ(*move, StrongBot(kQuick).decide(view));
  EXPECT_FALSE(worker.pending());
  EXPECT_FALSE(worker.take(ticket)) << "a result is handed over once";
}

TEST_F(Worker, SearchesItsOwnCopyWhileTheMatchMovesOn) {
  StrongBotWorker worker(kQuick);
  auto copied = std::make_unique<PublicView>(view);
  worker.start(*copied, ticket);
  // Frees the view that start was given, so a worker still reading through a reference to it would
  // touch dead memory.
  copied.reset();
  table.pass("Two");  // the record changes on this thread while the search runs
  table.play("Three", "K♠ K♥");
  const std::optional<BotMove> move = poll(worker, ticket);
  ASSERT_TRUE(move);
  EXPECT_EQ(*move, StrongBot(kQuick).decide(view));
}

TEST_F(Worker, DropsAResultWhoseTicketNoLongerStands) {
  StrongBotWorker worker(kQuick);
  worker.start(view, ticket);
  BotTicket newDeal = ticket;
  // Seat and move number stay equal, so the generation alone has to rule the result out.
  ++newDeal.generation;
  EXPECT_FALSE(poll(worker, newDeal));
  EXPECT_FALSE(worker.pending());
  EXPECT_FALSE(worker.take(ticket)) << "the stale result is gone";
}

TEST_F(Worker, ANewStartReplacesTheSearchUnderWay) {
  StrongBotWorker worker(kQuick);
  worker.start(view, ticket);
  table.pass("Two");
  const PublicView later = table.game.publicView(table.seat("Three"));
  const BotTicket laterTicket{.generation = 1, .seat = 2, .moveNumber = 2};
  worker.start(later, laterTicket);
  const std::optional<BotMove> move = poll(worker, laterTicket);
  ASSERT_TRUE(move);
  EXPECT_EQ(*move, StrongBot(kQuick).decide(later));
}

TEST_F(Worker, CancelDropsTheSearchAndItsResult) {
  StrongBotWorker worker(kQuick);
  worker.start(view, ticket);
  // No polling follows: the checks expect the cancel to have taken effect by the time it returns.
  worker.cancel();
  EXPECT_FALSE(worker.pending());
  EXPECT_FALSE(worker.take(ticket));
}

TEST_F(Worker, CanBeDestroyedInTheMiddleOfASearch) {
  auto worker =
      std::make_unique<StrongBotWorker>(StrongBotOptions{.seed = 3, .playouts = 1'000'000});
  worker->start(view, ticket);
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  worker.reset();  // stops the search at its next playout
  SUCCEED();
}

}  // namespace
