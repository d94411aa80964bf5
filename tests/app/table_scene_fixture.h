#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ads/ad_manager.h"
#include "ads/ad_screens.h"
#include "app/ads/ad_prefabs.h"
#include "app/ads/ad_setup.h"
#include "app/gui/kit.h"
#include "app/gui/shell_prefabs.h"
#include "app/options.h"
#include "app/table/table_scene.h"
#include "engine/button.h"
#include "engine/engine.h"
#include "engine/headless/headless_backend.h"
#include "shell/base_dialog.h"
#include "shell/game_manager.h"
#include "shell/layers.h"
#include "shell/spoken_language.h"
#include "support/match_fixture.h"
#include "support/recording_sound.h"
#include "table/base_hub.h"
#include "table/card.h"
#include "table/card_in_hand.h"
#include "table/card_pictures.h"
#include "table/high_score_store.h"
#include "table/table_services.h"
#include "table/tl_controller.h"
#include "table/tl_scene.h"

// Stands in for the start screen at its resource path: keeps the resume flag of each opening.
class StartScreenProbe : public DialogWith<bool> {
 public:
  StartScreenProbe() : DialogWith(false) {}
  std::vector<bool> openings;
  void OnShow(DialogData shown) override {
    DialogWith::OnShow(std::move(shown));
    openings.push_back(shownData());
  }
};

// The program's table scene on the headless backend at 60 frames a second: its dialog manager,
// the program's local adverts (loaded in a tenth of a second), a recording sound player, the
// high score in the engine's store, a stand-in start screen and the video reward's calls
// counted. The deal is scripted (`dealRigged`) or drawn from the test's random source.
class TableSceneTest : public ::testing::Test {
 protected:
  struct VideoReward {
    int joins = 0, leaves = 0;
  };

  // Declared before the engine, whose objects use them until it ends.
  ScriptedRandom random;
  VideoReward videoReward;
  HeadlessBackend backend;
  Engine engine{backend};
  RecordingSound* sound = nullptr;
  AdManager* ads = nullptr;

  static TableSceneOptions autoplaying() {
    TableSceneOptions options;
    options.autoplay = true;
    return options;
  }

  explicit TableSceneTest(TableSceneOptions options = {}) {
    engine.scene().createRoot("Language").add<SpokenLanguage>();
    engine.scene().createRoot("HighScore").add<HighScoreStore>();
    addCardPictures(engine.sprites());
    gui::addGuiKit(engine.sprites());
    gui::addShellPrefabs(engine);
    engine.setSortingLayers({"Default", kDialogLayer, kPopupLayer, kAdvertLayer});
    engine.prefabs().add("GUI/Start", [](Node& root) {
      root.rect.fillParent();
      root.add<Image>().colour = Colour::clear();  // covers the table, as a screen does
      root.add<StartScreenProbe>();
    });
    options.services.joinGame = [this] { ++videoReward.joins; };
    options.services.leaveGame = [this] { ++videoReward.leaves; };
    addTableScene(engine, options);
    sound = &RecordingSound::place(engine.scene());
    engine.scene().load(kTableSceneName);
    Options program;
    program.seed = 5;
    program.ads.latency = 0.1;
    program.ads.interstitialInterval = 0;  // an advert at every ask: these tests are not about pace
    ads = &addAdvertising(engine, program);
    controller().useRandom(random);
  }

  // The scene
  TLController& controller() { return *TLController::Find(); }
  TLGame& game() { return *controller().getGame(); }
  TLPlayer& seat(const std::string& name) { return *game().getTLPlayer(name); }
  CardInHand& handView() { return *controller().hand; }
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
  GameManager& dialogs() { return *GameManager::Find(); }
  InterstitialScreen* advert() { return engine.scene().findActive<InterstitialScreen>(); }
  StartScreenProbe* startScreen() { return engine.scene().findActive<StartScreenProbe>(); }
  MessageBox* box() {
    MessageBox* shown = dialogs().messageBox.get();
    return shown && shown->node().activeInHierarchy() ? shown : nullptr;
  }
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
