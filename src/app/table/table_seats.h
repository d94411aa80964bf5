#pragma once

class BaseHub;
class BaseMainHub;
class Node;
class TLController;

// The four seats of the table: an opponent's hub (positions 1 to 3: right, top, left) and the
// user's, with its controls bound to the controller.
BaseHub& buildOpponentSeat(Node& table, int position);
BaseMainHub& buildUserSeat(Node& table, TLController& controller);
