#include "table/tl_controller.h"

#include <algorithm>
#include <thread>

#include "ads/ad_manager.h"
#include "base/log.h"
#include "base/prefs.h"
#include "bot/default_bot.h"
#include "engine/guarded.h"
#include "engine/resources.h"
#include "profile/user_settings.h"
#include "rules/tl_utils.h"
#include "shell/game_manager.h"
#include "shell/sound_keys.h"
#include "shell/sound_manager.h"
#include "shell/texts.h"
#include "table/base_hub.h"
#include "table/base_info.h"
#include "table/card.h"
#include "table/card_in_hand.h"
#include "table/card_on_table.h"
#include "table/card_pictures.h"
#include "table/high_score_store.h"
#include "table/table_services.h"
#include "table/tl_scene.h"

namespace {

// Sums of frame durations drift from multiples of a step by float rounding.
constexpr double kDealTolerance = 1e-6;

struct SeatSetup {
  const char* name;
  const char* nickName;
  std::int64_t userId;
  bool isBot;
};
constexpr SeatSetup kSeats[] = {{"One", "You", 1, false},
                                {"Two", "Player 1", 2, true},
                                {"Three", "Player 2", 3, true},
                                {"Four", "Player 3", 4, true}};
constexpr std::int64_t kSeatMoney = 100;
constexpr std::int64_t kStake = 100;
constexpr int kTimeout = 10;

void playSound(std::string_view key) {
  if (SoundManager* sound = SoundManager::Instance()) sound->OnPlaySound(key);
}

// The instant wins as players call them.
std::string_view instantWinName(TLWhiteWinType type) {
  switch (type) {
    case TLWhiteWinType::TU_QUY_HEO:
      return texts::get(TextKey::InstantWinFourTwos);
    case TLWhiteWinType::SAU_DOI:
      return texts::get(TextKey::InstantWinSixPairs);
    case TLWhiteWinType::NAM_DOI_THONG:
      return texts::get(TextKey::InstantWinFivePairsInARow);
    case TLWhiteWinType::DONG_MAU:
      return texts::get(TextKey::InstantWinOneColour);
    case TLWhiteWinType::SANH_RONG:
      return texts::get(TextKey::InstantWinDragon);
    case TLWhiteWinType::TU_QUY_BA:
      return texts::get(TextKey::InstantWinFourThrees);
    case TLWhiteWinType::BA_BON_DOI_THONG_CO_BA:
      return texts::get(TextKey::InstantWinPairsWithTheThreeOfSpades);
    case TLWhiteWinType::NONE:
      break;
  }
  return "";
}

}  // namespace

void TLController::onCreated() {
  MonoSingleton<TLController>::onCreated();
  LoadCard();
  player.clear();
}

void TLController::onFirstFrame() { OnJoinTable(); }

void TLController::LoadCard() {
  Sprites& pictures = sprites();
  cards.clear();
  for (int id = 0; id < 52; ++id) {
    const std::string path =
        cardPicturePath(id, fourColour_ ? CardFaces::FourColour : CardFaces::Classic);
    if (pictures.has(path)) {
      cards[id] = pictures.get(path);
    } else {
      logging::error("Eo load duoc");
      logging::warning("No card picture at \"{}\"", path);
    }
  }
  logging::info("Card {}", cards.size());
}

void TLController::useFourColourFaces(bool fourColour) {
  if (fourColour == fourColour_) return;
  fourColour_ = fourColour;
  if (fourColour_) addFourColourPictures(sprites());
  LoadCard();
  redrawCardFaces();
}

void TLController::redrawCardFaces() {
  // Every card view of the table shows its face: in the hand, on the table, in the leftovers.
  std::vector<Node*> stack{&scene().screenOf(node())};
  while (!stack.empty()) {
    Node* at = stack.back();
    stack.pop_back();
    if (Card* view = at->get<Card>(); view && view->cardId >= 0 && view->imgCard) {
      if (const SpriteId face = getSpriteById(view->cardId); face != 0)
        view->imgCard->sprite = face;
    }
    for (const auto& child : at->children()) stack.push_back(child.get());
  }
}

SpriteId TLController::getSpriteById(int id) const {
  const auto found = cards.find(id);
  return found == cards.end() ? 0 : found->second;
}

BaseHub* TLController::hubOf(const TLPlayer* p) const {
  if (p == nullptr) return nullptr;
  for (const auto& [name, hub] : player) {
    if (name == p->name) return hub.get();
  }
  return nullptr;
}

SeatSignals* TLController::seatOf(const TLPlayer* p) {
  if (p == nullptr || p->position < 0 || p->position >= static_cast<int>(seats.size()))
    return nullptr;
  for (const auto& [name, hub] : player) {
    if (name == p->name && hub) return &seats[static_cast<std::size_t>(p->position)];
  }
  return nullptr;
}

void TLController::showPoints() {
  std::vector<int> shown;
  for (const auto& seat : game->players) shown.push_back(seat->point);
  showPoints(shown);
}

void TLController::showPoints(const std::vector<int>& shown) {
  boardPoints_ = shown;
  signals.pointsShown.notify(game->players, shown);
}

void TLController::useRandom(Random& source) {
  random_ = &source;
  if (game) game->setRandom(source);
}

void TLController::OnJoinTable() {
  game = std::make_unique<TLGame>(kStake, kTimeout);
  game->setRandom(*random_);
  game->setBot(&defaultBot());
  game->setEvents(this);
  // The run's high-score counter, when the program made one; a table without it counts nothing.
  if (HighScoreStore* store = HighScoreStore::Find()) game->setHighScore(&store->counter());
  for (int position = 0; position < 4; ++position) {
    const SeatSetup& setup = kSeats[position];
    game->addPlayer(std::make_unique<TLPlayer>(setup.name, setup.nickName, setup.userId, kSeatMoney,
                                               position, setup.isBot));
  }
  player.clear();
  for (const auto& seat : game->players) {
    const auto position = static_cast<std::size_t>(seat->position);
    if (position >= hubs.size() || !hubs[position]) {
      logging::error("No seat hub at position {} for {}: the seat is not shown", position,
                     seat->name);
      continue;
    }
    player.emplace_back(seat->name, hubs[position]);
  }
  for (TLPlayer* seat : game->tlPlayers()) {
    if (SeatSignals* shown = seatOf(seat)) shown->joined.notify(seat);
  }
  showPoints();
  loadSavedMatch();
}

void TLController::OnStartGame() {
  if (!game) return;
  savedMatch_.reset();  // a new deal is saved over it
  // Nothing of an earlier match (its end display, its deal, a bot still thinking) may act
  // inside this one.
  stopAllSequences();
  dropStrongSearch();
  instantWins_.clear();
  chooseBots();
  result_ = {};
  isResume = true;
  isDealCard = false;
  isNewRound = true;
  showPoints();
  signals.cleared.notify();
  for (TLPlayer* tlSeat : game->tlPlayers()) {
    if (SeatSignals* shown = seatOf(tlSeat)) {
      shown->cleared.notify();
      shown->started.notify(tlSeat);
    }
  }
  services.onJoinGame();

  startingMatch_ = true;
  firstMatchOfDeal_ = game->isLastFirstBlood;
  {
    // A deal that ends at once (an instant win) settles the match: all its writes go together.
    const PrefsBatch batch(engine().prefs());
    game->startGame();
  }
  startingMatch_ = false;

  if (game->userSeat() == nullptr) logging::error("Eo tim thay thang main");
  for (TLPlayer* seat : game->tlPlayers()) {
    if (SeatSignals* shown = seatOf(seat))
      shown->cardCount.notify(static_cast<int>(seat->hand.size()));
  }
  showDealPile(false);
  start(OnWaitingStartgame());
}

// The difficulty is read as a match starts or is resumed, never in the middle of one.
void TLController::chooseBots() {
  const UserSettings* settings = UserSettings::Find();
  difficulty_ = settings ? settings->current().difficulty : Difficulty::Normal;
  if (difficulty_ == Difficulty::Hard) {
    strongWorker_ = std::make_unique<StrongBotWorker>(strongBotOptions);
  } else {
    strongWorker_.reset();
  }
  logging::info("A match against {} bots", difficulty_ == Difficulty::Hard ? "strong" : "default");
}

Sequence TLController::OnWaitingStartgame() {
  co_await endOfFrame();
  if (!panelDealtCard) logging::error("No deal pile on the table: the cards fly from its centre");
  // The flights keep to the table's clock, not to frames: a frame longer than a step (a fast
  // table, a slow machine) sends every flight whose moment has come, so the hands are shown
  // whole before the first turn at any pace.
  const int flights = kDealRounds * static_cast<int>(player.size());
  const double begun = tableTime_;
  for (int sent = 0;;) {
    const double elapsed = tableTime_ - begun;
    for (; sent < flights && sent * static_cast<double>(kDealStep) <= elapsed + kDealTolerance;
         ++sent) {
      const std::string& name = player[static_cast<std::size_t>(sent) % player.size()].first;
      Node& from = panelDealtCard ? *panelDealtCard : node();
      if (SeatSignals* shown = seatOf(game->getTLPlayer(name))) shown->cardDealt.notify(from);
    }
    // The next flight's moment; after the last, the deal's end, a step after it.
    const double next = sent * static_cast<double>(kDealStep);
    if (sent == flights && elapsed + kDealTolerance >= next) break;
    co_await wait(static_cast<float>(next - elapsed));
  }
  co_await endOfFrame();
  isDealCard = true;
}

void TLController::OnTurn(TLPlayer* p, bool newRound) {
  isNewRound = newRound;
  start(OnWaitingOnTurn(p));
}

Sequence TLController::OnWaitingOnTurn(TLPlayer* p) {
  co_await wait(!isDealCard ? kFirstTurnWait : isNewRound ? kNewRoundTurnWait : 0.0f);
  if (p == nullptr) co_return;
  if (SeatSignals* shown = seatOf(p)) shown->turnShown.notify(p, isNewRound);
  if (p->isBots) start(OnWaitingBot(p));
}

Sequence TLController::OnWaitingBot(TLPlayer* p) {
  const float thinking = random_->range(kBotThinkMin, kBotThinkMax);
  if (difficulty_ == Difficulty::Hard && strongWorker_ && game) {
    start(strongBotTurn(p, thinking));
    co_return;
  }
  co_await wait(thinking);
  if (game) {
    const PrefsBatch batch(engine().prefs());
    game->processForBot(p);
  }
}

BotTicket TLController::ticketFor(const TLPlayer& p) const {
  BotTicket ticket{generation_, -1, game ? game->moveHistory().size() : 0};
  for (std::size_t i = 0; game && i < game->players.size(); ++i) {
    if (game->players[i]->name == p.name) ticket.seat = static_cast<int>(i);
  }
  return ticket;
}

// A deliberate departure from the table's one-thread rule: the strong bot searches on a worker
// thread so the frame loop never waits for it. The worker gets a copy of the seat's view and
// touches nothing else; its move comes back here, to the main thread, and is played only for
// the turn it was asked for (the ticket: this deal, this seat, this many moves made).
Sequence TLController::strongBotTurn(TLPlayer* p, float thinking) {
  if (p == nullptr || !game->isPlaying || game->waitForPlayer != p) co_return;
  const BotTicket ticket = ticketFor(*p);
  strongWorker_->start(game->publicView(*p), ticket);
  StrongTurn& turn = strongTurn_.emplace();
  turn.ticket = ticket;
  turn.seat = p->name;
  turn.started = turn.lastFrame = std::chrono::steady_clock::now();
  turn.firstFrame = engine().frameCount();
  co_await wait(thinking);
  // The frame hook takes the answer as soon as it comes; a window waits for it frame by frame.
  while (strongTurn_ && strongTurn_->ticket == ticket && !strongTurn_->move) {
    if (!strongWorker_->pending()) break;
    if (waitForStrongBot) {
      pollStrongSearch();
      if (!strongTurn_->move) std::this_thread::sleep_for(std::chrono::microseconds(200));
      continue;
    }
    co_await nextFrame();
  }
  if (!strongTurn_ || strongTurn_->ticket != ticket || !strongTurn_->move) co_return;
  const StrongTurn answered = std::move(*strongTurn_);
  strongTurn_.reset();
  if (ticketFor(*p) != ticket || game->waitForPlayer != p || !game->isPlaying) {
    logging::info("The strong bot's move for {} came after its turn; dropped", p->name);
    co_return;
  }
  reportStrongTurn(answered);
  const std::vector<std::uint8_t> bytes = answered.move->bytes();
  // A move that ends the match writes the high score, the statistics and the match: together.
  const PrefsBatch batch(engine().prefs());
  game->logicMakeMove(p->name, bytes, answered.move->isPass(), false);
  if (game->isPlaying && game->waitForPlayer == p && ticketFor(*p) == ticket) {
    // Never a bot left without a move: the match refused the search's answer.
    logging::error("The match refused the strong bot's move {}for {}; the default bot moves",
                   TLUtils::showCard(answered.move->cards), p->name);
    game->processForBot(p);
  }
}

void TLController::onFrame(float dt) {
  tableTime_ += dt;
  pollStrongSearch();
}

void TLController::pollStrongSearch() {
  if (!strongTurn_) return;
  const auto now = std::chrono::steady_clock::now();
  StrongTurn& turn = *strongTurn_;
  turn.longestFrameMs = std::max(
      turn.longestFrameMs, std::chrono::duration<double, std::milli>(now - turn.lastFrame).count());
  turn.lastFrame = now;
  if (!turn.move && strongWorker_) {
    turn.move = strongWorker_->take(turn.ticket);
    if (turn.move) {
      turn.searchMs = std::chrono::duration<double, std::milli>(now - turn.started).count();
    }
  }
}

void TLController::reportStrongTurn(const StrongTurn& turn) const {
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - turn.started).count();
  const std::uint64_t frames = engine().frameCount() - turn.firstFrame;
  logging::info(
      "Strong bot {}: searched {:.0f} ms; its turn ran {} frames in {:.2f} s, {:.1f} frames a "
      "second, the longest {:.1f} ms",
      turn.seat, turn.searchMs, frames, seconds, seconds > 0 ? frames / seconds : 0.0,
      turn.longestFrameMs);
}

void TLController::dropStrongSearch() {
  ++generation_;
  strongTurn_.reset();
  if (strongWorker_) strongWorker_->cancel();
}

void TLController::OnCombat() {
  if (!game) return;
  const int voice = random_->range(0, 3);
  logging::info("random {}", voice);
  playSound(voice == 0   ? SoundKey::PLAY
            : voice == 1 ? SoundKey::CHAY_DI_DAU
                         : SoundKey::CHAY_DANG_TROI);
  signals.playPressed.notify(*game);
}

void TLController::OnPass() {
  if (!game) return;
  playSound(SoundKey::BO_QUA);
  const PrefsBatch batch(engine().prefs());
  if (TLPlayer* one = game->userSeat()) game->logicMakeMove(one->name, {}, true, false);
}

void TLController::OnCombatSuccess(TLPlayer* p, const std::vector<int>& played) {
  signals.playAccepted.notify();
  isNewRound = false;
  SeatSignals* shown = seatOf(p);
  if (shown == nullptr) {
    logging::error("Eo co tren UI");
    return;
  }
  shown->played.notify(p, played);
  shown->cardCount.notify(static_cast<int>(p->hand.size()));
}

void TLController::OnPassTurnSuccess(TLPlayer* p) {
  if (SeatSignals* shown = seatOf(p)) shown->passed.notify(true);
}

void TLController::OnNewRound() {
  signals.roundBegun.notify();
  start(OnWaitingNewRound());
}

Sequence TLController::OnWaitingNewRound() {
  co_await wait(kPassMarksClear);
  isNewRound = true;
  for (const auto& [name, hub] : player) {
    if (SeatSignals* shown = seatOf(game->getTLPlayer(name))) shown->passed.notify(false);
  }
}

void TLController::OnEndTurn(TLPlayer* p) {
  if (SeatSignals* shown = seatOf(p)) shown->turnEnded.notify(p);
}

void TLController::OnDeadSuccess(TLPlayer* p) {
  if (SeatSignals* shown = seatOf(p)) shown->caught.notify();
}

void TLController::OnWin(TLPlayer* p) {
  if (SeatSignals* shown = seatOf(p)) shown->placed.notify(p->rank - 1);
}

void TLController::OnKillPig(TLPlayer* killer, TLPlayer* victim, int point) {
  if (killer && victim) result_.pigKills.push_back({killer->name, victim->name, point});
  if (SeatSignals* shown = seatOf(killer)) shown->points.notify(point);
  if (SeatSignals* shown = seatOf(victim)) shown->points.notify(-point);
}

void TLController::OnEndGame() {
  if (!game) return;
  // The board's totals run over the matches: each match adds its points.
  for (const auto& seat : game->players) seat->addTotal(seat->point);
  if (startingMatch_) noteInstantWins();
  // A match still in play, or one ending at its deal, is settled; an abandoned one, or a second
  // announcement of the same end, is not.
  if (!abandoning_ && (game->isPlaying || startingMatch_)) reportResult();
  if (game->waitForPlayer != nullptr) OnEndTurn(game->waitForPlayer);
  start(OnWaitingEndGame());
}

void TLController::noteInstantWins() {
  // The kinds that count only in a first match are judged as the deal judged them; the match
  // record has already left that state behind when it reports the end.
  const bool ruleNow = game->isLastFirstBlood;
  game->isLastFirstBlood = firstMatchOfDeal_;
  for (const auto& seat : game->players) {
    std::vector<int> winning;
    const TLWhiteWinType kind = game->checkEarlyWinGame(seat->hand, winning);
    if (kind != TLWhiteWinType::NONE) {
      result_.instantWinners.push_back(seat->name);
      instantWins_.emplace_back(seat->nickName, kind);
    }
  }
  game->isLastFirstBlood = ruleNow;
}

void TLController::reportResult() {
  MatchResult result = std::move(result_);
  result_ = {};
  for (std::size_t i = 0; i < game->players.size(); ++i) {
    const TLPlayer& seat = *game->seat(i);
    result.seats.push_back({seat.name, seat.rank, seat.point});
  }
  guarded("A match result listener", node().name, [&] { matchSettled.notify(result); });
}

Sequence TLController::OnWaitingEndGame() {
  co_await wait(kEndDisplayWait);
  showDealPile(true);
  signals.endShown.notify();
  showPoints();
  saveMatch();  // the board now shows this match's points
  for (TLPlayer* seat : game->tlPlayers()) {
    if (SeatSignals* shown = seatOf(seat)) {
      shown->leftovers.notify(seat->hand);
      shown->points.notify(seat->point);
    }
  }
  if (GameManager* manager = instantWins_.empty() ? nullptr : GameManager::Instance()) {
    for (const auto& [nickName, kind] : instantWins_) {
      manager->ShowNotification(texts::format(TextKey::InstantWin, nickName, instantWinName(kind)));
    }
  }
  instantWins_.clear();
  services.onLeaveGame();
  co_await wait(kAdvertWait);
  if (AdManager* ads = AdManager::Instance()) ads->ShowInterstitial();
  afterMatch.notify();
}

void TLController::OnNewGame() {
  if (!game) return;
  isResume = false;
  for (const auto& seat : game->players) {
    seat->setTotal(0);
    seat->setPoint(0);
  }
  abandoning_ = true;
  game->onReplayGame();
  abandoning_ = false;
  result_ = {};
  OnClear();
  showPoints();
  game->firstBlood = true;
  game->isLastFirstBlood = true;
  // A fresh series: nothing of the old one is resumed after a restart.
  savedMatch_.reset();
  MatchStore::discard(engine().prefs());
}

void TLController::OnClear() {
  signals.cleared.notify();
  if (game) {
    for (TLPlayer* tlSeat : game->tlPlayers()) {
      if (SeatSignals* shown = seatOf(tlSeat)) {
        shown->cleared.notify();
        shown->started.notify(tlSeat);
        shown->turnEnded.notify(tlSeat);
      }
    }
  }
  showDealPile(true);
  stopAllSequences();
  dropStrongSearch();
  instantWins_.clear();
  services.onLeaveGame();
}

void TLController::OnFinish() {
  if (!game) return;
  for (TLPlayer* seat : game->tlPlayers()) {
    if (SeatSignals* shown = seatOf(seat)) shown->leftovers.notify(seat->hand);
  }
}

void TLController::showDealPile(bool isShow) {
  if (panelDealtCard) panelDealtCard->setActive(isShow);
}
