#include "app/cards_scene.h"

#include <string>

#include "engine/canvas.h"
#include "engine/engine.h"
#include "engine/image.h"
#include "engine/label.h"
#include "rules/tl_utils.h"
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
constexpr float kFirstColumnX = 62;  // canvas x of the 3s
constexpr float kFirstRowY = 578;    // canvas y of the spades
constexpr float kBackX = 1222;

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

Node& addLabel(Scene& scene, Node& parent, std::string name, std::string text, Vec2 at, Vec2 size,
               float fontSize, Colour colour, bool bold) {
  Node& node = scene.create(std::move(name), &parent);
  node.localPosition = {at.x, at.y, 0};
  node.rect.size = size;
  Label& label = node.add<Label>();
  label.text = std::move(text);
  label.size = fontSize;
  label.colour = colour;
  label.bold = bold;
  return node;
}

// A card picture with its caption under it; `at` is relative to the canvas centre.
void addCard(Scene& scene, Node& parent, const std::string& name, SpriteId sprite,
             const std::string& caption, const std::string& key, Vec2 at) {
  Node& card = scene.create(name, &parent);
  card.localPosition = {at.x, at.y, 0};
  card.rect.size = kCardSize;
  card.add<Image>().sprite = sprite;
  addLabel(scene, card, "Caption", caption, {0, -kCardSize.y / 2 - 11}, {kColumnPitch, 18}, 15,
           kCaption, true);
  addLabel(scene, card, "Key", key, {0, -kCardSize.y / 2 - 26}, {kColumnPitch, 14}, 11, kKeyCaption,
           false);
}

void buildCardsScene(Scene& scene) {
  Engine& engine = scene.engine();
  Sprites& sprites = engine.sprites();
  const Vec2 centre = kCanvasSize * 0.5f;

  Node& root = scene.create("Cards");
  root.localPosition = {centre.x, centre.y, 0};
  root.rect.size = kCanvasSize;
  root.add<Image>().sprite = sprites.get(kFeltPath);

  addLabel(scene, root, "Title", "Bộ bài: 52 lá và mặt sau", {0, 690 - centre.y}, {1200, 40}, 26,
           kCaption, true);

  for (int card = 0; card < 52; ++card) {
    const int rank = card / 4, suit = card % 4;
    const Vec2 at{kFirstColumnX + rank * kColumnPitch - centre.x,
                  kFirstRowY - suit * kRowPitch - centre.y};
    const std::string key = TLUtils::convertCardToString(card);
    addCard(scene, root, key, sprites.get(cardPicturePath(card)), TLUtils::cardString(card),
            cardPicturePath(card), at);
  }
  const Vec2 backAt{kBackX - centre.x, kFirstRowY - 1.5f * kRowPitch - centre.y};
  addCard(scene, root, "back", sprites.get(kCardBackPath), "Mặt sau", std::string(kCardBackPath),
          backAt);
}

}  // namespace

void addCardsScene(Engine& engine) {
  if (!engine.sprites().has(kFeltPath)) engine.sprites().add(kFeltPath, 320, 180, paintFelt);
  engine.scene().add(kCardsSceneName, buildCardsScene);
}
