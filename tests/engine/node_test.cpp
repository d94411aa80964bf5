#include <gmock/gmock.h>

#include "base/log.h"
#include "engine_fixture.h"

namespace {

void expectNear(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

}  // namespace

using NodeTest = EngineTest;

TEST_F(NodeTest, AChildsWorldPositionFollowsItsParentsPositionScaleAndTurn) {
  Node& parent = scene().create("parent");
  parent.localPosition = {100, 50, 1};
  parent.localScale = {2, 2, 1};
  parent.localEuler = {0, 0, 90};
  Node& child = parent.addChild("child");
  child.localPosition = {10, 0, 2};
  expectNear(child.worldPosition(), {100, 70, 3});

  child.setWorldPosition({300, 50, 0});
  expectNear(child.localPosition, {0, -100, -1});
  expectNear(child.worldPosition(), {300, 50, 0});
}

TEST_F(NodeTest, MovingANodeUnderAnotherKeepsItWhereItIsUnlessAskedNotTo) {
  Node& a = scene().create("a");
  a.localPosition = {100, 100, 0};
  Node& b = scene().create("b");
  b.localPosition = {400, 300, 0};
  Node& item = a.addChild("item");
  item.localPosition = {10, 10, 0};

  ASSERT_TRUE(item.setParent(&b));
  EXPECT_EQ(item.parent(), &b);
  expectNear(item.worldPosition(), {110, 110, 0});
  ASSERT_TRUE(item.setParent(&a, false));
  expectNear(item.localPosition, {-290, -190, 0});
  ASSERT_TRUE(item.setParent(nullptr));
  EXPECT_EQ(scene().roots().back().get(), &item);
}

TEST_F(NodeTest, ANodeCannotBeMovedUnderItsOwnSubtree) {
  logging::Capture log;
  Node& a = scene().create("a");
  Node& b = a.addChild("b");
  EXPECT_FALSE(a.setParent(&b));
  EXPECT_FALSE(a.setParent(&a));
  EXPECT_EQ(b.parent(), &a);
  EXPECT_EQ(log.count("Cannot move \"a\""), 2);
}

TEST_F(NodeTest, MoveToLastSiblingChangesTheSiblingIndex) {
  Node& parent = scene().create("p");
  Node& first = parent.addChild("first");
  Node& second = parent.addChild("second");
  Node& third = parent.addChild("third");
  EXPECT_EQ(first.siblingIndex(), 0);
  first.moveToLastSibling();
  EXPECT_EQ(second.siblingIndex(), 0);
  EXPECT_EQ(third.siblingIndex(), 1);
  EXPECT_EQ(first.siblingIndex(), 2);
  EXPECT_EQ(parent.find("third"), &third);
}

TEST_F(NodeTest, AStretchedRectTakesItsParentsSizePlusItsOffset) {
  Node& root = scene().create("canvas");
  EXPECT_EQ(root.rectSize(), (Vec2{100, 100}));
  root.rect.fillParent();
  EXPECT_EQ(root.rectSize(), (Vec2{1280, 720}));

  Node& dialog = root.addChild("dialog");
  dialog.rect.mode = RectLayout::Mode::Stretch;
  dialog.rect.sizeOffset = {-200, -100};
  EXPECT_EQ(dialog.rectSize(), (Vec2{1080, 620}));
  dialog.rect.sizeOffset = {};
  EXPECT_EQ(dialog.rectSize(), (Vec2{1280, 720}));
  dialog.rect.sizeOffset = {-5000, 0};
  EXPECT_EQ(dialog.rectSize(), (Vec2{0, 720}));
}

TEST_F(NodeTest, AHandleReadsNullOnlyOnceTheNodeIsGone) {
  Node& node = scene().create("a");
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
  Node& node = scene().create("a");
  Derived& derived = node.add<Derived>();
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
      made.push_back(scene().create("y").ref());
      if (made.front()) made.front()->destroy();
      made.erase(made.begin());
      node().moveToLastSibling();
    }
  };
  Churn& churn = scene().create("churn").add<Churn>();
  backend.frames(30);
  EXPECT_EQ(churn.made.size(), 30u);
  EXPECT_EQ(scene().roots().size() + churn.node().children().size(), 31u);
}

TEST_F(NodeTest, FindActiveSkipsInactiveNodes) {
  Node& hidden = scene().create("hidden");
  hidden.add<Image>();
  hidden.setActive(false);
  Node& shown = scene().create("shown");
  Node& inner = shown.addChild("inner");
  Image& image = inner.add<Image>();
  EXPECT_EQ(scene().findActive<Image>(), &image);
  inner.setActive(false);
  EXPECT_EQ(scene().findActive<Image>(), nullptr);
}
