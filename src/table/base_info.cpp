#include "table/base_info.h"

#include <algorithm>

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
  isTimer = true;
  timer = kTimerSeconds;
}

void BaseInfo::OnEndTurn() {
  if (!imgTimer) return;
  showTimer(false);
  isTimer = false;
  timer = kTimerSeconds;
}

void BaseInfo::OnPass(bool isShow) { show(panelPassTurn, isShow); }

void BaseInfo::OnDead(bool isShow) { show(panelDead, isShow); }

void BaseInfo::OnClear() {
  show(panelPassTurn, false);
  show(panelDead, false);
}

void BaseInfo::onFrame(float dt) {
  if (!imgTimer || !isTimer) return;
  // Past its ten seconds the bar stays empty until the turn ends.
  timer = std::max(0.0f, timer - dt);
  imgTimer->fill = timer / kTimerSeconds;
}
