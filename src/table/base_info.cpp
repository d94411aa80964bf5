#include "table/base_info.h"

#include "engine/tweens.h"

namespace {
void show(const NodeRef& node, bool isShow) {
  if (node) node->setActive(isShow);
}
}  // namespace

void BaseInfo::OnParseData(std::int64_t /*id*/, const std::string& /*name*/,
                           const std::string& nickName) {
  show(panelPassTurn, false);
  if (txtNickName) txtNickName->text = nickName;
}

void BaseInfo::showTimer(bool isShow) {
  if (panelTimer) {
    panelTimer->setActive(isShow);
  } else if (imgTimer) {
    imgTimer->node().setActive(isShow);
  }
}

void BaseInfo::OnTurn() {
  if (!imgTimer) return;
  showTimer(true);
  imgTimer->fill = 1;
  timer = kTimerSeconds;
  // Past its ten seconds the bar stays empty until the turn ends. It runs on the panel's time,
  // only while the panel is shown.
  countdown_.stop();
  countdown_ = tweens().value(node(), kTimerSeconds, 0, kTimerSeconds,
                              [this](float left) {
                                timer = left;
                                if (imgTimer) imgTimer->fill = timer / kTimerSeconds;
                              },
                              {.onlyWhileActive = true});
}

void BaseInfo::OnEndTurn() {
  if (!imgTimer) return;
  showTimer(false);
  countdown_.stop();
  timer = kTimerSeconds;
}

void BaseInfo::OnPass(bool isShow) { show(panelPassTurn, isShow); }

void BaseInfo::OnDead(bool isShow) { show(panelDead, isShow); }

void BaseInfo::OnClear() {
  show(panelPassTurn, false);
  show(panelDead, false);
}
