/*
 * Checks how a ListenerList decides that two registrations are equal, and what it does when
 * listeners go away. add() refuses a registration equal to one it holds, append() does not, and
 * remove() looks for an equal one. The last two tests change the list from inside notify() and
 * destroy a listener's node between two calls.
 */
#include "engine/listener_list.h"

#include <gmock/gmock.h>

#include <cstdint>

#include "engine_fixture.h"

using ::testing::ElementsAre;

namespace {

struct Screen : Behaviour {
  std::vector<std::int64_t> seen;
  void OnUpdateProfile(std::int64_t money) { seen.push_back(money); }
  // Records the negated amount, so seen shows which of the two operations was called.
  void Other(std::int64_t money) { seen.push_back(-money); }
};

struct Panel : Behaviour {
  int calls = 0;
  void OnSettingAudio(bool) { ++calls; }
};

class ListenerListTest : public EngineTest {
 protected:
  // Member initialisers run after the EngineTest base is constructed, so they can already use its
  // scene.
  Screen& start = scene().createRoot("start").add<Screen>();
  Screen& other = scene().createRoot("other").add<Screen>();
};

}  // namespace

TEST_F(ListenerListTest, TheSameOperationOnTheSameObjectIsRegisteredOnce) {
  ListenerList<std::int64_t> listeners;
  EXPECT_TRUE(listeners.add(start, &Screen::OnUpdateProfile));
  EXPECT_FALSE(listeners.add(start, &Screen::OnUpdateProfile));
  // Wrapping the same object and member function in a Callback makes no new identity, so this is
  // refused as well.
  EXPECT_FALSE(listeners.add(Callback<std::int64_t>(start, &Screen::OnUpdateProfile)));
  EXPECT_TRUE(listeners.add(start, &Screen::Other));
  EXPECT_TRUE(listeners.add(other, &Screen::OnUpdateProfile));
  listeners.notify(5);
  // Listeners are called in the order they were added: OnUpdateProfile gives 5, then Other gives
  // -5.
  EXPECT_THAT(start.seen, ElementsAre(5, -5));
  EXPECT_THAT(other.seen, ElementsAre(5));
}

TEST_F(ListenerListTest, RemoveFindsTheEqualRegistrationAndIgnoresAnAbsentOne) {
  ListenerList<std::int64_t> listeners;
  listeners.add(start, &Screen::OnUpdateProfile);
  listeners.append(start, &Screen::OnUpdateProfile);
  EXPECT_EQ(listeners.size(), 2u) << "append allows the same callback twice";
  // Takes out one of the two equal entries, which is why contains() still holds and notify(7) is
  // seen once.
  EXPECT_TRUE(listeners.remove(start, &Screen::OnUpdateProfile));
  EXPECT_FALSE(listeners.remove(start, &Screen::Other));
  EXPECT_TRUE(listeners.contains(start, &Screen::OnUpdateProfile));
  listeners.notify(7);
  EXPECT_THAT(start.seen, ElementsAre(7));
}

TEST_F(ListenerListTest, AListenerMayRemoveItselfWhileBeingCalled) {
  struct SelfRemoving : Behaviour {
    ListenerList<int>* list = nullptr;
    int* calls = nullptr;
    void OnEvent(int) {
      ++*calls;
      list->remove(*this, &SelfRemoving::OnEvent);
    }
  };
  ListenerList<int> listeners;
  int calls = 0;
  SelfRemoving& self = scene().createRoot("self").add<SelfRemoving>();
  self.list = &listeners;
  self.calls = &calls;
  listeners.add(self, &SelfRemoving::OnEvent);
  const auto counter = Callback<int>::unowned([&calls](int) { ++calls; });
  listeners.append(counter);
  // Both listeners run although the first removes itself during the call, making 2 calls; the
  // second notify reaches only the counter, making 3.
  listeners.notify(1);
  listeners.notify(2);
  EXPECT_EQ(calls, 3);
  EXPECT_TRUE(listeners.remove(counter)) << "a function listener is found by its own copy";
  EXPECT_TRUE(listeners.empty());
}

TEST_F(ListenerListTest, AListenerWhoseNodeIsDestroyedIsSkippedAndDropped) {
  ListenerList<bool> listeners;
  Node& node = scene().createRoot("sound");
  Panel& panel = node.add<Panel>();
  listeners.add(panel, &Panel::OnSettingAudio);
  // Unlike an unowned callback, a tied one follows the panel's lifetime, which matters because the
  // lambda holds a reference to it.
  listeners.add(Callback<bool>::tied(panel, [&panel](bool) { ++panel.calls; }));
  listeners.notify(true);
  EXPECT_EQ(panel.calls, 2);
  node.destroy();
  // destroy() only marks the node; it is gone once this frame has ended.
  backend.frames(1);
  listeners.notify(false);  // would call into freed memory if it were kept
  EXPECT_TRUE(listeners.empty());
}
