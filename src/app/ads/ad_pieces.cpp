/*
 * Paints the house adverts' pictures from simple shapes and registers each under its path, to be
 * drawn on demand. Each painter opens a Brush of the picture's canvas size, clears it to
 * transparent and works from back to front, so later calls cover earlier ones. addAdPictures pairs
 * the painters with their paths and sizes and hands them to Sprites. Inside a painter y grows
 * downwards from the top-left corner.
 */
#include "app/ads/ad_pieces.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/gui/brush.h"
#include "app/gui/theme.h"
#include "engine/resources.h"
#include "shell/texts.h"

namespace adart {

using shapes::grown;
using shapes::withAlpha;

namespace {

// Pixels per canvas unit: the 60x60 disc is painted at 90x90. For a picture painted for the screen
// it is only the upper limit.
constexpr float kFineness = 1.5f;

// The card sits 24 in from each side of a 1048x608 sprite, which leaves a margin for the shadow to
// fall in.
void tipPanel(Painter& painter, Language language) {
  const float m = kTipPanelShadow;
  Brush b(painter, {kTipPanelSize.x + 2 * m, kTipPanelSize.y + 2 * m});
  b.clear(Colour::clear());
  const RectF r{m, m, kTipPanelSize.x, kTipPanelSize.y};
  b.soft({r.x, r.y + 10, r.w, r.h}, 26, m * 1.5f, withAlpha(Colour::black(), 0.65f));
  b.gradient(r, 26, theme::kPanelTop, theme::kPanelBottom);
  // The spotlight under the cards: rings of light fading out from the left half's centre.
  const Vec2 light{r.x + r.w * 0.27f, r.y + r.h * 0.5f};
  // The radius shrinks from 280 to 30 while the alpha rises from 0.05 to 0.08. The circles share
  // one centre, so their thin layers add up to the brightest spot there.
  for (int i = 0; i < 14; ++i) {
    const float t = static_cast<float>(i) / 13;
    b.circle(light, 250 * (1 - t) + 30, withAlpha(theme::kFeltLight, 0.05f + 0.03f * t));
  }
  // A fine rule between the cards and the text.
  b.fill({r.x + r.w * 0.54f, r.y + 70, 2, r.h - 140}, 1, withAlpha(theme::kGold, 0.35f));
  // The ribbon in the top-left corner.
  b.polygon({{r.x + 36, r.y},
             {r.x + 220, r.y},
             {r.x + 204, r.y + 22},
             {r.x + 220, r.y + 44},
             {r.x + 36, r.y + 44}},
            theme::kBandBottom);
  // A lighter upper part, its slanted end kept about 8 short of the notch's edge: 212 against 220
  // at the top, 198 against about 206 at 19 down.
  b.polygon({{r.x + 36, r.y}, {r.x + 212, r.y}, {r.x + 198, r.y + 19}, {r.x + 36, r.y + 19}},
            withAlpha(theme::kBandTop, 0.9f));
  b.text(texts::get(TextKey::AdTipRibbon, language), {r.x + 118, r.y + 23}, 20, theme::kGoldLight);
  // The border comes last so that neither the light nor the ribbon covers it. The inner line is 3
  // further in with radius 23, which is 26 less 3, so the two corners stay concentric.
  b.stroke(r, 26, 3, theme::kGold);
  b.stroke(grown(r, -3), 23, 1, withAlpha(theme::kGoldLight, 0.35f));
}

// The language is an argument because the painter runs later, when the current language may differ
// from the one in the sprite's path.
void badge(Painter& painter, Language language) {
  Brush b(painter, kBadgeSize);
  b.clear(Colour::clear());
  const RectF r{0, 0, kBadgeSize.x, kBadgeSize.y};
  b.gradient(r, 14, theme::kGoldLight, theme::kGold);
  b.stroke(r, 14, 1.5f, theme::kGoldDeep);
  b.text(texts::get(TextKey::AdBadge, language), {r.w / 2, r.h / 2 + 1}, 16, theme::kTextDark);
}

void disc(Painter& painter) {
  Brush b(painter, kDiscSize);
  b.clear(Colour::clear());
  const Vec2 c{kDiscSize.x / 2, kDiscSize.y / 2};
  b.circle(c, kDiscSize.x / 2, withAlpha(Colour::black(), 0.55f));
  b.ring(c, kDiscSize.x / 2 - 2, 3, withAlpha(theme::kGold, 0.9f));
}

void ring(Painter& painter) {
  Brush b(painter, kRingSize);
  b.clear(Colour::clear());
  const Vec2 c{kRingSize.x / 2, kRingSize.y / 2};
  b.circle(c, kRingSize.x / 2, withAlpha(Colour::black(), 0.6f));
  b.ring(c, kRingSize.x / 2 - 3, 6, theme::kGold);
  b.ring(c, kRingSize.x / 2 - 9, 1.5f, withAlpha(theme::kGoldLight, 0.5f));
}

// Only the border and two dark bands are painted; the rest stays transparent from the clear, so
// whatever lies underneath shows through.
void stageFrame(Painter& painter) {
  Brush b(painter, kStageSize);
  b.clear(Colour::clear());
  const RectF r{0, 0, kStageSize.x, kStageSize.y};
  b.stroke(r, 18, 10, Colour::rgb(12, 12, 14));
  b.stroke(grown(r, -9), 10, 2, withAlpha(theme::kGold, 0.8f));
  // A soft vignette along the top and bottom, where the controls sit.
  b.gradient({10, 10, r.w - 20, 90}, 10, withAlpha(Colour::black(), 0.55f), Colour::clear());
  b.gradient({10, r.h - 100, r.w - 20, 90}, 10, Colour::clear(), withAlpha(Colour::black(), 0.55f));
}

void secondPanel(Painter& painter) {
  Brush b(painter, kSecondPanelSize);
  b.clear(Colour::clear());
  const RectF r{0, 0, kSecondPanelSize.x, kSecondPanelSize.y};
  constexpr Colour kLavender = Colour::rgb(238, 230, 250);
  b.gradient(r, 30, kCream, kLavender);
  // The header's rounded top, its lower corners painted over again in the body's colours.
  b.gradient({0, 0, r.w, kSecondHeader + 30}, 30, kViolet, kVioletDeep);
  // The body's colour at height y, by the same top-to-bottom blend as the panel's gradient. At y =
  // 60 of 660, t is about 0.09, so red goes from 252 to about 250.7. A flat fill would show as a
  // patch.
  const auto bodyAt = [&](float y) {
    const float t = y / r.h;
    return Colour{kCream.r + (kLavender.r - kCream.r) * t, kCream.g + (kLavender.g - kCream.g) * t,
                  kCream.b + (kLavender.b - kCream.b) * t, 1};
  };
  // The header is painted 90 tall, so its lower rounded corners fall between 60 and 90. This strip
  // covers 60 to 91, one more than that, so no violet line is left.
  b.gradient({0, kSecondHeader, r.w, 31}, 0, bodyAt(kSecondHeader), bodyAt(kSecondHeader + 31));
  // Runs from 57 to 61, across the join of header and body at 60, so it has to follow the strip.
  b.fill({0, kSecondHeader - 3, r.w, 4}, 0, kPink);
  b.stroke(r, 30, 2, withAlpha(kVioletDeep, 0.6f));
}

void giftTile(Painter& painter) {
  Brush b(painter, kGiftTileSize);
  b.clear(Colour::clear());
  const RectF r{0, 0, kGiftTileSize.x, kGiftTileSize.y};
  b.gradient(r, 14, Colour::rgb(255, 255, 255), Colour::rgb(236, 226, 252));
  b.stroke(r, 14, 2, withAlpha(kViolet, 0.5f));
  // A gift box: body, lid and ribbon.
  const float cx = r.w / 2;
  // The lid overlaps the body by 4 and the ribbon runs over both, from 30 to 74. The art stops
  // there to leave the tile's foot for the day's caption.
  b.fill({cx - 24, 40, 48, 34}, 5, kPink);
  b.fill({cx - 28, 30, 56, 14}, 4, Colour::rgb(250, 110, 176));
  b.fill({cx - 5, 30, 10, 44}, 0, theme::kGold);
  b.circle({cx - 9, 26}, 8, theme::kGold);
  b.circle({cx + 9, 26}, 8, theme::kGold);
}

void pill(Painter& painter) {
  Brush b(painter, kPillSize);
  b.clear(Colour::clear());
  // A radius of half the height, 17, makes both ends full half circles.
  b.gradient({0, 0, kPillSize.x, kPillSize.y}, kPillSize.y / 2, Colour::rgb(246, 104, 172), kPink);
}

void bannerStrip(Painter& painter) {
  Brush b(painter, kBannerSize);
  b.clear(Colour::clear());
  const RectF r{0, 0, kBannerSize.x, kBannerSize.y};
  b.gradient(r, 0, theme::kBandTop, theme::kBandBottom);
  b.gradient({0, 0, r.w, r.h * 0.45f}, 0, withAlpha(Colour::white(), 0.14f),
             withAlpha(Colour::white(), 0.02f));
  b.fill({0, r.h - 3, r.w, 3}, 0, theme::kGold);
}

struct Picture {
  std::string path;
  Vec2 size;
  // Called after addAdPictures has returned, so it must own whatever it needs.
  std::function<void(Painter&)> paint;
  // Drawn 1:1 on the canvas, so painted for the screen's scale (at most kFineness): a 1280x720
  // window gets the tip panel at 1048x608 pixels, not the 1572x912 a 1920x1080 screen needs.
  bool forScreen = false;
};

}  // namespace

void addAdPictures(Sprites& sprites) {
  const Vec2 tipSprite{kTipPanelSize.x + 2 * kTipPanelShadow,
                       kTipPanelSize.y + 2 * kTipPanelShadow};
  std::vector<Picture> pictures = {
      {std::string(kDiscPath), kDiscSize, disc},
      {std::string(kRingPath), kRingSize, ring},
      {std::string(kStageFramePath), kStageSize, stageFrame},
      {std::string(kSecondPanelPath), kSecondPanelSize, secondPanel},
      {std::string(kPillPath), kPillSize, pill},
      {std::string(kGiftTilePath), kGiftTileSize, giftTile},
      {std::string(kBannerPath), kBannerSize, bannerStrip},
  };
  // The pictures that carry words, once in each language.
  for (Language language : kLanguages) {
    // The lambda copies `language`, since it outlives the loop variable. The size includes the
    // shadow's margin, as tipPanel expects.
    pictures.push_back({texts::localizedPath(kTipPanelPath, language), tipSprite,
                        [language](Painter& p) { tipPanel(p, language); }, true});
    pictures.push_back({texts::localizedPath(kBadgePath, language), kBadgeSize,
                        [language](Painter& p) { badge(p, language); }});
  }
  // Moves each path and painter out, so `pictures` is spent after the loop.
  for (Picture& picture : pictures) {
    if (picture.forScreen) {
      // Takes the canvas size and the limit, where addOnDemand below takes finished pixels.
      sprites.addOnDemandForScreen(std::move(picture.path), picture.size, kFineness,
                                   std::move(picture.paint));
      continue;
    }
    // Rounded, because 1.5 times an odd size ends in a half: the stage's 585 gives 877.5 and so
    // 878 pixels.
    const int w = static_cast<int>(std::lround(picture.size.x * kFineness));
    const int h = static_cast<int>(std::lround(picture.size.y * kFineness));
    sprites.addOnDemand(std::move(picture.path), w, h, std::move(picture.paint));
  }
}

}  // namespace adart
