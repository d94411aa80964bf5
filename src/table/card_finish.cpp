/*
 * Builds a view per leftover card under the panel and keeps them all, so that clearing can destroy
 * them.
 */
#include "table/card_finish.h"

#include "table/card.h"
#include "table/tl_controller.h"

void CardFinish::OnFinish(const std::vector<int>& cardFinish) {
  if (cardFinish.empty() || !panelFinish) return;
  for (int id : cardFinish) {
    Card* view = prefabs().build<Card>(card, panelFinish.get());
    if (view == nullptr) continue;
    // Without callbacks, a click leaves the view where it is.
    view->OnParseData(id, controller ? controller->getSpriteById(id) : 0);
    cards.emplace_back(view);
  }
}

void CardFinish::OnClear() {
  for (const Ref<Card>& view : cards) {
    if (view) view->node().destroy();
  }
  cards.clear();
}
