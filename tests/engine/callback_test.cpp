/*
 * Checks what a Callback does over the life of its target: a member of a component, a function
 * tied to a node or component, or a function with no owner. A call returns whether the target ran,
 * and the tests set that result against counters the targets raise. Destroying a node takes effect
 * at the end of the frame, so a backend frame is run before a callback is expected to be dead. The
 * remaining tests fix what makes two callbacks equal and when binding is refused.
 */
#include "engine/callback.h"

#include <gmock/gmock.h>

#include "base/log.h"
#include "engine_fixture.h"

namespace {

struct Dialog : Behaviour {
  int confirmed = 0;
  std::vector<int> values;
  void OnConfirm() { ++confirmed; }
  void OnOther() {}
  void OnValue(int value) { values.push_back(value); }
  void OnPeek() const {}
};

struct BaseHub : Behaviour {
  int dealt = 0;
  virtual void OnCompleteDealtCard() { ++dealt; }
};
// Adds 10 where the base adds 1, so the value of dealt tells which of the two bodies ran.
struct BaseMainHub : BaseHub {
  void OnCompleteDealtCard() override { dealt += 10; }
};

class CallbackTest : public EngineTest {
 protected:
  Node& dialogNode = scene().createRoot("dialog");
  Dialog& dialog = dialogNode.add<Dialog>();
};

}  // namespace

TEST_F(CallbackTest, AMemberIsCalledWhileItsNodeLivesAndNeverAfter) {
  // A message box keeps the requester's confirming action; the requester's screen goes away.
  Callback<> confirm(dialog, &Dialog::OnConfirm);
  Callback<int> value(dialog, &Dialog::OnValue);
  EXPECT_TRUE(confirm());
  EXPECT_TRUE(value(3));
  EXPECT_EQ(dialog.confirmed, 1);
  dialogNode.destroy();
  EXPECT_TRUE(confirm()) << "alive until the end of the frame";
  backend.frames(1);
  EXPECT_FALSE(confirm.alive());
  EXPECT_FALSE(confirm());
  EXPECT_FALSE(value(4));
}

TEST_F(CallbackTest, ATiedFunctionDiesWithItsComponentOrNode) {
  int calls = 0;
  Node& flying = scene().createRoot("card");
  auto byNode = Callback<>::tied(flying, [&calls] { ++calls; });
  auto byComponent = Callback<>::tied(dialog, [&calls] { ++calls; });
  EXPECT_TRUE(byNode());
  EXPECT_TRUE(byComponent());
  flying.destroy();
  dialogNode.destroy();
  // Both nodes are only marked for destruction until this frame ends; without it the two calls
  // below would still run and calls would reach 4.
  backend.frames(1);
  EXPECT_FALSE(byNode());
  EXPECT_FALSE(byComponent());
  EXPECT_EQ(calls, 2);
}

TEST_F(CallbackTest, AnEmptyCallbackCallsNothingAndAnUnownedOneAlwaysCalls) {
  Callback<> none;
  EXPECT_FALSE(none);
  EXPECT_FALSE(none());
  int calls = 0;
  auto tool = Callback<>::unowned([&calls] { ++calls; });
  EXPECT_TRUE(tool());
  EXPECT_EQ(calls, 1);
}

TEST_F(CallbackTest, EqualMeansTheSameMemberOfTheSameObject) {
  Dialog& second = scene().createRoot("second").add<Dialog>();
  auto fn = Callback<>::unowned([] {});
  const auto copy = fn;
  struct Case {
    const char* what;
    Callback<> a, b;
    bool equal;
  };
  // Equality follows the bound object and member, or a shared function. Two lambdas written
  // separately differ even with the same empty body, while a copy equals its source.
  const Case cases[] = {
      {"same member, same object",
       {dialog, &Dialog::OnConfirm},
       {dialog, &Dialog::OnConfirm},
       true},
      {"another member", {dialog, &Dialog::OnConfirm}, {dialog, &Dialog::OnOther}, false},
      {"another object", {dialog, &Dialog::OnConfirm}, {second, &Dialog::OnConfirm}, false},
      {"a function and its copy", fn, copy, true},
      {"two like functions", Callback<>::unowned([] {}), Callback<>::unowned([] {}), false},
      {"two empty ones", {}, {}, true},
      {"empty and set", {}, {dialog, &Dialog::OnConfirm}, false},
      {"a const member", {dialog, &Dialog::OnPeek}, {dialog, &Dialog::OnPeek}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(c.a == c.b, c.equal) << c.what;
}

TEST_F(CallbackTest, AMemberOfABaseClassIsCalledVirtuallyAndComparesByTheBaseMember) {
  BaseMainHub& hub = scene().createRoot("you").add<BaseMainHub>();
  Callback<> dealt(hub, &BaseHub::OnCompleteDealtCard);
  dealt();
  EXPECT_EQ(hub.dealt, 10);
  // Bound through a base reference, the callback must still equal the one bound through the
  // derived object.
  EXPECT_TRUE(dealt == Callback<>(static_cast<BaseHub&>(hub), &BaseHub::OnCompleteDealtCard));
}

TEST_F(CallbackTest, BindingAComponentNotYetOnANodeIsRefused) {
  logging::Capture log;
  struct Early : Behaviour {
    Callback<> bound;
    // The constructor runs before add() has put the component on its node, so the bind is refused
    // and bound stays empty.
    Early() : bound(*this, &Early::OnTick) {}
    void OnTick() {}
  };
  Early& early = scene().createRoot("early").add<Early>();
  EXPECT_FALSE(early.bound);
  EXPECT_EQ(log.count("A callback cannot be bound to a component that is not on a node yet"), 1);
}
