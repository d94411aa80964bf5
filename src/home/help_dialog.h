#pragma once

#include <span>
#include <vector>

#include "engine/button.h"
#include "engine/image.h"
#include "engine/label.h"
#include "shell/base_dialog.h"
#include "shell/texts.h"

// "GUI/Help": the rules of the game in brief, a page at a time: the order of ranks and suits,
// the combinations, what beats what, bombs on 2s, the first match's 3♠, instant wins, pig kills
// and the settlement. Most pages show cards under their text, in groups: the combinations the
// text speaks of. Opened without data from the start screen and from the table; each opening
// starts at the first page. The arrows (and the Left and Right keys) turn the pages; the close
// button and Escape close it.
class HelpDialog : public BaseDialog {
 public:
  static constexpr int kGroupBreak = -1;  // between two groups of a page's cards

  struct Page {
    TextKey title;
    TextKey text;
    std::span<const int> cards;  // card ids, groups split by kGroupBreak
  };
  static std::span<const Page> pages();

  Ref<Label> txtPageTitle;
  Ref<Label> txtPageText;
  Ref<Label> txtPageNumber;  // "2 / 8"
  Ref<Button> btPrevious;
  Ref<Button> btNext;
  // The pictures of a page's cards, laid out along `cardRow` from its centre; a page without
  // cards hides the row and gives its room to the text.
  NodeRef cardRow;
  std::vector<Ref<Image>> cardSlots;
  float cardPitch = 36;  // between the centres of two cards of a group
  float groupGap = 86;   // between the centres of a group's last card and the next one's first

  void OnShow(DialogData shown) override;
  void OnClickNext();
  void OnClickPrevious();
  void showPage(int index);
  int page() const { return page_; }

 protected:
  void RegisterCallback() override;
  void UnRegisterCallback() override;
  void onKey(KeyEvent& event) override;

 private:
  void OnChangeLanguage(Language language);
  void showCards(std::span<const int> cards);

  int page_ = 0;
  float textTop_ = 0, textHeight_ = -1;  // the text's box with a row of cards under it
};
