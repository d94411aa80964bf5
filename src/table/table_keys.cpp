/*
 * Turns key presses into clicks on the table's buttons and the hand's card pictures, so a key
 * plays through the same controls as a mouse. The cursor is kept as an index, not a card, and the
 * views are fetched again on each use, so no card pointer is held between calls. The marker is
 * placed again in every frame, which lets it follow a hand that moves or shrinks without a key
 * press.
 */
#include "table/table_keys.h"

#include <algorithm>
#include <vector>

#include "table/button_reach.h"
#include "table/card.h"
#include "table/card_in_hand.h"

std::vector<Card*> TableKeys::handViews() const {
  return hand ? hand->handViews() : std::vector<Card*>{};
}

Card* TableKeys::cursorCard() const {
  if (!cursorShown_) return nullptr;
  const std::vector<Card*> views = handViews();
  if (views.empty()) return nullptr;
  // The hand may have shrunk since the index was stored: index 12 with 5 views gives view 4.
  return views[static_cast<std::size_t>(std::clamp(cursorIndex_, 0, int(views.size()) - 1))];
}

void TableKeys::onKey(KeyEvent& event) {
  switch (event.key) {
    case Key::Left:
      moveCursor(-1);
      break;
    case Key::Right:
      moveCursor(1);
      break;
    case Key::Space:
      pressCard(true, true);
      break;
    case Key::Up:
      pressCard(true, false);
      break;
    case Key::Down:
      pressCard(false, true);
      break;
    case Key::Enter:
      clickIfUsable(btPlay.get());
      break;
    case Key::P:
    case Key::Backspace:
      clickIfUsable(btPass.get());
      break;
    case Key::D:
      clickIfUsable(btDeal.get());
      break;
    case Key::H:
      clickIfUsable(btHint.get());
      break;
    case Key::S:
      clickIfUsable(btSort.get());
      break;
    case Key::Escape:
      // An open dialog or box has heard it first (the dialog manager closes what may close).
      clickIfUsable(btBack.get());
      break;
    default:
      // Skips the handled mark below, which a known key gets even when its button could not be
      // clicked.
      return;
  }
  event.handled = true;
}

void TableKeys::moveCursor(int step) {
  const std::vector<Card*> views = handViews();
  if (views.empty()) return;
  const int last = static_cast<int>(views.size()) - 1;
  // The first press shows the cursor where it was; later ones move it.
  cursorIndex_ = std::clamp(cursorShown_ ? cursorIndex_ + step : cursorIndex_, 0, last);
  cursorShown_ = true;
  placeCursor();
}

void TableKeys::pressCard(bool select, bool deselect) {
  Card* card = cursorCard();
  if (card == nullptr || !card->imgCard) return;
  // A card already in the wanted state is left alone, since a click would flip it back.
  if ((card->isSelect && !deselect) || (!card->isSelect && !select)) return;
  clickIfUsable(card->imgCard->node().get<Button>());
  placeCursor();
}

void TableKeys::onFrame(float /*dt*/) { placeCursor(); }

void TableKeys::placeCursor() {
  Node* marker = cursor.get();
  if (marker == nullptr) return;
  Card* card = cursorCard();
  if (card == nullptr || !card->imgCard) {
    marker->setActive(false);
    return;
  }
  // The cursor stays on the same place in the hand when cards leave it.
  const std::vector<Card*> views = handViews();
  // Stored, unlike the clamp in cursorCard(); a card was found above, so the upper bound is at
  // least 0.
  cursorIndex_ = std::clamp(cursorIndex_, 0, static_cast<int>(views.size()) - 1);
  const Node& picture = card->imgCard->node();
  marker->setActive(true);
  marker->setWorldPosition(picture.worldPosition());
}
