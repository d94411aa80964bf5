#include "engine/listener_list.h"

#include <gmock/gmock.h>

#include <cstdint>

#include "engine_fixture.h"

using ::testing::ElementsAre;

namespace {

struct Screen {
  std::vector<std::int64_t> seen;
  void OnUpdateProfile(std::int64_t money) { seen.push_back(money); }
  void Other(std::int64_t money) { seen.push_back(-money); }
};

struct Panel : Behaviour {
  int calls = 0;
  void OnSettingAudio(bool) { ++calls; }
};

}  // namespace

TEST(ListenerList, TheSameOperationOnTheSameObjectIsRegisteredOnce) {
  ListenerList<std::int64_t> listeners;
  Screen start, other;
  EXPECT_TRUE(listeners.add(start, &Screen::OnUpdateProfile));
  EXPECT_FALSE(listeners.add(start, &Screen::OnUpdateProfile));
  EXPECT_TRUE(listeners.add(start, &Screen::Other));
  EXPECT_TRUE(listeners.add(other, &Screen::OnUpdateProfile));
  listeners.notify(5);
  EXPECT_THAT(start.seen, ElementsAre(5, -5));
  EXPECT_THAT(other.seen, ElementsAre(5));
}

TEST(ListenerList, RemoveFindsTheEqualRegistrationAndIgnoresAnAbsentOne) {
  ListenerList<std::int64_t> listeners;
  Screen start;
  listeners.add(start, &Screen::OnUpdateProfile);
  listeners.append(start, &Screen::OnUpdateProfile);
  EXPECT_EQ(listeners.size(), 2u) << "append allows the same callback twice";
  EXPECT_TRUE(listeners.remove(start, &Screen::OnUpdateProfile));
  EXPECT_FALSE(listeners.remove(start, &Screen::Other));
  listeners.notify(7);
  EXPECT_THAT(start.seen, ElementsAre(7));
}

TEST(ListenerList, AListenerMayRemoveItselfWhileBeingCalled) {
  ListenerList<int> listeners;
  int calls = 0;
  struct SelfRemoving {
    ListenerList<int>* list;
    int* calls;
    void OnEvent(int) {
      ++*calls;
      list->remove(*this, &SelfRemoving::OnEvent);
    }
  } self{&listeners, &calls};
  listeners.add(self, &SelfRemoving::OnEvent);
  listeners.append([&calls](int) { ++calls; });
  listeners.notify(1);
  listeners.notify(2);
  EXPECT_EQ(calls, 3);
}

TEST_F(EngineTest, AListenerWhoseNodeIsDestroyedIsSkippedAndDropped) {
  ListenerList<bool> listeners;
  Node& node = scene().create("sound");
  Panel& panel = node.add<Panel>();
  listeners.add(panel, &Panel::OnSettingAudio);
  listeners.notify(true);
  EXPECT_EQ(panel.calls, 1);
  node.destroy();
  backend.frames(1);
  listeners.notify(false);  // would call into freed memory if it were kept
  EXPECT_TRUE(listeners.empty());
}
