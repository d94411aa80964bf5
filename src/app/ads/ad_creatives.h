#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "shell/texts.h"

// What the house adverts say: tips on the rules and the game's features, as keys of the text
// table, so each advert speaks the player's language. Each advert that is built takes the next
// creative of its kind, so a player sees them in turn.

// An interstitial's tip: a play shown in real cards, and what it beats (-1: nothing).
struct TipCreative {
  TextKey title;
  TextKey body;
  std::vector<int> cards;  // card ids, shown fanned
  int beats = -1;          // a card id shown struck out beside them
};

// A rewarded video of the main service: a tagline under the dealing animation.
struct DealCreative {
  TextKey title;
  TextKey tagline;
  std::vector<int> play;  // the cards that land in the middle once the deal is done
};

// A video of the second service: one of the game's features.
enum class FeatureArt { DailyStreak, Felts, Bombs };
struct FeatureCreative {
  TextKey title;
  TextKey body;
  FeatureArt art;
};

const std::vector<TipCreative>& tipCreatives();
const std::vector<DealCreative>& dealCreatives();
const std::vector<FeatureCreative>& featureCreatives();
const std::vector<TextKey>& bannerLines();

// Which creative comes next, per kind; the start is drawn from `seed` (none: the first).
class CreativeRotation {
 public:
  explicit CreativeRotation(std::uint64_t seed = 0);
  std::size_t nextTip() { return next(tip_, tipCreatives().size()); }
  std::size_t nextDeal() { return next(deal_, dealCreatives().size()); }
  std::size_t nextFeature() { return next(feature_, featureCreatives().size()); }
  std::size_t nextBanner() { return next(banner_, bannerLines().size()); }

 private:
  static std::size_t next(std::size_t& at, std::size_t count);
  std::size_t tip_, deal_, feature_, banner_;
};
