// Pig kills: what each play puts at stake, and the payment when the round closes.
#include "base/log.h"
#include "rules/card_id.h"
#include "rules/tl_game.h"
#include "rules/tl_utils.h"

namespace {
// Runs are priced by size alone: six cards, or three pairs, give THREE_DOUBLE_FLUSH, and any other
// size, such as 8 or 10, gives FOUR_DOUBLE_FLUSH.
float bombValue(int type, std::size_t cardCount) {
  if (type == TLUtils::kFourKind) return TLConstant::FOUR_OF_KIND;
  return cardCount == 6 ? TLConstant::THREE_DOUBLE_FLUSH : TLConstant::FOUR_DOUBLE_FLUSH;
}
}  // namespace

void TLGame::updatePigKill(TLPlayer* mover, const std::vector<int>& play) {
  const int type = TLUtils::checkCardType(play);
  switch (type) {
    case TLUtils::kSingle:
    case TLUtils::kPair:
      // The cards of a single or a pair share one rank, so the first card tells whether pigs were
      // played; any other rank closes the trace.
      if (!play.empty() && cards::isPig(play.front())) {
        for (int card : play) {
          // A pair stakes both cards: suits 0 and 2 pass 1 and 3 to addPigBase.
          --countBig;
          pigKillInfo.addPigBase(static_cast<float>(getPointPig(card)), mover);
        }
      } else {
        pigKillInfo.endTrace();
      }
      break;
    case TLUtils::kFourKind:
    case TLUtils::kDoubleFlush:
      // A victim already set means something is at stake, so this bomb kills it for the mover.
      if (pigKillInfo.victim != nullptr) {
        pigKillInfo.killPig(mover, bombValue(type, play.size()));
      } else {
        // The bomb itself is now at stake, with its player as the victim.
        pigKillInfo.addPigBase(bombValue(type, play.size()), mover);
      }
      break;
    default:
      pigKillInfo.endTrace();
      break;
  }
}

void TLGame::summarizePigKill() {
  TLPigKillInfo& info = pigKillInfo;
  // A victim who already holds a rank pays nothing.
  if (info.isActive && info.victim != nullptr && info.killer != nullptr && info.victim->rank <= 0) {
    const int points = static_cast<int>(info.pigBase);
    // Worked in double so that a large stake keeps its precision; multi scales this amount but not
    // the points.
    const auto amount = static_cast<std::int64_t>(static_cast<double>(betMoney) *
                                                  static_cast<double>(info.pigBase) * info.multi);
    addMoney(info.victim, -amount);
    info.victim->point -= points;
    info.killer->point += points;
    if (events_) events_->OnKillPig(info.killer, info.victim, points);
    logging::info("{} Chat {} logic win {} real win {}", info.killer->name, info.victim->name,
                  amount, info.victim->pxMoney - amount);
  }
  info.endTrace();
}
