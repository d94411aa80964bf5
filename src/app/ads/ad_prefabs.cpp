/*
 * Builds the four kinds of house advert as node trees and registers them as prefabs. A builder
 * takes the next creative of its kind from a shared rotation, sets up the root, holds the pictures
 * it needs, adds the component that runs the advert and fills in the nodes. That component is
 * given the nodes it has to drive, and the buttons call back into it. HeldPictures, on the same
 * root, gives the pictures back when the advert is destroyed. Positions are in canvas units from
 * the parent's centre, with y growing upwards.
 */
#include "app/ads/ad_prefabs.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "ads/ad_screens.h"
#include "app/ads/ad_creatives.h"
#include "app/ads/ad_motion.h"
#include "app/ads/ad_pieces.h"
#include "app/gui/brush.h"
#include "app/gui/shell_prefabs.h"
#include "app/gui/theme.h"
#include "app/gui/widgets.h"
#include "base/log.h"
#include "engine/behaviour.h"
#include "engine/builders.h"
#include "engine/engine.h"
#include "engine/sorting_layer.h"
#include "shell/text_binding.h"
#include "table/card_pictures.h"

namespace {

using shapes::withAlpha;

SpriteId sprite(const Node& node, std::string_view path) {
  return node.engine().sprites().get(path);
}

// The root every full-screen advert shares: the whole canvas, dimmed, taking every press.
void fullScreenRoot(Node& root, Colour backdrop) {
  root.rect.fillParent();
  // No sprite is set, so the colour alone fills the canvas.
  root.add<Image>().colour = backdrop;
  SortingLayer& layer = root.add<SortingLayer>();
  layer.layer = kAdvertLayer;
  // buildBanner uses the same layer but leaves the order at its default.
  layer.order = 10;
}

Image& addCard(Node& parent, std::string name, int card, Vec2 at, Vec2 size, float turn) {
  Image& image = addImage(parent, std::move(name), {.at = at, .size = size},
                          {.sprite = sprite(parent, cardPicturePath(card))});
  image.node().localEuler.z = turn;
  return image;
}

// Cards fanned about `centre`, the middle one upright.
void addFan(Node& parent, const std::vector<int>& cards, Vec2 centre, Vec2 size, float pitch) {
  // Falls between two cards when their number is even: four cards give offsets -1.5, -0.5, 0.5 and
  // 1.5, so none stands quite upright. An empty list skips the loop and adds nothing.
  const float middle = (static_cast<float>(cards.size()) - 1) / 2;
  for (std::size_t i = 0; i < cards.size(); ++i) {
    const float offset = static_cast<float>(i) - middle;
    // The drop grows with the square of the offset, which bends the row into an arc. Five cards at
    // pitch 44 run from x -88 to 88, the outer two 20 lower and turned 14 degrees, one each way.
    // Later cards lie over earlier ones, being later siblings.
    addCard(parent, "Card" + std::to_string(i), cards[i],
            {centre.x + offset * pitch, centre.y - offset * offset * 5}, size, -offset * 7);
  }
}

// For text in colours and sizes chosen by the caller instead of a gui text role. The string is
// shown as given and is not tied to a language.
Label& addInk(Node& parent, std::string name, std::string text, Vec2 at, Vec2 size, float fontSize,
              Colour colour, bool bold, bool wrap = false) {
  return addLabel(parent, std::move(name), std::move(text), {.at = at, .size = size},
                  {.size = fontSize, .colour = colour, .bold = bold, .wrap = wrap});
}

// The same with a text of the table, following a change of language.
Label& addInk(Node& parent, std::string name, TextKey key, Vec2 at, Vec2 size, float fontSize,
              Colour colour, bool bold, bool wrap = false) {
  Label& label = addInk(parent, std::move(name), std::string(texts::get(key)), at, size, fontSize,
                        colour, bold, wrap);
  bindText(label, key);
  return label;
}

// A picture that carries words, in the language spoken (only that one is painted).
Image& addWordedPicture(Node& parent, std::string name, std::string_view path, Vec2 at, Vec2 size) {
  Image& image = gui::makeImage(parent, std::move(name),
                                texts::localizedPath(path, texts::current()), at, size);
  // Gets the path without a language in it, unlike makeImage above, so that it stays valid when
  // the language changes.
  bindPicture(image, std::string(path));
  return image;
}

// The adverts' own pictures are painted when an advert is built and freed when the last advert
// showing them is gone: they are large, and most runs show few adverts or none.
class HeldPictures : public Behaviour {
 public:
  // Full paths as they were held, language included. A change of language while the advert is up
  // therefore can't make the release name a different picture.
  std::vector<std::string> paths;

 protected:
  // One release for each hold made in holdPictures. The two must balance: a missing release would
  // keep a picture in memory, and an extra one could free it under another advert.
  void onDestroyed() override {
    for (const std::string& path : paths) engine().sprites().release(path);
  }
};

// `paths` are used as they stand, while `worded` ones get the current language. Builders call this
// once, before they make the images. The list is filled first and held from afterwards, so the
// strings held and released are the same.
void holdPictures(Node& root, std::initializer_list<std::string_view> paths,
                  std::initializer_list<std::string_view> worded = {}) {
  HeldPictures& held = root.add<HeldPictures>();
  for (std::string_view path : paths) held.paths.emplace_back(path);
  for (std::string_view path : worded) {
    held.paths.push_back(texts::localizedPath(path, texts::current()));
  }
  for (const std::string& path : held.paths) root.engine().sprites().hold(path);
}

// Interstitial

void buildInterstitial(Node& root, CreativeRotation& rotation) {
  // The index is kept because the footer shows it counted from 1: index 0 reads as tip 1 of the
  // total.
  const std::size_t index = rotation.nextTip();
  const TipCreative& tip = tipCreatives()[index];
  fullScreenRoot(root, withAlpha(Colour::black(), 0.74f));
  holdPictures(root, {adart::kDiscPath}, {adart::kTipPanelPath, adart::kBadgePath});
  auto& screen = root.add<InterstitialScreen>();

  // The image includes the shadow's margin, 1048x608, while `right` and `top` below measure the
  // card alone, 500 and 280. Both share one centre, so the children can ignore the margin. The
  // name hides the sprite() helper for the rest of this function.
  const Vec2 sprite{adart::kTipPanelSize.x + 2 * adart::kTipPanelShadow,
                    adart::kTipPanelSize.y + 2 * adart::kTipPanelShadow};
  Node& panel = addWordedPicture(root, "Panel", adart::kTipPanelPath, {0, 0}, sprite).node();
  const float right = adart::kTipPanelSize.x / 2, top = adart::kTipPanelSize.y / 2;

  // The cards on the left, and what they beat struck out below them.
  const bool beats = tip.beats >= 0;
  // A negative `beats` means there is no beaten card. With one, the fan moves up from 10 to 45 to
  // make room for it at -150.
  const Vec2 fanCentre{-230, beats ? 45.0f : 10.0f};
  // Larger hands are packed closer to keep their width: five cards span 4 * 44 + 112 = 288, four
  // span 3 * 56 + 112 = 280.
  const float pitch = tip.cards.size() > 4 ? 44 : 56;
  addFan(panel, tip.cards, fanCentre, {112, 157}, pitch);
  if (beats) {
    Node& victim = addCard(panel, "Beaten", tip.beats, {-110, -150}, {84, 118}, -12).node();
    // A child of the beaten card, so the cross tilts with it.
    addInk(victim, "Cross", "✕", {0, 0}, {84, 118}, 96, theme::kDanger, true);
    addInk(panel, "Chop", TextKey::AdTipChop, {-300, -150}, {200, 50}, 34, theme::kTextGold, true);
  }

  // The tip on the right.
  const float textX = 262;
  // The column is 420 wide about x 262, so it starts at 52, just right of the rule that tipPanel
  // paints at 40.
  gui::makeText(panel, "Title", tip.title, {textX, 120}, {420, 52}, gui::TextRole::Title);
  addImage(panel, "Rule", {.at = {textX, 84}, .size = {300, 2}},
           {.colour = withAlpha(theme::kGold, 0.7f)});
  gui::makeText(panel, "Body", tip.body, {textX, -10}, {410, 200}, gui::TextRole::Body);
  gui::makeComposedText(panel, "Footer",
                        texts::formatted(TextKey::AdTipFooter, index + 1, tipCreatives().size()),
                        {textX, -200}, {410, 30}, gui::TextRole::Caption);
  addWordedPicture(panel, "Badge", adart::kBadgePath, {-right + 82, -top + 28}, adart::kBadgeSize);

  // The countdown to the close button, in the corner where the button appears.
  const Vec2 corner{right - 38, top - 38};
  Node& disc =
      gui::makeImage(panel, "CloseCountdown", adart::kDiscPath, corner, adart::kDiscSize).node();
  Label& count = disc.add<Label>();
  count.size = 26;
  count.bold = true;
  count.colour = theme::kText;
  // Gives the disc a number from the moment it is built.
  count.text = "3";
  // The label and the button share one spot, and the screen is given both. They are plain pointers
  // to parts of the tree under the screen's own root.
  screen.closeCountdown = &count;
  screen.closeButton = &gui::makeIconButton(panel, "Close", corner, gui::IconButton::Close,
                                            Callback<>(screen, &AdScreen::close));
}

// The main service's video

void buildVideo(Node& root, CreativeRotation& rotation) {
  const DealCreative& story = dealCreatives()[rotation.nextDeal()];
  fullScreenRoot(root, withAlpha(Colour::black(), 0.94f));
  holdPictures(root, {adart::kRingPath}, {adart::kBadgePath});
  auto& video = root.add<VideoScreen>();

  const Vec2 stageSize = adart::kStageSize;
  // The felt picture is the stage and the parent of nearly everything below. Raising it by 14
  // leaves room under it for the skip hint.
  Node& stage =
      gui::makeImage(root, "Stage", gui::feltPath(gui::Felt::Classic), {0, 14}, stageSize).node();
  const float right = stageSize.x / 2, top = stageSize.y / 2;

  // The deal: two cards to each seat, round the table, then the play in the middle.
  DealLoop& deal = stage.add<DealLoop>();
  // The deck picture and the eight dealt cards all start here, so each card seems to leave the
  // pile.
  deal.deck = {0, 40};
  addImage(stage, "Deck", {.at = deal.deck, .size = {70, 98}},
           {.sprite = sprite(stage, kCardBackPath)});
  const Vec2 seats[] = {{0, -120}, {410, 40}, {0, 172}, {-410, 40}};
  // The round is the outer loop, so the flights are listed in dealing order: every seat gets one
  // card before any gets a second.
  for (int round = 0; round < 2; ++round) {
    for (int seat = 0; seat < 4; ++seat) {
      // A seat's two cards land 14 to either side of its centre.
      const Vec2 to = seats[seat] + Vec2{round == 0 ? -14.0f : 14.0f, 0};
      Node& card =
          addImage(stage, "Dealt" + std::to_string(round * 4 + seat),
                   {.at = deal.deck, .size = {62, 87}}, {.sprite = sprite(stage, kCardBackPath)})
              .node();
      // The side seats, 1 and 3, get their cards turned by 90 degrees, and the two rounds tilt
      // them by -4 and 4: seat 1 ends at 86 and 94, seat 0 at -4 and 4.
      deal.flights.push_back({card.ref(), to, (seat % 2 == 1 ? 90.0f : 0.0f) + round * 8 - 4});
    }
  }
  // One parent for the whole fan, so the loop can grow it as a single node.
  Node& play = addNode(stage, "Play", {.at = {0, 40}, .size = {400, 160}});
  addFan(play, story.play, {0, 0}, {96, 134}, 52);
  deal.play = play.ref();

  gui::makeText(stage, "Title", story.title, {0, top - 40}, {600, 44}, gui::TextRole::Title);
  // Set 70 to the left: its box ends at x 280, clear of the Skip button centred at 410.
  addInk(stage, "Tagline", story.tagline, {-70, -top + 62}, {700, 36}, 24, theme::kText, true);
  addWordedPicture(stage, "Badge", adart::kBadgePath, {-right + 86, top - 36}, adart::kBadgeSize);

  // Countdown ring and, at the end, the close button in its place.
  const Vec2 corner{right - 56, top - 52};
  Node& ring = gui::makeImage(stage, "Ring", adart::kRingPath, corner, adart::kRingSize).node();
  Label& count = ring.add<Label>();
  count.size = 30;
  count.bold = true;
  count.colour = theme::kText;
  video.countdown = &count;
  video.closeButton = &gui::makeIconButton(stage, "Close", corner, gui::IconButton::Close,
                                           Callback<>(video, &AdScreen::close));

  video.skipButton = &gui::makeButton(stage, "Skip", {right - 110, -top + 62},
                                      gui::ButtonStyle::Secondary, gui::ButtonSize::Compact,
                                      TextKey::AdSkip, Callback<>(video, &VideoScreen::skip));
  // Placed on the root, not the stage, so it counts from the canvas centre: at -302.5 it lies
  // below the stage, whose lower edge is at -278.5.
  gui::makeText(root, "SkipHint", TextKey::AdSkipHint, {right - 150, -top - 10}, {420, 24},
                gui::TextRole::Small, HAlign::Right);
  addImage(stage, "Track", {.at = {0, -top + 16}, .size = {stageSize.x - 40, 6}},
           {.colour = withAlpha(Colour::white(), 0.18f)});
  // The same rectangle as the track and added after it, so it lies on top. Change the two
  // together.
  video.progress =
      &addImage(stage, "Progress", {.at = {0, -top + 16}, .size = {stageSize.x - 40, 6}},
                {.colour = theme::kGold});

  // The thank-you card over the stage at the end.
  Node& end = addImage(stage, "EndCard", {.size = {stageSize.x - 20, stageSize.y - 20}},
                       {.colour = withAlpha(theme::kPanelBottom, 0.92f)})
                  .node();
  gui::makeImage(end, "Coin", gui::iconPath(gui::Icon::Coin), {0, 80}, {110, 110});
  gui::makeText(end, "Thanks", TextKey::AdThanks, {0, -20}, {700, 50}, gui::TextRole::Title);
  gui::makeText(end, "Next", TextKey::AdCloseToCollect, {0, -75}, {700, 36}, gui::TextRole::Body);
  video.endCard = end.ref();
  // Over the thank-you card, which would otherwise take its presses.
  video.closeButton->node().moveToLastSibling();
}

// The second service's video

void addFeatureArt(Node& panel, FeatureArt art) {
  // Each case places its pictures and must add at least one spot, because the highlight starts on
  // spots.front(), which is undefined for an empty list.
  SpotlightLoop& spot = panel.add<SpotlightLoop>();
  switch (art) {
    case FeatureArt::DailyStreak: {
      // Seven days in two rows, the highlight walking along the streak.
      for (int day = 0; day < 7; ++day) {
        const int row = day < 4 ? 0 : 1;
        // The first four days sit at -144, -48, 48 and 144 and the last three at -96, 0 and 96, so
        // the shorter row is centred too. The pitch of 96 leaves 12 between tiles 84 wide.
        const float x = row == 0 ? -144.0f + day * 96 : -96.0f + (day - 4) * 96;
        const Vec2 at{x, row == 0 ? 190.0f : 78.0f};
        Node& tile = gui::makeImage(panel, "Day" + std::to_string(day + 1), adart::kGiftTilePath,
                                    at, adart::kGiftTileSize)
                         .node();
        // Created empty because bindText supplies the text, with the day counted from 1.
        bindText(addInk(tile, "Caption", "", {0, -34}, {84, 24}, 15, adart::kInk, true),
                 texts::formatted(TextKey::AdDay, day + 1));
        spot.spots.push_back(at);
      }
      break;
    }
    case FeatureArt::Felts: {
      const gui::Felt felts[] = {gui::Felt::Classic, gui::Felt::Blue, gui::Felt::Wine,
                                 gui::Felt::Wood};
      for (int i = 0; i < 4; ++i) {
        // Left to right, upper row first. The spots keep this order, so the highlight crosses a
        // row before it moves down.
        const Vec2 at{i % 2 == 0 ? -96.0f : 96.0f, i < 2 ? 186.0f : 76.0f};
        gui::makeImage(panel, "Felt" + std::to_string(i), gui::feltPath(felts[i]), at,
                       gui::kSelectedPictureSize);
        spot.spots.push_back(at);
      }
      break;
    }
    case FeatureArt::Bombs: {
      const std::vector<int> bomb = {24, 25, 26, 27};  // the four 9s
      addFan(panel, bomb, {-70, 150}, {84, 118}, 40);
      Node& pigs = addNode(panel, "Pigs", {.at = {120, 140}, .size = {120, 130}});
      // By the numbering above, four cards to a rank, 49 and 51 are a pair: both give 12 when
      // divided by 4, as 24 to 27 all give 6.
      addCard(pigs, "Pig0", 49, {-16, 0}, {76, 106}, 8);
      addCard(pigs, "Pig1", 51, {16, -6}, {76, 106}, 16);
      // Sized as the group, so one cross strikes out both cards.
      addInk(pigs, "Cross", "✕", {0, 0}, {120, 130}, 100, theme::kDanger, true);
      // Needed even with the highlight switched off below, since it is still placed on the first
      // spot.
      spot.spots = {{-70, 150}, {120, 140}};
      break;
    }
  }
  // The kit's gold frame of a chosen picture: around a felt as it is, around a day's tile
  // narrowed to it.
  const bool felts = art == FeatureArt::Felts;
  // Made after the art, so the frame lies over it. Around an 84x96 tile, 106x120 leaves 11 at each
  // side and 12 above and below.
  Node& light = gui::makeImage(panel, "Highlight", gui::kSelectedFramePath, spot.spots.front(),
                               felts ? gui::kSelectedFrameSize : Vec2{106, 120})
                    .node();
  if (art == FeatureArt::Bombs) light.setActive(false);  // the cards speak for themselves
  spot.highlight = light.ref();
}

// Runs on the same VideoScreen as buildVideo, so it has to fill in the same fields: countdown,
// progress, skip button, end card and close button.
void buildSecondVideo(Node& root, CreativeRotation& rotation) {
  const FeatureCreative& feature = featureCreatives()[rotation.nextFeature()];
  fullScreenRoot(root, Colour::rgb(28, 12, 48, 238));
  // The gift tile is held whichever feature comes up, so the list doesn't depend on the art. None
  // of these pictures carries words.
  holdPictures(root, {adart::kSecondPanelPath, adart::kPillPath, adart::kGiftTilePath});
  auto& video = root.add<VideoScreen>();

  const Vec2 size = adart::kSecondPanelSize;
  Node& panel = gui::makeImage(root, "Panel", adart::kSecondPanelPath, {0, 0}, size).node();
  const float top = size.y / 2, right = size.x / 2;
  // The middle of the header band: 330 - 30 = 300.
  const float header = top - adart::kSecondHeader / 2;

  addInk(panel, "Sponsor", TextKey::AdSponsored, {-40, header}, {300, 36}, 24, Colour::white(),
         true);
  Node& pill = gui::makeImage(panel, "CountdownPill", adart::kPillPath, {right - 52, header},
                              adart::kPillSize)
                   .node();
  video.countdown =
      &addInk(pill, "Seconds", "", {0, 0}, adart::kPillSize, 22, Colour::white(), true);
  addImage(panel, "Track", {.at = {0, top - adart::kSecondHeader - 5}, .size = {size.x, 5}},
           {.colour = withAlpha(adart::kViolet, 0.18f)});
  video.progress =
      &addImage(panel, "Progress", {.at = {0, top - adart::kSecondHeader - 5}, .size = {size.x, 5}},
                {.colour = adart::kPink});

  addFeatureArt(panel, feature.art);
  addInk(panel, "Title", feature.title, {0, -20}, {400, 44}, 32, adart::kVioletDeep, true);
  addInk(panel, "Body", feature.body, {0, -100}, {380, 100}, 21, adart::kInk, false, true);
  addInk(panel, "SkipHint", TextKey::AdSkipHint, {0, -190}, {380, 24}, 15,
         withAlpha(adart::kInk, 0.6f), false);
  video.skipButton = &gui::makeButton(panel, "Skip", {0, -252}, gui::ButtonStyle::Neutral,
                                      gui::ButtonSize::Compact, TextKey::AdSkipArrow,
                                      Callback<>(video, &VideoScreen::skip));

  // Reaches from y -275 to -25, over the body text and the skip hint, and leaves the art above in
  // view.
  Node& end = addImage(panel, "EndCard", {.at = {0, -150}, .size = {size.x - 40, 250}},
                       {.colour = adart::kCream})
                  .node();
  gui::makeImage(end, "Star", gui::iconPath(gui::Icon::Star), {0, 62}, {90, 90});
  addInk(end, "Done", TextKey::AdAllDone, {0, -10}, {380, 44}, 32, adart::kVioletDeep, true);
  addInk(end, "Next", TextKey::AdCloseToCollect, {0, -58}, {380, 30}, 21, adart::kInk, false);
  video.endCard = end.ref();
  // Created after the end card, so it is already the later sibling and needs no moving, unlike the
  // button in buildVideo.
  video.closeButton =
      &gui::makeIconButton(panel, "Close", {right - 4, top - 4}, gui::IconButton::Close,
                           Callback<>(video, &AdScreen::close));
}

// Banner

void buildBanner(Node& root, CreativeRotation& rotation) {
  const TextKey line = bannerLines()[rotation.nextBanner()];
  // The root takes the strip's size instead of filling the canvas as fullScreenRoot does, so the
  // game around it stays uncovered.
  root.rect.size = adart::kBannerSize;
  holdPictures(root, {adart::kBannerPath}, {adart::kBadgePath});
  root.add<Image>().sprite = sprite(root, adart::kBannerPath);
  SortingLayer& layer = root.add<SortingLayer>();
  layer.layer = kAdvertLayer;
  auto& strip = root.add<BannerStrip>();
  const float left = -adart::kBannerSize.x / 2;
  addWordedPicture(root, "Badge", adart::kBadgePath, {left + 74, 1}, adart::kBadgeSize);
  addCard(root, "Card0", 51, {left + 160, 0}, {30, 42}, 10);
  addCard(root, "Card1", 47, {left + 178, 0}, {30, 42}, -6);
  // The role sets the style; the font size is then replaced to suit a strip 56 high.
  gui::makeText(root, "Line", line, {0, 1}, {760, 40}, gui::TextRole::Body).size = 22;
  // Centred at -640 + 1250 = 610, so its right edge, at 628, stays 12 inside the strip.
  strip.closeButton =
      &addButton(root, "Close", {.at = {-adart::kBannerSize.x / 2 + 1250, 1}, .size = {36, 36}},
                 {.colour = withAlpha(Colour::black(), 0.35f),
                  .text = "✕",
                  .textStyle = {.size = 20, .colour = theme::kText, .bold = true},
                  .onClick = Callback<>(strip, &BannerStrip::close)});
}

}  // namespace

void addAdPrefabs(Engine& engine, std::uint64_t seed) {
  // The builders look pictures up by path, so these have to be registered before the first advert
  // is built.
  adart::addAdPictures(engine.sprites());
  // Shared by the four builders and kept alive by their lambdas after this function returns. Each
  // build therefore goes on from the one before instead of starting over.
  auto rotation = std::make_shared<CreativeRotation>(seed);
  Prefabs& prefabs = engine.prefabs();
  prefabs.add(std::string(kInterstitialScreenPath),
              [rotation](Node& root) { buildInterstitial(root, *rotation); });
  prefabs.add(std::string(kVideoScreenPath),
              [rotation](Node& root) { buildVideo(root, *rotation); });
  prefabs.add(std::string(kSecondVideoScreenPath),
              [rotation](Node& root) { buildSecondVideo(root, *rotation); });
  prefabs.add(std::string(kBannerStripPath),
              [rotation](Node& root) { buildBanner(root, *rotation); });
}
