/*
 * Draws one frame of the cards scene on the headless backend and checks its draw list against the
 * sprite ids looked up by path. The scene is added before it is loaded by name.
 */
#include "app/cards_scene.h"

#include <gtest/gtest.h>

#include <set>

#include "base/log.h"
#include "engine/engine.h"
#include "engine/headless/headless_backend.h"
#include "table/card_pictures.h"

namespace {

TEST(CardsScene, ShowsEveryCardPictureAndTheBackOnTheFeltWithoutErrors) {
  // Starts before the engine exists, so lines logged during setup count too.
  logging::Capture log;
  HeadlessBackend backend;
  Engine engine(backend);
  addCardPictures(engine.sprites());
  addCardsScene(engine);
  ASSERT_TRUE(engine.scene().load(kCardsSceneName));
  backend.frames(1);

  std::set<SpriteId> cardSprites;
  for (int card = 0; card < 52; ++card) {
    cardSprites.insert(engine.sprites().get(cardPicturePath(card)));
  }
  cardSprites.insert(engine.sprites().get(kCardBackPath));

  std::set<SpriteId> drawn;
  int captions = 0;
  bool feltFirst = false;
  const DrawList& frame = backend.lastFrame();
  for (std::size_t i = 0; i < frame.items.size(); ++i) {
    if (const auto* image = std::get_if<DrawImage>(&frame.items[i])) {
      // Only item 0 can set this; text drawn first leaves it false.
      if (i == 0) feltFirst = image->sprite != 0 && image->size == (Vec2{1280, 720});
      if (cardSprites.count(image->sprite)) {
        drawn.insert(image->sprite);
        // Every card lies fully on the canvas (positions from its centre).
        const Vec2 at{image->transform.tx, image->transform.ty};
        EXPECT_GE(at.x - image->size.x / 2, -640);
        EXPECT_LE(at.x + image->size.x / 2, 640);
        // A card 100 high centred at y = -280 just passes: -280 - 50 - 30 = -360.
        EXPECT_GE(at.y - image->size.y / 2 - 30, -360);  // with its caption under it
        EXPECT_LE(at.y + image->size.y / 2, 360);
      }
    } else {
      ++captions;
    }
  }
  EXPECT_TRUE(feltFirst);
  // Sets ignore repeats: a missing picture fails here, one drawn twice does not.
  EXPECT_EQ(drawn, cardSprites);
  EXPECT_EQ(captions, 1 + 53 * 2);  // the title, and a text and a key under each picture
  int errors = 0;
  // Adds one for any level but Info, not just Error.
  for (const logging::Line& line : log.lines()) errors += line.level != logging::Level::Info;
  EXPECT_EQ(errors, 0);
}

}  // namespace
