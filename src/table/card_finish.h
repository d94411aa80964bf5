#pragma once

#include <vector>

#include "engine/behaviour.h"
#include "engine/node.h"
#include "engine/resources.h"

class Card;
class TLController;

// A seat's display of the cards left in its hand when the match is over.
class CardFinish : public Behaviour {
 public:
  Prefab card;
  std::vector<Ref<Card>> cards;
  NodeRef panelFinish;           // its layout arranges the views
  Ref<TLController> controller;  // the card pictures

  // Shows one face-up view per id, in list order; an empty list shows nothing.
  void OnFinish(const std::vector<int>& cardFinish);
  void OnClear();
};
