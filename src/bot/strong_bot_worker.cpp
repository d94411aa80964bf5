#include "bot/strong_bot_worker.h"

#if TL_SINGLE_THREAD
// A build with one thread (the browser's): the search runs on the frame loop, a slice at each
// look. Seeded, it plays the same playouts in the same order as a search run whole, so the move
// is the desktop's.
void StrongBotWorker::start(PublicView view, BotTicket ticket) {
  cancel();
  job_ = std::make_unique<Job>();
  job_->ticket = ticket;
  job_->search = std::make_unique<StrongSearch>(bot_.options(), std::move(view));
}

std::optional<BotMove> StrongBotWorker::take(const BotTicket& current) {
  if (!job_) return std::nullopt;
  if (job_->ticket != current) {
    job_.reset();  // asked about another turn: this one's answer would never be played
    return std::nullopt;
  }
  if (!job_->search->step(kSlice)) return std::nullopt;
  BotMove move = job_->search->result();
  job_.reset();
  return move;
}

void StrongBotWorker::cancel() { job_.reset(); }

#else

void StrongBotWorker::start(PublicView view, BotTicket ticket) {
  cancel();
  job_ = std::make_unique<Job>();
  job_->view = std::move(view);
  job_->ticket = ticket;
  thread_ = std::jthread([bot = bot_, job = job_.get()](std::stop_token stop) {
    BotMove move = bot.decide(job->view, stop);
    if (stop.stop_requested()) return;  // cancelled: nobody will read it
    job->move = std::move(move);
    job->done.store(true, std::memory_order_release);
  });
}

std::optional<BotMove> StrongBotWorker::take(const BotTicket& current) {
  if (!job_ || !job_->done.load(std::memory_order_acquire)) return std::nullopt;
  // The search has finished with the job; its thread is joined by the next start or cancel.
  std::unique_ptr<Job> finished = std::move(job_);
  if (finished->ticket != current) return std::nullopt;
  return std::move(finished->move);
}

void StrongBotWorker::cancel() {
  if (thread_.joinable()) {
    thread_.request_stop();
    thread_.join();
  }
  job_.reset();
}
#endif
