// The controller on a table that is short of something: no match yet, seats without hubs, a
// score board without enough rows.
#include <gtest/gtest.h>

#include "base/log.h"
#include "shell/game_manager.h"
#include "table/tl_controller.h"
#include "table/tl_scene.h"
#include "table_fixture.h"

namespace {

class ControllerTest : public TableTest {
 protected:
  TLController& controller = addNode(canvas(), "Controller").add<TLController>();
};

TEST_F(ControllerTest, BeforeTheTableIsSetUpEveryControlDoesNothing) {
  logging::Capture log;
  controller.OnStartGame();
  controller.OnNewGame();
  controller.OnCombat();
  controller.OnPass();
  EXPECT_EQ(controller.getGame(), nullptr);
  EXPECT_FALSE(controller.isResume);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(ControllerTest, SeatsWithoutAHubOrARowAreNamedOnceAndSkipped) {
  addNode(canvas(), "Dialogs").add<GameManager>();  // the scene's background comes from it
  TLScene& scene = addNode(canvas(), "Scene").add<TLScene>();
  scene.points.resize(2);
  scene.listenTo(controller.signals);
  controller.hubs = {&makeHub(), &makeHub()};
  for (std::size_t seat = 0; seat < 2; ++seat)
    controller.hubs[seat]->listenTo(controller.seats[seat]);
  logging::Capture log;
  backend.frames(1);  // the table is set up in the controller's first frame
  ASSERT_NE(controller.getGame(), nullptr);
  EXPECT_EQ(log.count("No seat hub at position"), 2);
  EXPECT_EQ(log.count("The score board has 2 rows for 4 seats"), 2);
  EXPECT_EQ(controller.player.size(), 2u);

  // A play of a seat with no hub stands in the match and is reported.
  TLGame& game = *controller.getGame();
  game.seat(3)->hand = {5};
  controller.OnCombatSuccess(game.seat(3), {5});
  EXPECT_TRUE(log.contains("Eo co tren UI"));
}

}  // namespace
