// The default bot's move for the seat whose turn it is.
#include "bot/default_bot.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "base/log.h"
#include "base/random.h"
#include "bot/bot_choice.h"
#include "rules/card_id.h"
#include "rules/hand_split.h"
#include "rules/tl_game.h"
#include "rules/tl_utils.h"

namespace {

bool holdsThreeOfSpades(const std::vector<int>& cardList) {
  return std::find(cardList.begin(), cardList.end(), cards::kThreeOfSpades) != cardList.end();
}

// The candidate that holds every double flush of the hand together, when they do not form one.
bool isMergedDoubleFlush(const std::vector<int>& candidate, const std::vector<int>& hand) {
  return TLUtils::checkCardType(candidate) != TLUtils::kDoubleFlush &&
         candidate == TLUtils::subList(hand, TLUtils::removeDoubleFlush(hand));
}

// The lowest run of consecutive pairs inside a merged double-flush candidate.
std::vector<int> lowestDoubleFlush(const std::vector<int>& merged) {
  std::vector<int> run;
  for (int card : merged) {
    if (!run.empty() && cards::rankOf(card) > cards::rankOf(run.back()) + 1) break;
    run.push_back(card);
  }
  return run;
}

}  // namespace

void DefaultBot::moveFor(TLGame& game, TLPlayer& seat) {
  TLPlayer* const bot = &seat;
  const std::vector<int>& currentCard = game.currentCard;
  const bool firstBlood = game.firstBlood;
  const bool isLastFirstBlood = game.isLastFirstBlood;

  const bool pigOnTable = std::any_of(currentCard.begin(), currentCard.end(), cards::isPig);
  const std::vector<std::vector<int>> candidates =
      TLUtils::prepareQuickChoice(currentCard, bot->hand);

  // Would logicMakeMove take this play? The bot must never be left without a move.
  auto accepted = [&](const std::vector<int>& play) {
    std::vector<int> table = currentCard;
    std::vector<int> tried = play;
    if (!TLUtils::checkCardValid(table, tried)) return false;
    return !(firstBlood && isLastFirstBlood) || game.holdsFirstPlayBound(play);
  };

  std::optional<std::vector<int>> choice;
  std::size_t chosenAt = 0;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    if (!firstBlood || holdsThreeOfSpades(candidates[i])) {
      choice = candidates[i];
      chosenAt = i;
      break;
    }
  }

  bool isSkip = false;
  std::vector<int> play;
  if (candidates.empty()) {
    isSkip = true;
  } else if (choice) {
    if (pigOnTable && bot->hand.size() >= 10 && game.random().range(0, 10) % 2 == 0) {
      logging::info("Tao co heo nhung eo danh");
      isSkip = true;
    } else if (accepted(*choice)) {
      play = *choice;
    } else if (currentCard.empty() && isMergedDoubleFlush(*choice, bot->hand) &&
               accepted(lowestDoubleFlush(*choice))) {
      // Two separate double flushes merged into one candidate: lead the lower one alone.
      play = lowestDoubleFlush(*choice);
    } else {
      for (std::size_t i = chosenAt + 1; i < candidates.size() && play.empty(); ++i) {
        if (accepted(candidates[i])) play = candidates[i];
      }
      if (play.empty() && currentCard.empty() && !bot->hand.empty()) play = {bot->hand.front()};
      isSkip = play.empty();
    }
  } else if (isLastFirstBlood) {
    logging::error("Lỗi AI chọn bài");
    if (!bot->hand.empty()) play = {bot->hand.front()};
    isSkip = play.empty();
  } else {
    isSkip = true;
  }

  const std::vector<std::uint8_t> bytes(play.begin(), play.end());
  game.logicMakeMove(bot->name, bytes, isSkip, false);
}

MatchBot& defaultBot() {
  static DefaultBot bot;
  return bot;
}
