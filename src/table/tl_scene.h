#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/node.h"

class TLController;
class VNPlayer;
struct TableSignals;

// The table screen itself, apart from the seats and cards: its background (the settings' theme),
// the score board, and the back, settings, help and rate buttons.
class TLScene : public Behaviour {
 public:
  // One row of the score board.
  struct PointModel {
    Ref<Label> txtNickName;
    Ref<Label> txtTotalPoint;
    Ref<Label> txtPoint;

    void OnParseData(const std::string& nickName, int total, int point);
  };

  std::vector<PointModel> points;  // row i: the match's i-th seat
  Ref<Image> imgBG;
  // The points column's colours, for a gain (zero included) and a loss.
  Colour gainColour = Colour::green();
  Colour lossColour = Colour::red();
  std::string storePage;         // the application's page in its store, for the rate button
  Ref<TLController> controller;  // whether the start screen offers to resume

  // Subscribes the score board to the controller's points.
  void listenTo(TableSignals& table);

  void OnChangeBG(SpriteId spr);
  void OnClickBack();
  // The back confirmation's yes: an advert, then the start screen over the table (the match
  // goes on underneath).
  void OnBackSuccess();
  void OnClickSetting();
  void OnClickHelp();
  void OnClickRate();
  void OnUpdatePoint(const std::vector<std::unique_ptr<VNPlayer>>& players);
  // The board with `points` in the points column in place of the seats' own (a restored table
  // draws the column as it was last drawn).
  void OnUpdatePoint(const std::vector<std::unique_ptr<VNPlayer>>& players,
                     const std::vector<int>& points);
  // The points column as last drawn, in seat order.
  const std::vector<int>& shownPoints() const { return shownPoints_; }

 protected:
  void onCreated() override;

 private:
  std::vector<int> shownPoints_;
};
