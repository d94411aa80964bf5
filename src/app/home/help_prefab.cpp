// "GUI/Help": the rules in brief, a page at a time, in the kit's large dialog.
#include <string>

#include "app/gui/fit_text.h"
#include "app/gui/kit.h"
#include "app/gui/shell_prefabs.h"
#include "app/gui/theme.h"
#include "app/gui/widgets.h"
#include "app/home/home_prefabs.h"
#include "engine/builders.h"
#include "engine/engine.h"
#include "home/help_dialog.h"
#include "table/card_pictures.h"

namespace home {

namespace {
constexpr float kTextWidth = 720;
constexpr float kPageSize = 22;  // a page's text, a little under the body size: pages are long
constexpr Vec2 kCardSize{56, 78};
// Side by side, 15 cards of width 56 would need 840, more than the row's 720, so a full row has to
// overlap its cards.
constexpr int kCardSlots = 15;
}  // namespace

// Lays the page out from both ends: the title and rule hang from the top, the buttons and cards
// stand on the bottom, and the text takes what is left. HelpDialog gets pointers to the pieces
// that change with the page.
void buildHelp(Node& root) {
  constexpr gui::DialogSize size = gui::DialogSize::Large;
  const Vec2 panelSize = gui::dialogSize(size);
  Node& panel = makeDialogFrame(root, size, TextKey::HelpTitle);
  HelpDialog& help = root.add<HelpDialog>();
  gui::makeCloseButton(panel, size, Callback<>(help, &BaseDialog::OnCloseDialog));

  // Both edges derive from the panel's size, so a different dialog size moves everything below
  // with them. The page title is centred 34 under this line and the rule 60 under it.
  const float bodyTop = panelSize.y / 2 - gui::kDialogTitleBand;
  const float footY = -panelSize.y / 2 + 46;
  help.txtPageTitle =
      &gui::makeText(panel, "PageTitle", "", {0, bodyTop - 34}, {700, 40}, gui::TextRole::Gold);
  addImage(panel, "Rule", {.at = {0, bodyTop - 60}, .size = {360, 2}},
           {.colour = theme::kGoldDeep, .blocksPointer = false});

  // The text fills the room between the rule and the row of cards above the page buttons.
  const float rowY = footY + 44 + kCardSize.y / 2;
  // The text starts 12 below the rule's centre and stops 10 above the cards, at footY + 132.
  const float textTop = bodyTop - 72, textBottom = rowY + kCardSize.y / 2 + 10;
  // A box is placed by its centre, hence the midpoint of the two edges for its position and their
  // difference for its height.
  Label& text =
      gui::makeText(panel, "PageText", "", {0, (textTop + textBottom) / 2},
                    {kTextWidth, textTop - textBottom}, gui::TextRole::Body, HAlign::Left);
  text.size = kPageSize;
  text.vAlign = VAlign::Top;
  // The upper limit equals the size set on the label, so the two must change together. The lower
  // limit is the theme's small size.
  gui::FitText& fit = text.node().add<gui::FitText>();
  fit.largest = kPageSize;
  fit.smallest = theme::kSmallSize;
  help.txtPageText = &text;

  Node& row = addNode(panel, "Cards", {.at = {0, rowY}, .size = {kTextWidth, kCardSize.y + 10}});
  help.cardRow = row;
  Sprites& sprites = root.engine().sprites();
  // The slots are all made at the row's centre with the card back as their picture; nothing here
  // spreads them or picks their faces. `cardSlots` keeps them in the order they are made.
  for (int i = 0; i < kCardSlots; ++i) {
    Image& card = addImage(row, "Card" + std::to_string(i + 1), {.size = kCardSize},
                           {.sprite = sprites.get(kCardBackPath), .blocksPointer = false});
    help.cardSlots.emplace_back(&card);
  }

  help.btPrevious = &gui::makeButton(panel, "Previous", {-250, footY}, gui::ButtonStyle::Secondary,
                                     gui::ButtonSize::Compact, TextKey::HelpPrevious,
                                     Callback<>(help, &HelpDialog::OnClickPrevious));
  help.txtPageNumber =
      &gui::makeText(panel, "PageNumber", "", {0, footY}, {160, 32}, gui::TextRole::Caption);
  help.btNext = &gui::makeButton(panel, "Next", {250, footY}, gui::ButtonStyle::Primary,
                                 gui::ButtonSize::Compact, TextKey::HelpNext,
                                 Callback<>(help, &HelpDialog::OnClickNext));
}

}  // namespace home
