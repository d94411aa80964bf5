#include "table/tl_scene.h"

#include "base/log.h"
#include "engine/engine.h"
#include "rules/tl_player.h"
#include "shell/sound_keys.h"
#include "shell/sound_manager.h"
#include "table/table_services.h"
#include "table/tl_controller.h"

namespace {
void playClick() {
  if (SoundManager* sound = SoundManager::Instance()) sound->OnPlaySound(SoundKey::CLICK);
}
}  // namespace

void TLScene::PointModel::OnParseData(const std::string& nickName, int total, int point) {
  if (txtNickName) txtNickName->text = nickName;
  if (txtTotalPoint) txtTotalPoint->text = std::to_string(total);
  if (txtPoint) txtPoint->text = point >= 0 ? "+" + std::to_string(point) : std::to_string(point);
}

void TLScene::onCreated() {
  const TableServices& services = tableServices();
  if (services.addBackgroundListener) {
    services.addBackgroundListener(Callback<SpriteId>(*this, &TLScene::OnChangeBG));
  }
}

void TLScene::OnChangeBG(SpriteId spr) {
  if (imgBG) imgBG->sprite = spr;
}

void TLScene::OnClickBack() {
  playClick();
  callService(tableServices().askYesNo, "askYesNo", "Thông báo",
              "Bạn muốn trở về màn hình home không?", Callback<>(*this, &TLScene::OnBackSuccess));
}

void TLScene::OnBackSuccess() {
  const TableServices& services = tableServices();
  callService(services.showInterstitial, "showInterstitial");
  TLController* controller = TLController::Find();
  callService(services.openStart, "openStart", controller != nullptr && controller->isResume);
}

void TLScene::OnClickSetting() {
  playClick();
  callService(tableServices().openSettings, "openSettings");
}

void TLScene::OnClickHelp() {
  playClick();
  callService(tableServices().openHelp, "openHelp");
}

void TLScene::OnClickRate() {
  const std::string& page = tableServices().storePage;
  if (page.empty()) {
    logging::warning("No store page to rate the game on");
    return;
  }
  engine().openUrl(page);
}

void TLScene::OnUpdatePoint(const std::vector<std::unique_ptr<VNPlayer>>& players) {
  for (std::size_t i = 0; i < players.size(); ++i) {
    if (i >= points.size()) {
      logging::error("The score board has {} rows for {} seats: {} is not shown", points.size(),
                     players.size(), players[i]->nickName);
      continue;
    }
    points[i].OnParseData(players[i]->nickName, players[i]->total, players[i]->point);
    if (Label* text = points[i].txtPoint.get())
      text->colour = players[i]->point >= 0 ? gainColour : lossColour;
  }
}
