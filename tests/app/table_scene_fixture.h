#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/gui/kit.h"
#include "app/table/table_scene.h"
#include "engine/button.h"
#include "engine/engine.h"
#include "engine/headless/headless_backend.h"
#include "rules/tl_constant.h"
#include "support/match_fixture.h"
#include "support/recording_sound.h"
#include "table/base_hub.h"
#include "table/card.h"
#include "table/card_in_hand.h"
#include "table/card_pictures.h"
#include "table/table_services.h"
#include "table/tl_controller.h"
#include "table/tl_scene.h"

// The program's table scene on the headless backend at 60 frames a second, with a recording
// sound player, the high score in the engine's store and the table's services recorded. The
// deal is scripted (`dealRigged`) or drawn from a seed.
class TableSceneTest : public ::testing::Test {
 protected:
  struct Requests {
    std::vector<std::uint64_t> interstitials;  // the frames adverts were asked for in
    std::vector<std::string> notifications;
    std::vector<std::pair<std::string, std::string>> boxes;  // title, content
    Callback<> lastYes;
    std::vector<bool> startScreens;  // the resume flag of each opening
    int joins = 0, leaves = 0;
  };

  // Declared before the engine, whose objects use them until it ends.
  ScriptedRandom random;
  Requests requests;
  HeadlessBackend backend;
  Engine engine{backend};
  bool tableCovered = false;
  RecordingSound* sound = nullptr;

  static TableSceneOptions autoplaying() {
    TableSceneOptions options;
    options.autoplay = true;
    return options;
  }

  explicit TableSceneTest(TableSceneOptions options = {}) {
    TLConstant::setPrefs(engine.prefs());
    addCardPictures(engine.sprites());
    gui::addGuiKit(engine.sprites());
    addTableScene(engine, options);
    bindServices();
    sound = &RecordingSound::place(engine.scene());
    engine.scene().load(kTableSceneName);
    controller().useRandom(random);
  }
  ~TableSceneTest() override {
    TLConstant::resetPrefs();
    tableServices() = {};
  }

  void bindServices() {
    TableServices& services = tableServices();
    services = {};
    services.askYesNo = [this](const std::string& title, const std::string& content,
                               Callback<> onYes) {
      requests.boxes.emplace_back(title, content);
      requests.lastYes = onYes;
    };
    services.showNotification = [this](const std::string& text) {
      requests.notifications.push_back(text);
    };
    services.showInterstitial = [this] { requests.interstitials.push_back(engine.frameCount()); };
    services.openStart = [this](bool isResume) { requests.startScreens.push_back(isResume); };
    services.coversTable = [this] { return tableCovered; };
    services.joinGame = [this] { ++requests.joins; };
    services.leaveGame = [this] { ++requests.leaves; };
  }

  // The scene
  TLController& controller() { return *TLController::Find(); }
  TLGame& game() { return *controller().getGame(); }
  TLPlayer& seat(const std::string& name) { return *game().getTLPlayer(name); }
  CardInHand& handView() { return *CardInHand::Find(); }
  TLScene& tableScene() { return *engine.scene().findActive<TLScene>(); }
  Node& node(const std::string& path) {
    Node* found = engine.scene().find("Canvas/Table/" + path);
    EXPECT_NE(found, nullptr) << path;
    return *found;
  }
  Button& button(const std::string& path) { return *node(path).get<Button>(); }
  Button& play() { return button("SeatOne/Controls/Play"); }
  Button& pass() { return button("SeatOne/Controls/Pass"); }
  Button& deal() { return button("DealPile/Deal"); }
  BaseHub& hubOf(const std::string& name) { return *controller().hubOf(&seat(name)); }

  // Time and input
  void frames(int count) { backend.frames(count); }
  void seconds(double s) { backend.advance(s); }
  // Runs frames until `done` holds (true) or `limit` seconds have passed (false).
  bool runUntil(const std::function<bool()>& done, double limit = 120) {
    for (int frame = 0; frame < static_cast<int>(limit * 60); ++frame) {
      if (done()) return true;
      frames(1);
    }
    return done();
  }
  // A press and release where the pointer reaches the card: its left strip, which the next
  // card of the hand leaves uncovered.
  void tap(int cardId) {
    Card* card = handView().viewOf(cardId);
    ASSERT_NE(card, nullptr) << "card " << cardId << " is not in the hand";
    const Node& face = card->imgCard->node();
    const Vec2 point = face.worldTransform().apply({-face.rectSize().x / 2 + 12, 0});
    backend.clickAt(point.x, point.y);
  }
  void tapAll(const CardList& ids) {
    for (int id : ids) tap(id);
  }

  // Matches
  // The first table setup happens in the controller's first frame.
  void setUpTable() {
    if (controller().getGame() == nullptr) frames(1);
  }
  // Deals `hands` (display texts, seat order) through the deal button.
  void dealRigged(const std::vector<std::string>& hands) {
    setUpTable();
    std::vector<CardList> ids;
    for (const std::string& text : hands) ids.push_back(::hand(text));
    for (int draw : riggedDeal(ids)) random.push(draw);
    backend.click(deal().node());
  }
  std::vector<int> handViewIds() {
    std::vector<int> ids;
    for (Card* card : handView().handViews()) ids.push_back(card->cardId);
    return ids;
  }
  bool userTurnShown() { return play().node().activeInHierarchy(); }
};
