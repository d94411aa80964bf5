#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "base/prefs.h"
#include "base/random.h"
#include "rules/high_score.h"
#include "rules/tl_game.h"
#include "rules/tl_utils.h"
#include "support/cards.h"

// A deal with no instant win in which "One" holds the 3 of spades.
inline const std::vector<std::string> kPlainDeal = {
    "3♠ 3♣ 4♠ 4♣ 4♥ 6♠ 10♠ J♣ Q♠ Q♦ K♣ A♣ 2♣",
    "5♦ 5♥ 6♦ 6♥ 7♣ 8♠ 10♣ J♦ J♥ Q♥ K♦ A♠ 2♥",
    "3♥ 4♦ 5♠ 5♣ 7♦ 8♣ 8♥ 9♥ K♠ K♥ A♦ A♥ 2♦",
    "3♦ 6♣ 7♠ 7♥ 8♦ 9♠ 9♣ 9♦ 10♦ 10♥ J♠ Q♣ 2♠",
};

// A high-score counter over a store of the test's own.
struct TestHighScore {
  MemoryPrefs store;
  HighScore counter{store};
};

// A random source that answers from a script, then falls back to a seeded stream.
class ScriptedRandom : public Random {
 public:
  explicit ScriptedRandom(std::deque<int> script = {}) : Random(1), script_(std::move(script)) {}
  int range(int minInclusive, int maxExclusive) override {
    if (script_.empty()) return Random::range(minInclusive, maxExclusive);
    const int value = script_.front();
    script_.pop_front();
    return value;
  }
  using Random::range;
  void push(int value) { script_.push_back(value); }

 private:
  std::deque<int> script_;
};

// The draws that make the shuffle leave the deck in id order and the deal hand each seat the
// given cards, one per pass in seat order.
inline std::deque<int> riggedDeal(const std::vector<CardList>& hands) {
  std::deque<int> draws(52, 0);  // always the first id left: the deck ends in id order
  std::vector<int> deck(52);
  for (int i = 0; i < 52; ++i) deck[i] = i;
  for (std::size_t pass = 0; pass < 13; ++pass) {
    for (const CardList& handCards : hands) {
      const int card = handCards.at(pass);
      const auto at = std::find(deck.begin(), deck.end(), card);
      EXPECT_NE(at, deck.end()) << "card " << card << " dealt twice";
      draws.push_back(static_cast<int>(at - deck.begin()));
      deck.erase(at);
    }
  }
  return draws;
}

// Records every match event as one short line, in order.
class RecordingEvents : public MatchEvents {
 public:
  std::vector<std::string> lines;
  void OnCombatSuccess(TLPlayer* p, const std::vector<int>& cards) override {
    lines.push_back("play " + p->name + " " + TLUtils::showCard(cards));
  }
  void OnPassTurnSuccess(TLPlayer* p) override { lines.push_back("pass " + p->name); }
  void OnNewRound() override { lines.push_back("new round"); }
  void OnEndTurn(TLPlayer* p) override { lines.push_back("end turn " + p->name); }
  void OnDeadSuccess(TLPlayer* p) override { lines.push_back("caught " + p->name); }
  void OnWin(TLPlayer* p) override { lines.push_back("win " + p->name); }
  void OnKillPig(TLPlayer* killer, TLPlayer* victim, int point) override {
    lines.push_back("kill " + killer->name + " " + victim->name + " " + std::to_string(point));
  }
  void OnEndGame() override { lines.push_back("end game"); }
  void OnTurn(TLPlayer* p, bool isNewRound) override {
    lines.push_back("turn " + (p ? p->name : std::string("none")) + (isNewRound ? " leads" : ""));
  }
  int count(const std::string& line) const {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }
};

// The table as the controller sets it up: stake 100, timeout 10, the user and three bots, the
// user's settlements counted.
struct Table {
  TestHighScore highScore;
  TLGame game{100, 10};
  ScriptedRandom random;
  RecordingEvents events;
  std::array<TLPlayer*, 4> seats{};

  Table() {
    const char* names[] = {"One", "Two", "Three", "Four"};
    const char* nicks[] = {"You", "Player 1", "Player 2", "Player 3"};
    for (int i = 0; i < 4; ++i) {
      seats[i] = static_cast<TLPlayer*>(
          game.addPlayer(std::make_unique<TLPlayer>(names[i], nicks[i], i + 1, 100, i, i != 0)));
    }
    game.setRandom(random);
    game.setEvents(&events);
    game.setHighScore(&highScore.counter);
  }

  TLPlayer& seat(const std::string& name) { return *game.getTLPlayer(name); }

  // Deals the four hands (display texts, 13 cards each) through the real start of a match.
  void deal(const std::vector<std::string>& hands) {
    std::vector<CardList> ids;
    for (const std::string& text : hands) ids.push_back(hand(text));
    for (int draw : riggedDeal(ids)) random.push(draw);
    game.startGame();
  }

  // Replaces the dealt hands (sorted), for scenarios that need particular cards; the cards
  // need not add up to a deck.
  void setHands(const std::vector<std::string>& hands) {
    for (std::size_t i = 0; i < hands.size(); ++i) {
      seats[i]->hand = hand(hands[i]);
      TLUtils::sortCard(seats[i]->hand);
    }
  }

  void play(const std::string& name, const std::string& cardsText) {
    const CardList ids = hand(cardsText);
    std::vector<std::uint8_t> bytes(ids.begin(), ids.end());
    game.logicMakeMove(name, bytes, false, false);
  }
  void pass(const std::string& name) { game.logicMakeMove(name, {}, true, false); }
};

// The parts of the match state that a refused move must leave alone.
struct MatchSnapshot {
  std::vector<CardList> hands;
  std::vector<int> points;
  std::vector<bool> banned;
  CardList currentCard;
  const TLPlayer* waitForPlayer;
  const TLPlayer* lastStand;
  bool firstBlood, forceDuel, isPlaying;
  float pigBase;
  const TLPlayer* victim;
  int countBig;

  explicit MatchSnapshot(const TLGame& g)
      : currentCard(g.currentCard),
        waitForPlayer(g.waitForPlayer),
        lastStand(g.lastStandPlayer),
        firstBlood(g.firstBlood),
        forceDuel(g.forceDuel),
        isPlaying(g.isPlaying),
        pigBase(g.pigKillInfo.pigBase),
        victim(g.pigKillInfo.victim),
        countBig(g.countBig) {
    for (std::size_t i = 0; i < g.players.size(); ++i) {
      hands.push_back(g.seat(i)->hand);
      points.push_back(g.seat(i)->point);
      banned.push_back(g.seat(i)->isBanneds);
    }
  }
  bool operator==(const MatchSnapshot&) const = default;
};
