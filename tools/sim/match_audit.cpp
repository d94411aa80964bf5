#include "sim/match_audit.h"

#include <utility>

namespace sim {

void MatchAudit::beginDeal() {
  // The list of plays keeps its room from deal to deal: the fuzzer deals thousands of times.
  std::vector<int> room = std::move(played_);
  room.clear();
  const std::uint64_t changes = playedChanges_ + 1;
  *this = MatchAudit{};
  played_ = std::move(room);
  playedChanges_ = changes;
}

void MatchAudit::OnCombatSuccess(TLPlayer* /*player*/, const std::vector<int>& cards) {
  played_.insert(played_.end(), cards.begin(), cards.end());
  ++playedChanges_;
  ++moves_;
}

void MatchAudit::OnPassTurnSuccess(TLPlayer* /*player*/) { ++moves_; }

void MatchAudit::OnDeadSuccess(TLPlayer* /*player*/) { ++caught_; }

void MatchAudit::OnWin(TLPlayer* /*player*/) { ++wins_; }

void MatchAudit::OnKillPig(TLPlayer* /*killer*/, TLPlayer* /*victim*/, int point) {
  ++pigKills_;
  pigKillPoints_ += point;
}

}  // namespace sim
