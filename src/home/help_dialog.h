#pragma once

#include <span>

#include "engine/button.h"
#include "engine/label.h"
#include "shell/base_dialog.h"
#include "shell/texts.h"

// "GUI/Help": the rules of the game in brief, a page at a time: the order of ranks and suits,
// the combinations, what beats what, bombs on 2s, the first match's 3♠, instant wins, pig kills
// and the settlement. Opened without data from the start screen and from the table; each
// opening starts at the first page. The arrows (and the Left and Right keys) turn the pages;
// the close button and Escape close it.
class HelpDialog : public BaseDialog {
 public:
  struct Page {
    TextKey title;
    TextKey text;
  };
  static std::span<const Page> pages();

  Ref<Label> txtPageTitle;
  Ref<Label> txtPageText;
  Ref<Label> txtPageNumber;  // "2 / 8"
  Ref<Button> btPrevious;
  Ref<Button> btNext;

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

  int page_ = 0;
};
