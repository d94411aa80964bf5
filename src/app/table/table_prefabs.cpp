#include "app/table/table_prefabs.h"

#include <string>

#include "app/gui/kit.h"
#include "app/gui/theme.h"
#include "app/table/table_layout.h"
#include "app/table/table_pictures.h"
#include "engine/behaviour.h"
#include "engine/builders.h"
#include "engine/engine.h"
#include "engine/tweens.h"
#include "table/base_hub.h"
#include "table/card.h"
#include "table/card_on_table.h"
#include "table/card_pictures.h"

namespace table_prefabs {

namespace {

constexpr Vec2 kShadowOffset{3, -5};
constexpr float kPointTextSize = 40;
constexpr Vec2 kPointTextBox{150, 52};

// A card view: the shadow, then the picture (face down until the view is given its card).
void buildCard(Node& root, bool withButton) {
  Sprites& sprites = root.engine().sprites();
  root.rect.size = table_layout::kCardSize;
  Card& card = root.add<Card>();
  const Vec2 shadowSize = table_layout::kCardSize + Vec2{20, 20};
  card.imgShadow =
      addImage(root, "Shadow", {.at = kShadowOffset, .size = shadowSize},
               {.sprite = sprites.get(table_pictures::kCardShadowPath), .blocksPointer = false})
          .node();
  Image& face = addImage(root, "Face", {.size = table_layout::kCardSize},
                         {.sprite = sprites.get(kCardBackPath), .blocksPointer = withButton});
  card.imgCard = &face;
  if (withButton) {
    Button& button = face.node().add<Button>();
    button.setTargetImage(&face);
    button.addOnClick(Callback<>(card, &Card::OnClickCard));
    button.setOnSlideOver(Callback<>(card, &Card::OnSlideOverCard));
  }
}

}  // namespace

void addTablePrefabs(Engine& engine) {
  Prefabs& prefabs = engine.prefabs();
  prefabs.add(std::string(kHandCardPath), [](Node& root) { buildCard(root, true); });
  prefabs.add(std::string(kPlayedCardPath), [](Node& root) { buildCard(root, false); });
  // Anchored by its right edge: the group's rectangle spans its cards' slots, so the middle of
  // the play sits where the group is placed.
  prefabs.add(std::string(kGroupPath), [](Node& root) {
    root.rect.size = {0, table_layout::kCardSize.y};
    root.rect.anchor = Anchor::Right;
    root.add<CardGroup>();
  });
  prefabs.add(std::string(kFlightPath), [](Node& root) {
    root.rect.size = table_layout::kFlightCardSize;
    root.add<Image>().sprite = root.engine().sprites().get(kCardBackPath);
  });
}

Prefab pointText(Vec2 start) {
  return Prefab("Table/PointText", [start](Node& root) {
    root.localPosition = {start.x, start.y, 0};
    root.rect.size = kPointTextBox;
    Image& backdrop = root.add<Image>();
    backdrop.sprite = root.engine().sprites().get(gui::kPillPath);
    backdrop.colour = {0, 0, 0, 0.55f};
    backdrop.blocksPointer = false;
    Label& text = root.add<Label>();
    text.size = kPointTextSize;
    text.bold = true;
    // It fades out over the second half of its rise, so it leaves rather than vanishes.
    constexpr float kBackdropAlpha = 0.55f;
    const float half = BaseHub::kPointSeconds / 2;
    root.engine().tweens().play(
        root, Motion::sequence(
                  {Motion::delay(half), Motion::value(1, 0, half, [&text, &backdrop](float alpha) {
                     text.colour.a = alpha;
                     backdrop.colour.a = alpha * kBackdropAlpha;
                   })}));
  });
}

}  // namespace table_prefabs
