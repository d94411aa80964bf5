#include "home/help_dialog.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "base/log.h"
#include "engine/resources.h"
#include "table/card_pictures.h"

namespace {

constexpr int kBreak = HelpDialog::kGroupBreak;
// A card of each rank, 3 up to 2.
constexpr int kRanks[] = {0, 5, 10, 15, 16, 21, 26, 31, 32, 37, 42, 47, 51};
// A pair, a three of a kind, a flush and a double flush.
constexpr int kCombinations[] = {16, 19,     kBreak, 24, 25, 26, kBreak, 10, 13,
                                 19, kBreak, 4,      7,  9,  10, 12,     15};
// 7♠ 7♥ beat 7♣ 7♦; 3♦ 4♣ 5♥ beats 3♠ 4♥ 5♦.
constexpr int kBeating[] = {17, 18, kBreak, 16, 19, kBreak, 0, 7, 10, kBreak, 2, 5, 11};
// A pig, and what kills it: three pairs in a row, a four of a kind.
constexpr int kBombs[] = {51, kBreak, 4, 5, 8, 9, 12, 13, kBreak, 24, 25, 26, 27};
// The 3♠ alone, in a pair, in a flush.
constexpr int kFirstMatch[] = {0, kBreak, 0, 3, kBreak, 0, 5, 10};
// Four pigs; five pairs in a row.
constexpr int kInstantWins[] = {48, 49, 50, 51, kBreak, 8, 9, 12, 13, 16, 17, 20, 21, 24, 25};
// A pig, a four of a kind over it, four pairs in a row over that.
constexpr int kPigKill[] = {50, kBreak, 20, 21, 22, 23, kBreak, 28, 29, 32, 33, 36, 37, 40, 41};

}  // namespace

std::span<const HelpDialog::Page> HelpDialog::pages() {
  static constexpr std::array<Page, 8> kPages = {{
      {TextKey::HelpCardsTitle, TextKey::HelpCardsText, kRanks},
      {TextKey::HelpCombinationsTitle, TextKey::HelpCombinationsText, kCombinations},
      {TextKey::HelpBeatingTitle, TextKey::HelpBeatingText, kBeating},
      {TextKey::HelpBombsTitle, TextKey::HelpBombsText, kBombs},
      {TextKey::HelpFirstMatchTitle, TextKey::HelpFirstMatchText, kFirstMatch},
      {TextKey::HelpInstantWinTitle, TextKey::HelpInstantWinText, kInstantWins},
      {TextKey::HelpPigKillTitle, TextKey::HelpPigKillText, kPigKill},
      {TextKey::HelpSettlementTitle, TextKey::HelpSettlementText, {}},
  }};
  return kPages;
}

void HelpDialog::OnShow(DialogData shown) {
  BaseDialog::OnShow(std::move(shown));
  showPage(0);
}

void HelpDialog::OnClickNext() { showPage(page_ + 1); }

void HelpDialog::OnClickPrevious() { showPage(page_ - 1); }

void HelpDialog::showPage(int index) {
  const int last = static_cast<int>(pages().size()) - 1;
  page_ = std::clamp(index, 0, last);
  const Page& shown = pages()[static_cast<std::size_t>(page_)];
  if (txtPageTitle) txtPageTitle->text = std::string(texts::get(shown.title));
  if (txtPageText) txtPageText->text = std::string(texts::get(shown.text));
  if (txtPageNumber) txtPageNumber->text = texts::format(TextKey::HelpPage, page_ + 1, last + 1);
  if (btPrevious) btPrevious->setInteractable(page_ > 0);
  if (btNext) btNext->setInteractable(page_ < last);
  showCards(shown.cards);
}

void HelpDialog::showCards(std::span<const int> cards) {
  // The text's box as built is the one with cards under it; without cards it reaches down
  // over the row.
  if (txtPageText && textHeight_ < 0) {
    const Node& box = txtPageText->node();
    textHeight_ = box.rect.size.y;
    textTop_ = box.localPosition.y + textHeight_ / 2;
  }
  if (cardRow) cardRow->setActive(!cards.empty());
  if (txtPageText) {
    Node& box = txtPageText->node();
    const float rowRoom = cardRow && cards.empty() ? cardRow->rect.size.y : 0;
    box.rect.size.y = textHeight_ + rowRoom;
    box.localPosition.y = textTop_ - box.rect.size.y / 2;
  }
  if (!cardRow) return;

  // Where each card goes from the first one's centre; then the whole row centred.
  std::vector<std::pair<int, float>> placed;
  float x = 0;
  for (int card : cards) {
    if (card == kGroupBreak) {
      x += groupGap - cardPitch;
      continue;
    }
    if (!placed.empty()) x += cardPitch;
    placed.emplace_back(card, x);
  }
  const float middle = placed.empty() ? 0 : placed.back().second / 2;
  Sprites& pictures = sprites();
  for (std::size_t slot = 0; slot < cardSlots.size(); ++slot) {
    Image* image = cardSlots[slot].get();
    if (image == nullptr) continue;
    const bool used = slot < placed.size();
    image->node().setActive(used);
    if (!used) continue;
    const std::string path = cardPicturePath(placed[slot].first);
    image->sprite = pictures.has(path) ? pictures.get(path) : 0;
    image->node().localPosition = {placed[slot].second - middle, 0, 0};
  }
  if (placed.size() > cardSlots.size()) {
    logging::warning("The help page shows {} cards but has room for {}", placed.size(),
                     cardSlots.size());
  }
}

void HelpDialog::RegisterCallback() {
  texts::addListener(Callback<Language>(*this, &HelpDialog::OnChangeLanguage));
}

void HelpDialog::UnRegisterCallback() {
  texts::removeListener(Callback<Language>(*this, &HelpDialog::OnChangeLanguage));
}

void HelpDialog::OnChangeLanguage(Language /*language*/) { showPage(page_); }

void HelpDialog::onKey(KeyEvent& event) {
  // Escape is left to the dialog manager, which closes the topmost dialog.
  if (event.key == Key::Right) {
    OnClickNext();
    event.handled = true;
  } else if (event.key == Key::Left) {
    OnClickPrevious();
    event.handled = true;
  }
}
