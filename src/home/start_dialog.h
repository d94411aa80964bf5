#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/callback.h"
#include "engine/draw_list.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/node.h"
#include "shell/base_dialog.h"

// The addresses the start screen opens in the system's browser. A button whose address is
// empty is hidden; an address is opened only through the engine's URL check.
struct StoreLinks {
  std::string storePage;                     // the game's own page: rating it
  std::array<std::string, 2> otherAppPages;  // two other applications of the publisher
  std::string publisherPage;
};

// "GUI/Start", the start (home) screen: the balance, the chosen background, and the way into
// the table: resume, a new game for its fee, a rewarded video for coin, settings, help, rating
// and quitting. On its first start it offers the daily reward when one is due. It is opened at
// launch and again by the table's back button, with whether a match can be resumed:
//
//   GameManager::Instance()->OnShowDialog<StartDialog>("GUI/Start", isResume);
//
// While it is shown it follows the balance; while hidden it does not. Escape never closes it.
class StartDialog : public DialogWith<bool> {
 public:
  StartDialog() : DialogWith(false) { closesOnEscape = false; }

  Ref<Image> imgBG;     // follows the app-wide background
  NodeRef btResume;     // shown only when a match can be resumed
  Ref<Label> txtMoney;  // the balance in its short form

  // The buttons that open an address, hidden while theirs is empty.
  NodeRef btRate;
  std::array<NodeRef, 2> btOtherApps;
  NodeRef btPublisher;
  NodeRef footer;  // where those three are: hidden when none has an address
  StoreLinks links;

  // What a paid new game starts on the table (its controller's OnNewGame), bound by the program.
  Callback<> onNewGame;

  void OnShow(DialogData shown) override;
  // The balance listener: shows every balance in its short form.
  void OnUpdateProfile(std::int64_t value);
  void OnChangeBG(SpriteId spr);
  // The app-wide money text: the screen follows the profile instead.
  void OnUpdateMoney(const std::string& money);

  void OnClickResume();
  // Takes the fee; with it, starts a fresh game on the table and reveals it; without, offers a
  // video for coin.
  void OnClickNewGame();
  // A rewarded video; a finished one pays MONEY_WATCH_VIDEO.
  void OnClickReward();
  void successReward();
  void OnClickSetting();
  void OnClickHelp();
  void rateApp();
  void OnClickRate();
  void OnClickOtherApp(int which);
  void OnClickPublisher();
  // The player's own statistics ("GUI/Statistics").
  void OnClickLeaderboard();
  void OnQuitGame();

 protected:
  void onCreated() override;
  void onFirstFrame() override;
  void onActivated() override;
  void onDeactivated() override;

 private:
  void openPage(std::string_view what, const std::string& address);
  void showLinkButtons();
  static void click();
};
