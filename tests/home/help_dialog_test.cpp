// The help: its pages, turned by buttons and keys, and how it closes.
#include "home/help_dialog.h"

#include <gtest/gtest.h>

#include <set>

#include "home_fixture.h"

namespace {

using HelpDialogTest = HomeTest;

TEST_F(HelpDialogTest, EveryPageHasATitleAndATextOfItsOwn) {
  // A set refuses a duplicate, so insert().second turns false as soon as two pages share a title
  // or a text.
  std::set<std::string_view> titles, bodies;
  for (const HelpDialog::Page& page : HelpDialog::pages()) {
    EXPECT_TRUE(titles.insert(texts::get(page.title)).second);
    EXPECT_TRUE(bodies.insert(texts::get(page.text)).second);
  }
  EXPECT_EQ(HelpDialog::pages().size(), 8u);
}

TEST_F(HelpDialogTest, PagesTurnWithinTheirBoundsAndEveryOpeningStartsAtTheFirst) {
  HelpDialog* help = manager->OnShowDialog<HelpDialog>("GUI/Help");
  ASSERT_NE(help, nullptr);
  const int last = static_cast<int>(HelpDialog::pages().size()) - 1;
  EXPECT_EQ(help->txtPageNumber->text, "1 / 8");
  EXPECT_FALSE(help->btPrevious->interactable());
  // With eight pages last is 7, so nine turns are made: seven reach the last page and the two
  // extra ones must leave it there.
  for (int turn = 0; turn < last + 2; ++turn) help->OnClickNext();
  EXPECT_EQ(help->page(), last);
  EXPECT_EQ(help->txtPageNumber->text, "8 / 8");
  EXPECT_EQ(help->txtPageTitle->text, texts::get(HelpDialog::pages().back().title));
  EXPECT_FALSE(help->btNext->interactable());
  EXPECT_TRUE(help->btPrevious->interactable());

  // Closing on page 8 and reopening must go back to page 1. The old pointer is still read
  // afterwards, so this relies on the manager showing the same instance again.
  manager->OnHideDialog(*help);
  manager->OnShowDialog<HelpDialog>("GUI/Help");
  EXPECT_EQ(help->page(), 0);
  EXPECT_EQ(help->txtPageText->text, texts::get(HelpDialog::pages().front().text));
}

TEST_F(HelpDialogTest, TheArrowKeysTurnPagesAndEscapeClosesIt) {
  HelpDialog* help = manager->OnShowDialog<HelpDialog>("GUI/Help");
  backend.pressKey(Key::Right);
  backend.pressKey(Key::Right);
  backend.pressKey(Key::Left);
  // From page 0 the keys lead to 1, 2 and back to 1, so both directions are covered.
  EXPECT_EQ(help->page(), 1);
  EXPECT_TRUE(below->keys.empty()) << "the screen under the help hears no key";
  backend.pressKey(Key::Escape);
  EXPECT_TRUE(manager->openDialogs().empty());
  EXPECT_FALSE(help->node().activeSelf());
}

}  // namespace
