#include "app/cards_scene.h"

#include <string>

#include "engine/builders.h"
#include "engine/canvas.h"
#include "engine/engine.h"
#include "rules/tl_utils.h"
#include "shell/text_binding.h"
#include "table/card_pictures.h"

namespace {

constexpr const char* kFeltPath = "Background/felt";
constexpr Colour kFeltCentre = Colour::rgb(22, 112, 60);
constexpr Colour kFeltEdge = Colour::rgb(8, 62, 32);
constexpr Colour kCaption = Colour::rgb(226, 240, 228);
constexpr Colour kKeyCaption = Colour::rgb(150, 196, 162);

constexpr Vec2 kCardSize{80, 112};
constexpr float kColumnPitch = 88;
constexpr float kRowPitch = 146;
// The grid's first card (the 3♠) by its top-left corner, from the canvas's top-left corner.
constexpr Vec2 kGridCorner{22, -86};
constexpr float kBackFromRight = 18;

constexpr LabelStyle kTitleStyle{.size = 26, .colour = kCaption, .bold = true};
constexpr LabelStyle kCaptionStyle{.size = 15, .colour = kCaption, .bold = true};
constexpr LabelStyle kKeyStyle{.size = 11, .colour = kKeyCaption};

// The felt: a soft light in the middle falling off to the edges, painted small and stretched
// over the canvas (a smooth gradient loses nothing by it).
void paintFelt(Painter& painter) {
  const float w = static_cast<float>(painter.width()), h = static_cast<float>(painter.height());
  painter.clear(kFeltEdge);
  constexpr int steps = 48;
  for (int i = 0; i < steps; ++i) {
    const float t = static_cast<float>(i) / (steps - 1);  // 0 at the rim, 1 at the centre
    const float light = t * t * (3 - 2 * t);
    const Colour c{kFeltEdge.r + (kFeltCentre.r - kFeltEdge.r) * light,
                   kFeltEdge.g + (kFeltCentre.g - kFeltEdge.g) * light,
                   kFeltEdge.b + (kFeltCentre.b - kFeltEdge.b) * light, 1};
    painter.fillCircle({w / 2, h / 2}, w * 0.75f * (1 - t) + 2, c);
  }
}

// A card picture with its text and picture key under it.
void addCard(Node& parent, const std::string& name, SpriteId sprite, const std::string& text,
             const std::string& key, const Place& place) {
  Node& card = addImage(parent, name, place, {.sprite = sprite}).node();
  const float below = -kCardSize.y / 2;
  addLabel(card, "Caption", text, {.at = {0, below - 11}, .size = {kColumnPitch, 18}},
           kCaptionStyle);
  addLabel(card, "Key", key, {.at = {0, below - 26}, .size = {kColumnPitch, 14}}, kKeyStyle);
}

void buildCardsScene(Scene& scene) {
  Sprites& sprites = scene.engine().sprites();
  Node& felt = addImage(scene.canvas(), "Cards", {.stretch = Stretch::Both},
                        {.sprite = sprites.get(kFeltPath)})
                   .node();
  Label& title = addLabel(felt, "Title", "",
                          {.at = {0, -10}, .size = {1200, 40}, .anchor = Anchor::Top}, kTitleStyle);
  bindText(title, TextKey::CardsSceneTitle);

  // A column per rank from 3 to 2, a row per suit from spades to hearts.
  for (int card = 0; card < 52; ++card) {
    const int rank = card / 4, suit = card % 4;
    const Vec2 corner = kGridCorner + Vec2{rank * kColumnPitch, -suit * kRowPitch};
    addCard(felt, TLUtils::convertCardToString(card), sprites.get(cardPicturePath(card)),
            TLUtils::cardString(card), cardPicturePath(card),
            {.at = corner, .size = kCardSize, .anchor = Anchor::TopLeft});
  }
  // The back, by the right edge, level with the middle of the four rows.
  const float rowsMiddle = kGridCorner.y - kCardSize.y / 2 - 1.5f * kRowPitch + kCanvasSize.y / 2;
  addCard(felt, "back", sprites.get(kCardBackPath),
          std::string(texts::get(TextKey::CardsSceneBack)), std::string(kCardBackPath),
          {.at = {-kBackFromRight, rowsMiddle}, .size = kCardSize, .anchor = Anchor::Right});
}

}  // namespace

void addCardsScene(Engine& engine) {
  if (!engine.sprites().has(kFeltPath)) engine.sprites().add(kFeltPath, 320, 180, paintFelt);
  engine.scene().add(kCardsSceneName, buildCardsScene);
}
