/*
 * Answers the table screen's buttons, swaps its background and redraws the score board. Points
 * come in from the table's signal once listenTo has subscribed the board, and a new background
 * comes from the GameManager through the callback registered in onCreated. Leaving takes two
 * steps: OnClickBack only asks, and the box's callback, OnBackSuccess, requests the advert and
 * opens the start dialog. The singletons are looked up at each use, and a missing one skips just
 * its own step.
 */
#include "table/tl_scene.h"

#include "ads/ad_manager.h"
#include "base/log.h"
#include "engine/engine.h"
#include "rules/tl_player.h"
#include "shell/game_manager.h"
#include "shell/sound_keys.h"
#include "shell/sound_manager.h"
#include "shell/texts.h"
#include "table/table_signals.h"
#include "table/tl_controller.h"

namespace {
void playClick() {
  if (SoundManager* sound = SoundManager::Instance()) sound->OnPlaySound(SoundKey::CLICK);
}
}  // namespace

void TLScene::PointModel::OnParseData(const std::string& nickName, int total, int point) {
  if (txtNickName) txtNickName->text = nickName;
  if (txtTotalPoint) txtTotalPoint->text = std::to_string(total);
  // Zero takes the plus sign as well: 0 gives "+0" and 12 gives "+12", while -3 brings its own
  // minus from to_string.
  if (txtPoint) txtPoint->text = point >= 0 ? "+" + std::to_string(point) : std::to_string(point);
}

void TLScene::onCreated() {
  if (GameManager* manager = GameManager::Instance())
    manager->AddOnChangeBackGround(*this, &TLScene::OnChangeBG);
}

void TLScene::listenTo(TableSignals& table) {
  table.pointsShown.add(*this, &TLScene::OnUpdatePoint);
}

void TLScene::OnChangeBG(SpriteId spr) {
  if (imgBG) imgBG->sprite = spr;
}

void TLScene::OnClickBack() {
  playClick();
  if (GameManager* manager = GameManager::Instance()) {
    manager->ShowMessageBox(std::string(texts::get(TextKey::NoticeTitle)),
                            std::string(texts::get(TextKey::BackToHomeQuestion)),
                            MESSAGETYPE::YES_NO, Callback<>(*this, &TLScene::OnBackSuccess));
  }
}

void TLScene::OnBackSuccess() {
  if (AdManager* ads = AdManager::Instance()) ads->ShowInterstitial();
  // Without a controller this is false, so the start dialog opens with nothing to resume.
  const bool isResume = controller && controller->isResume;
  if (GameManager* manager = GameManager::Instance())
    manager->OnShowDialog(DialogPath::Start, isResume);
}

void TLScene::OnClickSetting() {
  playClick();
  if (GameManager* manager = GameManager::Instance()) manager->OnShowDialog(DialogPath::Setting);
}

void TLScene::OnClickHelp() {
  playClick();
  if (GameManager* manager = GameManager::Instance()) manager->OnShowDialog(DialogPath::Help);
}

void TLScene::OnClickRate() {
  if (storePage.empty()) {
    logging::warning("No store page to rate the game on");
    return;
  }
  engine().openUrl(storePage);
}

// Gathers the seats' own points and leaves the drawing to the other overload, so shownPoints_ is
// updated on both paths.
void TLScene::OnUpdatePoint(const std::vector<std::unique_ptr<VNPlayer>>& players) {
  std::vector<int> points;
  for (const auto& player : players) points.push_back(player->point);
  OnUpdatePoint(players, points);
}

void TLScene::OnUpdatePoint(const std::vector<std::unique_ptr<VNPlayer>>& players,
                            const std::vector<int>& shown) {
  shownPoints_ = shown;
  for (std::size_t i = 0; i < players.size(); ++i) {
    // A seat without a row is logged and skipped instead of indexing past `points`: four seats on
    // three rows log once, for index 3.
    if (i >= points.size()) {
      logging::error("The score board has {} rows for {} seats: {} is not shown", points.size(),
                     players.size(), players[i]->nickName);
      continue;
    }
    // A short `shown` falls back seat by seat: with {5, -2} and four seats, seats 2 and 3 draw
    // their own point.
    const int point = i < shown.size() ? shown[i] : players[i]->point;
    points[i].OnParseData(players[i]->nickName, players[i]->total, point);
    if (Label* text = points[i].txtPoint.get()) text->colour = point >= 0 ? gainColour : lossColour;
  }
}
