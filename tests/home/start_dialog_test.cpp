// The start screen: the balance it shows, the daily offer, resume, the paid new game and its
// lack of coin, the reward video, the addresses it opens and quitting.
#include "home/start_dialog.h"

#include <gtest/gtest.h>

#include "base/log.h"
#include "home_fixture.h"
#include "profile/game_define.h"
#include "shell/texts.h"

namespace {

using StartDialogTest = HomeTest;

std::string text(TextKey key) { return std::string(texts::get(key)); }

// --- What it shows ------------------------------------------------------------------------------

TEST_F(StartDialogTest, AFreshStartShowsFiveMillionAtOnceAndOffersDayOneOnTheFirstFrame) {
  logging::Capture log;
  launchProfile();  // before any screen, as the program does
  StartDialog& start = openStart();
  // The listener was called when it registered, before any frame ran.
  EXPECT_EQ(start.txtMoney->text, "5M");
  EXPECT_FALSE(start.btResume->activeSelf());
  EXPECT_EQ(openDialog<DailyDialog>(), nullptr) << "offered on the first start, not before";

  // The offer waits for the first frame, so it opens after the start screen and gets the higher
  // sibling index checked below.
  backend.frames(1);
  DailyDialog* daily = openDialog<DailyDialog>();
  ASSERT_NE(daily, nullptr);
  EXPECT_EQ(daily->shownDay(), 1);
  // The daily dialog writes its amount in full digits, while the start screen shortens the balance
  // to forms such as 5M.
  EXPECT_EQ(daily->txtTotalMoney->text, "1000000");
  EXPECT_GT(daily->node().siblingIndex(), start.node().siblingIndex()) << "drawn over it";
  EXPECT_EQ(log.count("DAILY REWARD: false"), 1);

  // The dialog's offer is the screen's only one: a later frame opens nothing more.
  backend.frames(3);
  EXPECT_EQ(manager->openDialogs().size(), 2u);
}

TEST_F(StartDialogTest, NothingIsOfferedOnceTodaysRewardWasClaimed) {
  logging::Capture log;
  // The reward is claimed before the screen exists: 5M at the start plus 1M gives the 6M shown
  // below, and the first frame finds nothing left to offer.
  launchProfile().claimDailyReward(1'000'000);
  StartDialog& start = openStart();
  backend.frames(2);
  EXPECT_EQ(openDialog<DailyDialog>(), nullptr);
  EXPECT_EQ(log.count("DAILY REWARD: true"), 1);
  EXPECT_EQ(start.txtMoney->text, "6M");
}

TEST_F(StartDialogTest, ResumeIsOfferedExactlyWhenTheOpeningSaysAMatchCanBeResumed) {
  StartDialog& start = openStart(false);
  // The screen was first opened with false, so each round flips the state. The button has to
  // appear, vanish and appear again on the same instance, which shows that no earlier opening
  // leaks through.
  for (bool resume : {true, false, true}) {
    manager->OnHideDialog(start);
    EXPECT_EQ(&openStart(resume), &start) << "the one cached start screen";
    EXPECT_EQ(start.btResume->activeSelf(), resume);
  }
  // "Chơi tiếp" continues the table's match first (a saved one is restored), then closes.
  bool openWhenResumed = false;
  // Notes whether the screen is still open at the moment the callback runs. If the dialog closed
  // first, this would stay false. It captures locals by reference, so it must not be called after
  // the test body.
  start.onResume = Callback<>::unowned([&] { openWhenResumed = isOpen(start); });
  backend.click(*start.btResume);
  EXPECT_TRUE(openWhenResumed);
  EXPECT_FALSE(isOpen(start));
}

TEST_F(StartDialogTest, AHiddenStartScreenIgnoresTheBalanceAndCatchesUpWhenShownAgain) {
  StartDialog& start = openStart();
  manager->OnHideDialog(start);
  // The hidden screen keeps its old 5M. Reopening shows 5M + 2.5M = 7.5M, and the next 0.5M
  // arrives live as 8M, so it is listening again.
  profile->addMoney(2'500'000);
  EXPECT_EQ(start.txtMoney->text, "5M");
  openStart(true);
  EXPECT_EQ(start.txtMoney->text, "7.5M");
  profile->addMoney(500'000);
  EXPECT_EQ(start.txtMoney->text, "8M");
}

TEST_F(StartDialogTest, EscapeClosesNeitherTheStartScreenNorTheDailyOffer) {
  StartDialog& start = openStart();
  // One frame brings up the daily offer, so two dialogs are open. Escape is pressed twice so that
  // each would get its turn if the first press closed the upper one.
  backend.frames(1);
  backend.pressKey(Key::Escape);
  backend.pressKey(Key::Escape);
  EXPECT_TRUE(isOpen(start));
  EXPECT_NE(openDialog<DailyDialog>(), nullptr);
  EXPECT_TRUE(below->keys.empty()) << "the table under them hears no key";
}

// --- The new game
// ---------------------------------------------------------------------------------

TEST_F(StartDialogTest, ANewGamePaysTheFeeStartsTheTableRequestsAnAdvertAndRevealsTheTable) {
  // The balance is exactly the fee, the smallest that is enough, so paying must succeed and leave
  // 0.
  launchProfile().setMoney(GameDefine::MONEY_JOIN_TABLE);
  // An interstitial has to be loaded before the new game can show one. The frame after it gives
  // the answer time to arrive.
  ASSERT_TRUE(main->answerLoad(AdKind::Interstitial, LoadAnswer::Fill));
  backend.frames(1);
  // No frame runs after this opening, so the daily offer, due on the first frame, stays out of the
  // test.
  StartDialog& start = openStart();
  start.OnClickNewGame();
  EXPECT_EQ(profile->getMoney(), 0);
  // Read back from the store, so the fee has to be saved and not only taken from the balance in
  // memory.
  EXPECT_EQ(storedMoney(), 0);
  EXPECT_EQ(start.txtMoney->text, "0") << "the last fee leaves a balance of 0 on screen";
  EXPECT_EQ(tableStub->newGames, 1);
  EXPECT_EQ(main->shows(AdKind::Interstitial), 1);
  EXPECT_FALSE(isOpen(start));
}

TEST_F(StartDialogTest, WithoutTheFeeANewGameChargesNothingAndItsBoxOffersAPayingVideo) {
  // One coin short, the largest balance that must still be refused.
  launchProfile().setMoney(GameDefine::MONEY_JOIN_TABLE - 1);
  StartDialog& start = openStart();
  // The stored record is compared as a whole, so a change to any part of it counts, not just to
  // the money.
  const std::string before = store->getString(UserProfile::KEY_USER);
  start.OnClickNewGame();
  EXPECT_EQ(profile->getMoney(), GameDefine::MONEY_JOIN_TABLE - 1);
  EXPECT_EQ(store->getString(UserProfile::KEY_USER), before);
  EXPECT_EQ(tableStub->newGames, 0);
  EXPECT_EQ(main->shows(AdKind::Interstitial), 0);
  EXPECT_TRUE(isOpen(start));
  ASSERT_NE(box(), nullptr);
  EXPECT_EQ(box()->title, text(TextKey::NotEnoughCoinTitle));
  EXPECT_EQ(box()->content, "Bạn không đủ coin để chơi. Xem video để nhận thêm coin?");
  EXPECT_EQ(box()->type, MESSAGETYPE::YES_NO);

  // Lets the box's pop time pass before its button is clicked.
  backend.advance(MessageBox::kPopSeconds);
  click("Right");
  finishVideo(ShowResult::Finished);
  // The video's reward is added to the untouched balance; the refused game must not take its fee
  // afterwards.
  EXPECT_EQ(profile->getMoney(), GameDefine::MONEY_JOIN_TABLE - 1 + GameDefine::MONEY_WATCH_VIDEO);
  EXPECT_EQ(start.txtMoney->text, "3.9M");
  EXPECT_EQ(box()->title, text(TextKey::CongratulationsTitle));
}

// --- The reward video ----------------------------------------------------------------------------

TEST_F(StartDialogTest, AWatchedVideoCreditsTheAmountItsBoxAnnouncesAndYesOpensTheStorePage) {
  StartDialog& start = openStart();
  start.OnClickReward();
  finishVideo(ShowResult::Finished);
  // 5M at the start and 3M for the video make 8M. The box text below names the same 3M, so amount
  // and wording are held together.
  EXPECT_EQ(profile->getMoney(), GameDefine::MONEY_DEFAULT + GameDefine::MONEY_WATCH_VIDEO);
  EXPECT_EQ(box()->content, "Bạn đã được cộng 3M coin. Bạn muốn nhận xét ứng dụng không?");
  EXPECT_EQ(box()->type, MESSAGETYPE::YES_NO);
  backend.advance(MessageBox::kPopSeconds);
  click("Right");
  EXPECT_EQ(backend.openedUrls(), (std::vector<std::string>{kStorePage}));
}

TEST_F(StartDialogTest, AVideoSkippedOrFailedPaysNothingAndShowsNothing) {
  StartDialog& start = openStart();
  // Both outcomes run on one screen. The second round also shows that a video can be asked for
  // again after a skipped one, because finishVideo needs an unanswered request.
  for (ShowResult result : {ShowResult::Skipped, ShowResult::Failed}) {
    start.OnClickReward();
    finishVideo(result);
  }
  EXPECT_EQ(profile->getMoney(), GameDefine::MONEY_DEFAULT);
  EXPECT_EQ(box(), nullptr);
}

// --- Addresses and quitting ----------------------------------------------------------------------

TEST_F(StartDialogTest, AButtonWithoutAnAddressIsHiddenAndTheOthersOpenTheirs) {
  StartDialog& start = openStart();
  // The fixture gives addresses to the store page and the first other application only; the second
  // one and the publisher are empty, so their buttons must be hidden.
  EXPECT_TRUE(start.btRate->activeSelf());
  EXPECT_TRUE(start.btOtherApps[0]->activeSelf());
  EXPECT_FALSE(start.btOtherApps[1]->activeSelf());
  EXPECT_FALSE(start.btPublisher->activeSelf());

  start.OnClickRate();
  start.OnClickOtherApp(0);
  EXPECT_EQ(backend.openedUrls(),
            (std::vector<std::string>{kStorePage, "https://tienlen.example/a"}));

  logging::Capture log;
  start.OnClickOtherApp(1);  // no address: nothing opened
  start.OnClickOtherApp(2);  // no such button
  EXPECT_EQ(backend.openedUrls().size(), 2u);
  EXPECT_EQ(log.count("No other application 2"), 1);
}

TEST_F(StartDialogTest, AnAddressIsOpenedOnlyWhenItIsAWebAddress) {
  StartDialog& start = openStart();
  logging::Capture log;
  for (const char* address : {"file:///etc/passwd", "javascript:alert(1)", "-oProxyCommand=x",
                              "https://tienlen.example/a b"}) {
    // The address is set after the screen opened, so the handler must read it at the click. The
    // first three lack a web scheme, and the last is refused for its space.
    start.links.publisherPage = address;
    start.OnClickPublisher();
  }
  EXPECT_TRUE(backend.openedUrls().empty());
  EXPECT_EQ(log.count("Refused to open"), 4);
}

TEST_F(StartDialogTest, QuitEndsTheRun) {
  StartDialog& start = openStart();
  // Checked beforehand, so the request seen below can only come from OnQuitGame.
  EXPECT_FALSE(backend.quitRequested());
  start.OnQuitGame();
  EXPECT_TRUE(backend.quitRequested());
}

}  // namespace
