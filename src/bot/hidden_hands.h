#pragma once

#include <optional>
#include <vector>

#include "rules/public_view.h"

class Random;

// Guessing the cards a seat cannot see. The only certain knowledge a view holds is which cards
// are gone (its own hand and every card played since the deal) and how many each other seat
// holds; a guess deals the rest at random by those counts. HandSampler (bot/hand_sampler.h)
// starts from such a deal and weighs deals by what the history says.

// The cards neither in the view's hand nor played since the deal, ascending.
std::vector<int> unseenCards(const PublicView& view);

// One guess at every seat's hand, in seat order, the view's own hand in its place; each hand
// sorted. Empty when the unseen cards do not match the other seats' counts.
std::optional<std::vector<std::vector<int>>> guessHands(const PublicView& view,
                                                        const std::vector<int>& unseen,
                                                        Random& random);
