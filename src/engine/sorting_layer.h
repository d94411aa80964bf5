#pragma once

#include <string>

#include "engine/component.h"

// Draws its node's subtree in a layer of its own: above everything of a lower layer, then of a
// lower order within the same layer, wherever the nodes sit in the tree. Within one layer and
// order, the tree order holds (parent first, siblings in order). Nodes without a SortingLayer of
// their own take their nearest ancestor's. The layer names and their order are the engine's
// (`Engine::setSortingLayers`); an unknown name counts as "Default", the layer of every node
// without a SortingLayer above it. The topmost button
// under the pointer is found in the same order.
class SortingLayer : public Component {
 public:
  std::string layer = "Default";
  int order = 0;
};
