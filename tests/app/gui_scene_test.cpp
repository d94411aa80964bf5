#include "app/gui_scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/gui/kit.h"
#include "base/log.h"
#include "engine/engine.h"
#include "engine/headless/headless_backend.h"
#include "table/card_pictures.h"

namespace {

TEST(GuiScene, EachPageShowsOnlyRegisteredPicturesOnTheCanvasAndItsButtonOpensTheNext) {
  logging::Capture log;
  HeadlessBackend backend;
  Engine engine(backend);
  addCardPictures(engine.sprites());
  gui::addGuiKit(engine.sprites());
  addGuiScenes(engine);
  const std::vector<std::string> pages = {"gui", "gui-table", "gui-dialogs", "gui-settings",
                                          "gui-felts"};
  ASSERT_TRUE(engine.scene().load(pages[0]));
  for (std::size_t i = 0; i < pages.size(); ++i) {
    SCOPED_TRACE(pages[i]);
    backend.frames(1);
    ASSERT_EQ(engine.scene().name(), pages[i]);
    int images = 0;
    for (const DrawItem& item : backend.lastFrame().items) {
      const auto* image = std::get_if<DrawImage>(&item);
      if (!image) continue;
      ++images;
      EXPECT_NE(image->sprite, 0);  // a path that was not there draws a bare rectangle
      // Upright pieces lie on the canvas (the tilted stamp is checked by eye).
      if (image->transform.b != 0) continue;
      const Vec2 at{image->transform.tx, image->transform.ty};
      const Vec2 half{image->size.x * std::abs(image->transform.a) / 2,
                      image->size.y * std::abs(image->transform.d) / 2};
      // From the canvas's centre; shadows and glows may spill a little past the edge.
      EXPECT_GE(at.x - half.x, -640 - 30);
      EXPECT_LE(at.x + half.x, 640 + 30);
      EXPECT_GE(at.y - half.y, -360 - 30);
      EXPECT_LE(at.y + half.y, 360 + 30);
    }
    EXPECT_GT(images, 10);
    Node* next = engine.scene().find("Canvas/Gallery/Next");
    ASSERT_NE(next, nullptr);
    backend.click(*next);
    backend.frames(1);
  }
  EXPECT_EQ(engine.scene().name(), pages[0]);  // round to the first page again
  for (const logging::Line& line : log.lines()) {
    EXPECT_EQ(line.level, logging::Level::Info) << line.text;
  }
}

}  // namespace
