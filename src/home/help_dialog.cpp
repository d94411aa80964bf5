#include "home/help_dialog.h"

#include <algorithm>
#include <array>

std::span<const HelpDialog::Page> HelpDialog::pages() {
  static constexpr std::array<Page, 8> kPages = {{
      {TextKey::HelpCardsTitle, TextKey::HelpCardsText},
      {TextKey::HelpCombinationsTitle, TextKey::HelpCombinationsText},
      {TextKey::HelpBeatingTitle, TextKey::HelpBeatingText},
      {TextKey::HelpBombsTitle, TextKey::HelpBombsText},
      {TextKey::HelpFirstMatchTitle, TextKey::HelpFirstMatchText},
      {TextKey::HelpInstantWinTitle, TextKey::HelpInstantWinText},
      {TextKey::HelpPigKillTitle, TextKey::HelpPigKillText},
      {TextKey::HelpSettlementTitle, TextKey::HelpSettlementText},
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
