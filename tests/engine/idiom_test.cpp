// The engine as the game's screens use it: a floating text built from a template, risen by a
// tween and destroyed by its completion, and a turn sequence whose wait depends on the state.
#include <gmock/gmock.h>

#include "engine/label.h"
#include "engine_fixture.h"

namespace {

class Hub : public Behaviour {
 public:
  Prefab addPoint;
  std::vector<std::string> turns;
  bool isDealCard = false;
  bool isNewRound = true;

  void OnAddPoint(int point) {
    Label* text = prefabs().build<Label>(addPoint, node());
    if (!text) return;
    text->text = point < 0 ? std::to_string(point) : "+" + std::to_string(point);
    text->colour = point < 0 ? Colour::red() : Colour::green();
    Node& copy = text->node();
    tweens().moveLocalY(copy, copy.localPosition.y + 100, 1.5f,
                        {.onComplete = Callback<>::tied(copy, [&copy] { copy.destroy(); })});
  }

  Sequence OnWaitingOnTurn(std::string seat) {
    co_await wait(!isDealCard ? 3.0f : isNewRound ? 1.0f : 0.0f);
    turns.push_back(seat + "@" + std::to_string(engine().frameCount()));
  }
};

class IdiomTest : public EngineTest {
 protected:
  void SetUp() override {
    engine.prefabs().add("GUI/AddPoint", [](Node& root) {
      root.localPosition = {0, 40, 0};
      root.add<Label>();
    });
    hub.addPoint = engine.prefabs().get("GUI/AddPoint");
  }
  Hub& hub = scene().createRoot("hub").add<Hub>();
};

}  // namespace

TEST_F(IdiomTest, AFloatingPointTextRisesAHundredUnitsInASecondAndAHalfThenGoes) {
  hub.OnAddPoint(-12);
  hub.OnAddPoint(0);
  ASSERT_EQ(hub.node().children().size(), 2u);
  Node& minus = *hub.node().child(0);
  EXPECT_EQ(minus.get<Label>()->text, "-12");
  EXPECT_EQ(minus.get<Label>()->colour, Colour::red());
  EXPECT_EQ(hub.node().child(1)->get<Label>()->text, "+0");
  EXPECT_EQ(hub.node().child(1)->get<Label>()->colour, Colour::green());
  backend.advance(0.75);
  EXPECT_NEAR(minus.localPosition.y, 90, 1e-3);
  backend.advance(0.75);
  EXPECT_TRUE(hub.node().children().empty());
}

TEST_F(IdiomTest, TheFirstTurnWaitsThreeSecondsAndLaterTurnsLessAsTheStateSays) {
  hub.start(hub.OnWaitingOnTurn("One"));  // the deal is still running
  backend.advance(3.0);
  hub.isDealCard = true;
  hub.start(hub.OnWaitingOnTurn("Two"));  // a new round
  backend.advance(1.0);
  hub.isNewRound = false;
  hub.start(hub.OnWaitingOnTurn("Three"));  // the next frame
  backend.frames(1);
  EXPECT_THAT(hub.turns, ::testing::ElementsAre("One@180", "Two@240", "Three@241"));
}
