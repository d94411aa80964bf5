#pragma once

class BaseHub;
class BaseMainHub;
class Button;
class HandHint;
class Node;
class TLController;

// What the user's seat is made of, for the table that wires it further.
struct UserSeat {
  BaseMainHub& hub;
  Button& play;
  Button& pass;
  Button& hint;
};

// The four seats of the table: an opponent's hub (positions 1 to 3: right, top, left) and the
// user's, with its controls bound to the controller and to the hand's hint.
BaseHub& buildOpponentSeat(Node& table, int position);
UserSeat buildUserSeat(Node& table, TLController& controller, HandHint& hint);
