#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/builders.h"
#include "engine/engine.h"
#include "engine/headless/headless_backend.h"
#include "engine/label.h"
#include "engine/row_layout.h"
#include "table/base_hub.h"
#include "table/base_info.h"
#include "table/card.h"
#include "table/card_finish.h"
#include "table/card_on_table.h"
#include "table/card_pictures.h"

// An engine on the headless backend with the card pictures and small templates of the table's
// pieces, each piece made on demand: a test sets up only what it looks at.
class TableTest : public ::testing::Test {
 protected:
  HeadlessBackend backend;
  Engine engine{backend};

  // In the constructor, so a derived fixture's members can be made from the templates.
  TableTest() {
    addCardPictures(engine.sprites());
    Prefabs& prefabs = engine.prefabs();
    prefabs.add("Test/Card", [](Node& root) {
      root.rect.size = {100, 140};
      Card& card = root.add<Card>();
      Node& face = root.addChild("Face");
      face.rect.size = {100, 140};
      card.imgCard = &face.add<Image>();
      face.add<Button>().addOnClick(Callback<>(card, &Card::OnClickCard));
    });
    prefabs.add("Test/Group", [](Node& root) {
      root.rect.size = {0, 140};
      root.rect.anchor = Anchor::Right;
      root.add<CardGroup>();
    });
    prefabs.add("Test/Flight", [](Node& root) {
      root.rect.size = {40, 56};
      root.add<Image>();
    });
    prefabs.add("Test/AddPoint", [](Node& root) {
      root.localPosition = {0, 40, 0};
      root.add<Label>();
    });
    for (int place = 0; place < 4; ++place)
      engine.sprites().add("Test/Rank" + std::to_string(place), 8, 8, [](Painter&) {});
  }

  Node& canvas() { return engine.scene().canvas(); }

  CardOnTable& makeTable() {
    Node& centre = canvas().addChild("TableCards");
    CardOnTable& table = centre.add<CardOnTable>();
    Node& groups = centre.addChild("Groups");
    groups.rect.size = {0, 0};
    table.panelGroup = groups;
    table.cardGroup = engine.prefabs().get("Test/Group");
    return table;
  }

  // An opponent's hub at `at`: its info panel with a timer bar and the three marks, a rank
  // picture, leftovers and the templates.
  BaseHub& makeHub(Vec2 at = {400, 0}) {
    Node& root = addNode(canvas(), "Hub", {.at = at});
    BaseHub& hub = root.add<BaseHub>();
    Node& infoNode = root.addChild("Info");
    BaseInfo& info = infoNode.add<BaseInfo>();
    info.imgTimer = &addImage(infoNode, "Timer", {.size = {200, 14}});
    info.panelPassTurn = root.addChild("Passed");
    info.panelDead = root.addChild("Dead");
    hub.info = &info;
    hub.panelLight = root.addChild("Light");
    hub.imgRank = &addImage(root, "Rank", {});
    hub.sprRanks = {"Test/Rank0", "Test/Rank1", "Test/Rank2", "Test/Rank3"};
    hub.txtCard = &addLabel(root, "Count", "", {});
    hub.card = engine.prefabs().get("Test/Card");
    hub.cardEmpty = engine.prefabs().get("Test/Flight");
    hub.addPoint = engine.prefabs().get("Test/AddPoint");
    Node& leftovers = root.addChild("Leftovers");
    leftovers.add<RowLayout>();
    CardFinish& finish = leftovers.add<CardFinish>();
    finish.card = hub.card;
    finish.panelFinish = leftovers;
    hub.finish = &finish;
    return hub;
  }

  // A face-up card view with no selection callbacks, as a table group holds them.
  Card& makeCard(int id, Node& parent) {
    Card* card = engine.prefabs().build<Card>("Test/Card", parent);
    card->OnParseData(id, {}, {});
    return *card;
  }
};
