/*
 * Holds the fixed lists of what the house adverts say and picks the next entry of each. The lists
 * are built on first use and live until the program ends, so the references handed out stay valid.
 * CreativeRotation keeps one position per list and gives out indices, not entries, so a caller
 * looks the entry up in the matching list.
 */
#include "app/ads/ad_creatives.h"

namespace {

// Card ids: rank index * 4 + suit (♠ 0, ♣ 1, ♦ 2, ♥ 3); rank index 0 is the 3, 12 the 2.
constexpr int card(int rankIndex, int suit) { return rankIndex * 4 + suit; }
// By the formula above, kSeven gives the four sevens ids 16 to 19, and the two of hearts is 12 * 4
// + 3 = 51, the highest id.
constexpr int kThree = 0, kFive = 2, kSix = 3, kSeven = 4, kNine = 6, kTen = 7, kJack = 8,
              kQueen = 9, kKing = 10, kAce = 11, kTwo = 12;

}  // namespace

const std::vector<TipCreative>& tipCreatives() {
  static const std::vector<TipCreative> tips = {
      {TextKey::AdTipBombTitle,
       TextKey::AdTipBombText,
       {card(kSeven, 0), card(kSeven, 1), card(kSeven, 2), card(kSeven, 3)},
       card(kTwo, 3)},
      {TextKey::AdTipPairsTitle,
       TextKey::AdTipPairsText,
       {card(kFive, 0), card(kFive, 2), card(kSix, 1), card(kSix, 3), card(kSeven, 0),
        card(kSeven, 2)},
       card(kTwo, 1)},
      {TextKey::AdTipFlushTitle,
       TextKey::AdTipFlushText,
       {card(kNine, 1), card(kTen, 0), card(kJack, 2), card(kQueen, 3), card(kKing, 0)},
       -1},
      {TextKey::AdTipSuitsTitle,
       TextKey::AdTipSuitsText,
       {card(kAce, 0), card(kAce, 1), card(kAce, 2), card(kAce, 3)},
       -1},
      {TextKey::AdTipInstantWinTitle,
       TextKey::AdTipInstantWinText,
       {card(kTwo, 0), card(kTwo, 1), card(kTwo, 2), card(kTwo, 3)},
       -1},
      {TextKey::AdTipCaughtTitle,
       TextKey::AdTipCaughtText,
       {card(kThree, 0), card(kThree, 3), card(kKing, 1)},
       -1},
  };
  return tips;
}

// The third play is a run in one suit, ids 31, 35, 39, 43 and 47: neighbouring ranks of a suit lie
// 4 apart.
const std::vector<DealCreative>& dealCreatives() {
  static const std::vector<DealCreative> deals = {
      {TextKey::AdDealGameTitle,
       TextKey::AdDealGameText,
       {card(kAce, 0), card(kAce, 1), card(kAce, 2), card(kAce, 3)}},
      {TextKey::AdDealPigTitle,
       TextKey::AdDealPigText,
       {card(kNine, 0), card(kNine, 1), card(kNine, 2), card(kNine, 3)}},
      {TextKey::AdDealDragonTitle,
       TextKey::AdDealDragonText,
       {card(kTen, 3), card(kJack, 3), card(kQueen, 3), card(kKing, 3), card(kAce, 3)}},
  };
  return deals;
}

const std::vector<FeatureCreative>& featureCreatives() {
  static const std::vector<FeatureCreative> features = {
      {TextKey::AdFeatureDailyTitle, TextKey::AdFeatureDailyText, FeatureArt::DailyStreak},
      {TextKey::AdFeatureFeltsTitle, TextKey::AdFeatureFeltsText, FeatureArt::Felts},
      {TextKey::AdFeatureBombsTitle, TextKey::AdFeatureBombsText, FeatureArt::Bombs},
  };
  return features;
}

const std::vector<TextKey>& bannerLines() {
  static const std::vector<TextKey> lines = {
      TextKey::AdBannerBomb,
      TextKey::AdBannerDaily,
      TextKey::AdBannerPairs,
      TextKey::AdBannerVideo,
  };
  return lines;
}

CreativeRotation::CreativeRotation(std::uint64_t seed)
    : tip_(seed % tipCreatives().size()),
      deal_(seed % dealCreatives().size()),
      feature_(seed % featureCreatives().size()),
      banner_(seed % bannerLines().size()) {}

// Returns the position before the step and leaves the following one in `at`: with 6 entries, 5 is
// returned and 0 stored. `count` must not be 0, so no list may be empty.
std::size_t CreativeRotation::next(std::size_t& at, std::size_t count) {
  const std::size_t now = at % count;
  at = (now + 1) % count;
  return now;
}
