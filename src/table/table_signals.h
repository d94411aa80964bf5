#pragma once

#include <memory>
#include <vector>

#include "engine/listener_list.h"

class Node;
class TLGame;
class TLPlayer;
class VNPlayer;

// What the controller tells the table's parts as a match goes on. The table's builder
// subscribes each part when it makes the table; a part whose node is gone is dropped. Every
// list is told in the order its listeners were added, which is the order the parts are named
// in the comments here.
struct TableSignals {
  // The score board: the seats, and the points column to show for each.
  ListenerList<const std::vector<std::unique_ptr<VNPlayer>>&, const std::vector<int>&> pointsShown;
  // A match starts or the table is cleared: the hand, then the table's cards, empty.
  ListenerList<> cleared;
  // Play was pressed: the hand submits its selection to the match.
  ListenerList<TLGame&> playPressed;
  // A play was accepted, before its seat shows it: the table's newest play moves up.
  ListenerList<> playAccepted;
  // The match begins a new round: the table's cards go a moment later.
  ListenerList<> roundBegun;
  // The match's end display: the table's cards go.
  ListenerList<> endShown;
};

// What the controller tells one seat's hub (table/base_hub.h), in the hub's own operations.
struct SeatSignals {
  ListenerList<TLPlayer*> joined;
  ListenerList<> cleared;
  ListenerList<TLPlayer*> started;
  ListenerList<int> cardCount;
  ListenerList<Node&> cardDealt;  // from the deal pile
  ListenerList<TLPlayer*, bool> turnShown;
  ListenerList<TLPlayer*> turnEnded;
  ListenerList<bool> passed;
  ListenerList<TLPlayer*, const std::vector<int>&> played;
  ListenerList<> caught;
  ListenerList<int> placed;  // 0: first
  ListenerList<const std::vector<int>&> leftovers;
  ListenerList<int> points;
  // A restored match: the seat as it stood, then each of its plays still on the table.
  ListenerList<TLPlayer*> restored;
  ListenerList<const std::vector<int>&> playRestored;

  // Whether a hub listens: a seat without one is not shown.
  bool heard() const { return !joined.empty(); }
};
