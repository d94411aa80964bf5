/*
 * Covers the scene tree: world and local positions, moving nodes between parents, rect sizes and
 * anchors, handles, component lookup and destruction. The geometry tests set local values and read
 * back world ones, with expected numbers that can be worked out by hand on a 1280x720 canvas whose
 * origin is its centre. The lifetime tests rely on destroy() only marking a subtree, so they run a
 * frame before expecting a handle to read null.
 */
#include <gmock/gmock.h>

#include "base/log.h"
#include "engine_fixture.h"

namespace {

// Compares with a tolerance because turned transforms leave small float errors that an exact
// comparison would reject.
void expectNear(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

}  // namespace

using NodeTest = EngineTest;

TEST_F(NodeTest, AChildsWorldPositionFollowsItsParentsPositionScaleAndTurn) {
  Node& parent = scene().createRoot("parent");
  parent.localPosition = {100, 50, 1};
  parent.localScale = {2, 2, 1};
  parent.localEuler = {0, 0, 90};
  Node& child = parent.addChild("child");
  child.localPosition = {10, 0, 2};
  // The offset is scaled, then turned, then moved: (10, 0) becomes (20, 0), then (0, 20), then
  // (100, 70). Depth is 1 + 2 = 3.
  expectNear(child.worldPosition(), {100, 70, 3});

  // The way back undoes the steps in reverse: (300, 50) less (100, 50) is (200, 0), turned back
  // (0, -200), halved (0, -100). Depth is 0 - 1 = -1.
  child.setWorldPosition({300, 50, 0});
  expectNear(child.localPosition, {0, -100, -1});
  expectNear(child.worldPosition(), {300, 50, 0});
}

TEST_F(NodeTest, MovingANodeUnderAnotherKeepsItWhereItIsUnlessAskedNotTo) {
  Node& a = scene().createRoot("a");
  a.localPosition = {100, 100, 0};
  Node& b = scene().createRoot("b");
  b.localPosition = {400, 300, 0};
  Node& item = a.addChild("item");
  item.localPosition = {10, 10, 0};

  // By default the world position is kept, so the local one is rewritten: 110 - 400 = -290 and 110
  // - 300 = -190.
  ASSERT_TRUE(item.setParent(&b));
  EXPECT_EQ(item.parent(), &b);
  expectNear(item.worldPosition(), {110, 110, 0});
  // With false the local position is kept instead, so the node moves in the world.
  ASSERT_TRUE(item.setParent(&a, false));
  expectNear(item.localPosition, {-290, -190, 0});
  // No parent makes the node a root, placed after the existing ones.
  ASSERT_TRUE(item.setParent(nullptr));
  EXPECT_EQ(scene().roots().back().get(), &item);
}

TEST_F(NodeTest, ANodeCannotBeMovedUnderItsOwnSubtree) {
  logging::Capture log;
  Node& a = scene().createRoot("a");
  Node& b = a.addChild("b");
  EXPECT_FALSE(a.setParent(&b));
  // A node counts as part of its own subtree. Both attempts return false, log a line and leave the
  // tree as it was.
  EXPECT_FALSE(a.setParent(&a));
  EXPECT_EQ(b.parent(), &a);
  EXPECT_EQ(log.count("Cannot move \"a\""), 2);
}

TEST_F(NodeTest, MoveToLastSiblingChangesTheSiblingIndex) {
  Node& parent = scene().createRoot("p");
  Node& first = parent.addChild("first");
  Node& second = parent.addChild("second");
  Node& third = parent.addChild("third");
  EXPECT_EQ(first.siblingIndex(), 0);
  // The nodes behind it each move one place forward, and the references stay valid because only
  // the order changes.
  first.moveToLastSibling();
  EXPECT_EQ(second.siblingIndex(), 0);
  EXPECT_EQ(third.siblingIndex(), 1);
  EXPECT_EQ(first.siblingIndex(), 2);
  EXPECT_EQ(parent.find("third"), &third);
}

TEST_F(NodeTest, AStretchedRectTakesItsParentsSizePlusItsOffsetOnEachStretchedAxis) {
  Node& root = scene().createRoot("panel");
  EXPECT_EQ(root.rectSize(), (Vec2{100, 100}));
  root.rect.fillParent();
  EXPECT_EQ(root.rectSize(), (Vec2{1280, 720})) << "a root stretches to the canvas";
  EXPECT_EQ(scene().canvas().rectSize(), (Vec2{1280, 720}));

  Node& dialog = root.addChild("dialog");
  dialog.rect.stretch = Stretch::Both;
  dialog.rect.sizeOffset = {-200, -100};
  // The offset is added to the parent's size: 1280 - 200 = 1080 and 720 - 100 = 620.
  EXPECT_EQ(dialog.rectSize(), (Vec2{1080, 620}));
  dialog.rect.sizeOffset = {};
  EXPECT_EQ(dialog.rectSize(), (Vec2{1280, 720}));
  // 1280 - 5000 would be negative; a size stops at 0.
  dialog.rect.sizeOffset = {-5000, 0};
  EXPECT_EQ(dialog.rectSize(), (Vec2{0, 720}));

  Node& bar = root.addChild("bar");
  // Only the stretched axis uses its offset: the width is 1280 - 40 = 1240, while the height stays
  // 60 and the 999 is ignored. Stretched vertically instead, the width is 50 and the height 720 +
  // 999 = 1719.
  bar.rect = {.size = {50, 60}, .stretch = Stretch::Horizontal, .sizeOffset = {-40, 999}};
  EXPECT_EQ(bar.rectSize(), (Vec2{1240, 60}));
  bar.rect.stretch = Stretch::Vertical;
  EXPECT_EQ(bar.rectSize(), (Vec2{50, 1719}));
}

struct AnchorCase {
  Anchor anchor;
  Vec2 centre;  // world, of a 100x40 child at offset (10, 20) in a 400x200 parent at (100, 50)
  Vec2 pivot;   // world, the anchor's point: what worldPosition() gives
};

class AnchorTest : public NodeTest, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(AnchorTest, AnAnchoredChildSitsAtItsParentsMatchingPointPlusItsOffset) {
  const AnchorCase& c = GetParam();
  Node& parent = scene().canvas().addChild("panel");
  parent.localPosition = {100, 50, 0};
  parent.rect.size = {400, 200};
  Node& child = parent.addChild("child");
  child.rect = {.size = {100, 40}, .anchor = c.anchor};
  child.localPosition = {10, 20, 0};
  // Transform coordinates start at the middle of the rect, so (0, 0) gives its centre, whereas
  // worldPosition() gives the anchor point. The two agree only for Anchor::Centre.
  const Vec2 centre = child.worldTransform().apply({0, 0});
  EXPECT_NEAR(centre.x, c.centre.x, 1e-3);
  EXPECT_NEAR(centre.y, c.centre.y, 1e-3);
  expectNear(child.worldPosition(), {c.pivot.x, c.pivot.y, 0});

  // Writing back the position just read must change nothing; a mix-up of centre and anchor point
  // would shift the child by half its size.
  child.setWorldPosition(child.worldPosition());
  expectNear(child.localPosition, {10, 20, 0});
  child.setWorldPosition({c.pivot.x - 5, c.pivot.y + 5, 0});
  expectNear(child.localPosition, {5, 25, 0});
}

// For Bottom, the parent's bottom edge is at 50 - 100 = -50 and the offset of 20 puts the anchor
// point at -30. The child's own bottom edge sits there, so its centre is half its height higher,
// at -10. Corners apply the same rule on both axes.
INSTANTIATE_TEST_SUITE_P(EveryAnchor, AnchorTest,
                         ::testing::Values(AnchorCase{Anchor::Centre, {110, 70}, {110, 70}},
                                           AnchorCase{Anchor::Bottom, {110, -10}, {110, -30}},
                                           AnchorCase{Anchor::Top, {110, 150}, {110, 170}},
                                           AnchorCase{Anchor::Left, {-40, 70}, {-90, 70}},
                                           AnchorCase{Anchor::Right, {260, 70}, {310, 70}},
                                           AnchorCase{Anchor::TopLeft, {-40, 150}, {-90, 170}},
                                           AnchorCase{Anchor::TopRight, {260, 150}, {310, 170}},
                                           AnchorCase{Anchor::BottomLeft, {-40, -10}, {-90, -30}},
                                           AnchorCase{
                                               Anchor::BottomRight, {260, -10}, {310, -30}}));

TEST_F(NodeTest, APanelAnchoredToTheCanvasBottomStaysOnItsBottomEdge) {
  Node& panel = scene().canvas().addChild("control");
  panel.rect = {.size = {300, 60}, .anchor = Anchor::Bottom};
  panel.localPosition = {0, 40, 0};
  // The panel is 60 high, so y = -30 in its own coordinates is its bottom edge, expected 40 above
  // the canvas's bottom at -360.
  const Vec2 bottomEdge = panel.worldTransform().apply({0, -30});
  EXPECT_NEAR(bottomEdge.y, -360 + 40, 1e-3);
  EXPECT_NEAR(bottomEdge.x, 0, 1e-3);

  // A bar across the full width at the top.
  Node& bar = scene().canvas().addChild("bar");
  // The width of 0 is not used, since the horizontal stretch takes the canvas's 1280. Half of
  // 1280x50 gives the corner (-640, 25) tested below.
  bar.rect = {.size = {0, 50}, .stretch = Stretch::Horizontal, .anchor = Anchor::Top};
  EXPECT_EQ(bar.rectSize(), (Vec2{1280, 50}));
  const Vec2 topLeft = bar.worldTransform().apply({-640, 25});
  EXPECT_NEAR(topLeft.x, -640, 1e-3);
  EXPECT_NEAR(topLeft.y, 360, 1e-3);
}

TEST_F(NodeTest, ScaleAndRotationTurnAnAnchoredNodeAboutItsAnchorPoint) {
  Node& corner = scene().canvas().addChild("badge");
  corner.rect = {.size = {80, 40}, .anchor = Anchor::BottomLeft};
  // The bottom-left corner of an 80x40 rect, which is also its anchor point, so scaling and
  // turning must leave it in place.
  const Vec2 before = corner.worldTransform().apply({-40, -20});
  corner.localScale = {2, 2, 1};
  corner.localEuler = {0, 0, 90};
  const Vec2 after = corner.worldTransform().apply({-40, -20});
  EXPECT_NEAR(after.x, before.x, 1e-3);
  EXPECT_NEAR(after.y, before.y, 1e-3);
  EXPECT_NEAR(before.x, -640, 1e-3);
  EXPECT_NEAR(before.y, -360, 1e-3);
}

TEST_F(NodeTest, TheCanvasIsTheEnginesRootAndCannotBeDestroyedOrMoved) {
  logging::Capture log;
  Node& canvas = scene().canvas();
  EXPECT_EQ(&engine.canvas(), &canvas);
  EXPECT_EQ(canvas.name, "Canvas");
  EXPECT_EQ(scene().roots().front().get(), &canvas);
  EXPECT_EQ(canvas.worldPosition(), (Vec3{}));
  Node& other = scene().createRoot("other");
  canvas.destroy();
  EXPECT_FALSE(canvas.setParent(&other));
  // Destruction takes effect at the end of a frame, so without this one the canvas would still be
  // there even if destroy() had been accepted.
  backend.frames(1);
  EXPECT_EQ(&scene().canvas(), &canvas);
  EXPECT_EQ(canvas.parent(), nullptr);
  EXPECT_EQ(log.count("The canvas belongs to the engine"), 2);
}

TEST_F(NodeTest, AHandleReadsNullOnlyOnceTheNodeIsGone) {
  Node& node = scene().createRoot("a");
  node.add<Image>();
  NodeRef handle = node.ref();
  Ref<Image> image = node.get<Image>();
  NodeRef copy = handle;
  node.destroy();
  node.destroy();  // twice is harmless
  EXPECT_EQ(handle.get(), &node);
  backend.frames(1);
  EXPECT_FALSE(handle);
  EXPECT_FALSE(copy);
  EXPECT_FALSE(image);
  EXPECT_EQ(image.get(), nullptr);
}

TEST_F(NodeTest, ComponentsAreFoundByTheirTypeOrABaseType) {
  struct Base : Behaviour {};
  struct Derived : Base {};
  Node& node = scene().createRoot("a");
  Derived& derived = node.add<Derived>();
  // A lookup by base type returns the derived component itself, not a separate one.
  EXPECT_EQ(node.get<Base>(), &derived);
  EXPECT_EQ(node.get<Derived>(), &derived);
  EXPECT_EQ(node.get<Image>(), nullptr);
  EXPECT_EQ(&derived.node(), &node);
}

TEST_F(NodeTest, CreatingAndDestroyingNodesInsideHooksIsSafe) {
  // Each frame: make two children and destroy the oldest one, from inside the frame hook.
  struct Churn : Behaviour {
    std::vector<NodeRef> made;
    void onFrame(float) override {
      made.push_back(node().addChild("x").ref());
      made.push_back(scene().createRoot("y").ref());
      if (made.front()) made.front()->destroy();
      made.erase(made.begin());
      // Reorders the roots from inside a frame hook, on top of the nodes added and destroyed
      // there.
      node().moveToLastSibling();
    }
  };
  Churn& churn = scene().createRoot("churn").add<Churn>();
  backend.frames(30);
  // Each frame adds two handles and drops one, so 30 frames leave 30. Those live nodes plus churn
  // itself and the canvas make 32.
  EXPECT_EQ(churn.made.size(), 30u);
  EXPECT_EQ(scene().roots().size() + churn.node().children().size(), 32u) << "with the canvas";
}

TEST_F(NodeTest, DestroyMarksTheWholeSubtreeAndFindActiveSkipsIt) {
  Node& hub = scene().canvas().addChild("hub");
  Node& info = hub.addChild("info");
  Image& timer = info.addChild("timer").add<Image>();
  hub.destroy();
  // hub is marked but still alive, so its subtree can still be changed until the frame ends.
  Node& late = info.addChild("late");
  EXPECT_TRUE(info.destroyRequested());
  EXPECT_TRUE(timer.node().destroyRequested());
  EXPECT_TRUE(late.destroyRequested()) << "a child added to a marked node is marked too";
  EXPECT_EQ(scene().findActive<Image>(), nullptr);

  // A marked child moved out of the subtree before the frame ends survives.
  ASSERT_TRUE(timer.node().setParent(&scene().canvas()));
  // Leaving the marked subtree clears the mark, so the image can be found again at once.
  EXPECT_FALSE(timer.node().destroyRequested());
  EXPECT_EQ(scene().findActive<Image>(), &timer);
  NodeRef kept = timer.node().ref(), gone = late.ref();
  backend.frames(1);
  EXPECT_TRUE(kept);
  EXPECT_FALSE(gone);
}

TEST_F(NodeTest, FindActiveSkipsInactiveNodes) {
  Node& hidden = scene().createRoot("hidden");
  hidden.add<Image>();
  hidden.setActive(false);
  Node& shown = scene().createRoot("shown");
  Node& inner = shown.addChild("inner");
  Image& image = inner.add<Image>();
  // The hidden image comes first among the roots and has to be passed over; the one found sits on
  // a child, so the search goes below the roots.
  EXPECT_EQ(scene().findActive<Image>(), &image);
  inner.setActive(false);
  EXPECT_EQ(scene().findActive<Image>(), nullptr);
}
