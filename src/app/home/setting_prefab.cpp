// "GUI/Setting": the settings in the kit's large dialog, on two pages behind tabs: "Chung"
// (sound, music, language, the table's felt) and "Bàn chơi" (difficulty, the hand's order,
// speed, the four-colour deck).
#include <array>
#include <string>

#include "app/gui/kit.h"
#include "app/gui/shell_prefabs.h"
#include "app/gui/theme.h"
#include "app/gui/widgets.h"
#include "app/home/home_prefabs.h"
#include "engine/builders.h"
#include "engine/engine.h"
#include "home/setting_dialog.h"
#include "table/card_pictures.h"

namespace home {

namespace {

using gui::TextRole;
using Choice = void (SettingDialog::*)(int);

constexpr float kLabelX = -190;  // the centre of a row's left-aligned label
constexpr Vec2 kLabelSize{300, 40};
// The switches' centre. The buttons of a choice instead end at a right edge of kControlX + 40,
// which is 290.
constexpr float kControlX = 250;
constexpr float kTabsY = 140;
constexpr float kTabPitch = 150;
constexpr float kTabScale = 0.85f;
constexpr float kChoiceScale = 0.72f;
constexpr float kChoicePitch = 124;
constexpr float kFeltPitch = 160;
constexpr float kFeltScale = 0.78f;
constexpr Vec2 kPreviewCard{40, 56};

void row(Node& page, const char* name, TextKey text, float y) {
  gui::makeText(page, name, text, {kLabelX, y}, kLabelSize, TextRole::Body, HAlign::Left);
}

// Scales the whole node, so a button's caption shrinks along with its picture; z stays at 1.
void scaled(Node& node, float scale) { node.localScale = {scale, scale, 1}; }

// A choice between values, its buttons side by side ending at `right`, `pitch` apart: grey,
// and the value in use teal.
std::vector<Button*> choices(Node& page, SettingDialog& settings, const std::string& name,
                             const std::vector<std::string>& labels, Vec2 rightEnd, float pitch,
                             float scale, Choice choose, SettingDialog::ChoiceRow& row) {
  std::vector<Button*> made;
  Sprites& sprites = page.engine().sprites();
  // The row keeps both pictures so that the dialog can mark the value in use by swapping sprites.
  // Every option starts out plain; nothing is lit here.
  row.plain = sprites.get(gui::buttonPath(gui::ButtonStyle::Neutral, gui::ButtonSize::Compact));
  row.lit = sprites.get(gui::buttonPath(gui::ButtonStyle::Secondary, gui::ButtonSize::Compact));
  const int count = static_cast<int>(labels.size());
  for (int value = 0; value < count; ++value) {
    // Counts back from the right end, so the last value sits exactly there. With two labels, a
    // right end of 75 and a pitch of 150, value 0 is at -75 and value 1 at 75.
    const Vec2 at{rightEnd.x - static_cast<float>(count - 1 - value) * pitch, rightEnd.y};
    // A button's place in `labels` is the value its press passes to `choose`, so reordering the
    // labels changes what each button sets. The lambda copies `choose` and `value`, which are gone
    // once the loop ends, and holds the dialog by reference, with the callback tied to it.
    Button& option = gui::makeButton(
        page, name + std::to_string(value), at, gui::ButtonStyle::Neutral, gui::ButtonSize::Compact,
        labels[static_cast<std::size_t>(value)],
        Callback<>::tied(settings, [&settings, choose, value] { (settings.*choose)(value); }));
    scaled(option.node(), scale);
    // Appended in value order, so an index into `options` is the value itself.
    row.options.push_back(option.node().get<Image>());
    made.push_back(&option);
  }
  // The buttons are returned for the overload below, which still has to bind their texts.
  return made;
}

// The same with its texts from the text table, each button following a change of language.
void choices(Node& page, SettingDialog& settings, const std::string& name,
             std::initializer_list<TextKey> keys, Vec2 rightEnd, float pitch, float scale,
             Choice choose, SettingDialog::ChoiceRow& row) {
  // Fills in the current language's texts so the plain overload can make the buttons; the loop at
  // the end binds each button to its key.
  std::vector<std::string> labels;
  for (TextKey key : keys) labels.emplace_back(texts::get(key));
  const std::vector<Button*> made =
      choices(page, settings, name, labels, rightEnd, pitch, scale, choose, row);
  std::size_t value = 0;
  // Walks the keys in the order the labels were made in, which pairs each key with its own button.
  for (TextKey key : keys) gui::bindButtonText(*made[value++], key);
}

// A row's choice, right-aligned with the switches.
void tableChoice(Node& page, SettingDialog& settings, const std::string& name,
                 std::initializer_list<TextKey> keys, float y, Choice choose,
                 SettingDialog::ChoiceRow& row) {
  // A button is placed by its centre, so half its scaled width is taken off the 290 edge. The
  // scale must be the one passed on below, or the edge would drift.
  const float right = kControlX + 40 - gui::kCompactButtonSize.x * kChoiceScale / 2;
  choices(page, settings, name, keys, {right, y}, kChoicePitch, kChoiceScale, choose, row);
}

// Each row has a label and a control at the same height, and each control is stored in the dialog
// or reports to it. The toggles are made switched on, which is only their starting look and not
// read from any saved setting here.
void buildGeneralPage(Node& page, SettingDialog& settings) {
  row(page, "SoundLabel", TextKey::SettingSound, 84);
  settings.soundToggle =
      &gui::makeToggle(page, "Sound", {kControlX, 84}, true,
                       Callback<bool>(settings, &SettingDialog::OnSoundSwitched));
  row(page, "MusicLabel", TextKey::SettingMusic, 36);
  settings.musicToggle =
      &gui::makeToggle(page, "Music", {kControlX, 36}, true,
                       Callback<bool>(settings, &SettingDialog::OnMusicSwitched));

  // One button a language the game speaks, each under its own name.
  row(page, "LanguageLabel", TextKey::SettingLanguage, -12);
  // Names are added in the order of kLanguages, so the value passed to OnClickLanguage is an index
  // into that list.
  std::vector<std::string> languages;
  for (Language language : kLanguages) languages.emplace_back(languageName(language));
  // The same right edge as in tableChoice, worked out for these larger buttons: the 0.9 here and
  // the 0.9 passed to `choices` must agree.
  const float right = kControlX + 40 - gui::kCompactButtonSize.x * 0.9f / 2;
  choices(page, settings, "Language", languages, {right, -12}, 150, 0.9f,
          &SettingDialog::OnClickLanguage, settings.languageChoice);

  row(page, "BackgroundLabel", TextKey::SettingBackground, -50);
  // Listed in the order of gui::Felt's values, since the same index picks both the name and the
  // picture. The array's size is tied to kFeltCount, but a missing name would still compile as a
  // default key.
  const std::array<TextKey, gui::kFeltCount> names = {TextKey::FeltClassic, TextKey::FeltBlue,
                                                      TextKey::FeltWine, TextKey::FeltWood};
  Sprites& sprites = page.engine().sprites();
  for (int i = 0; i < gui::kFeltCount; ++i) {
    // Subtracting 1.5 centres four pictures on the page: x is -240, -80, 80 and 240.
    const Vec2 at{(static_cast<float>(i) - 1.5f) * kFeltPitch, -110};
    const SpriteId felt = sprites.get(gui::feltPath(static_cast<gui::Felt>(i)));
    // `bgs` and `bgMarks` are filled in the same pass, so one index means the same felt in both
    // and in OnClickThemes.
    settings.bgs.push_back(felt);
    scaled(
        addButton(
            page, "Felt" + std::to_string(i + 1), {.at = at, .size = gui::kSelectedPictureSize},
            {.sprite = felt,
             .onClick = Callback<>::tied(settings, [&settings, i] { settings.OnClickThemes(i); })})
            .node(),
        kFeltScale);
    // The frame is a sibling of the picture, not its child, so it needs the same centre and scale
    // to fit around it.
    Image& mark = gui::makeImage(page, "Chosen" + std::to_string(i + 1), gui::kSelectedFramePath,
                                 at, gui::kSelectedFrameSize);
    scaled(mark.node(), kFeltScale);
    // The frame lies over the button and would otherwise take the presses meant for it.
    mark.blocksPointer = false;
    // No felt is marked at first; which one is in use is for the dialog to show.
    mark.node().setActive(false);
    settings.bgMarks.push_back(mark.node());
    gui::makeText(page, "FeltName" + std::to_string(i + 1), names[static_cast<std::size_t>(i)],
                  {at.x, at.y - 50}, {150, 24}, TextRole::Caption);
  }
}

// The four aces in one deck's faces, between the four-colour row's label and its switch.
Node& deckPreview(Node& page, const std::string& name, CardFaces faces, float y) {
  Node& preview = addNode(page, name, {.at = {76, y}, .size = {4 * kPreviewCard.x, 0}});
  Sprites& sprites = page.engine().sprites();
  for (int suit = 0; suit < 4; ++suit) {
    // Suits 0 to 3 give cards 44 to 47.
    const int ace = 44 + suit;
    // Cards 40 wide with a gap of 6 stand at -69, -23, 23 and 69 around the preview's centre. That
    // spans x -13 to 165 on the page, clear of the label, which ends at -40.
    const float x = (static_cast<float>(suit) - 1.5f) * (kPreviewCard.x + 6);
    addImage(preview, "Ace" + std::to_string(suit), {.at = {x, 0}, .size = kPreviewCard},
             {.sprite = sprites.get(cardPicturePath(ace, faces)), .blocksPointer = false});
  }
  return preview;
}

// Like the general page, this only makes the controls and hands them to the dialog. The order of
// the keys in each choice fixes the values its handler receives: for difficulty, 0 is normal and 1
// is hard.
void buildTablePage(Node& page, SettingDialog& settings) {
  row(page, "DifficultyLabel", TextKey::SettingDifficulty, 92);
  tableChoice(page, settings, "Difficulty", {TextKey::DifficultyNormal, TextKey::DifficultyHard},
              92, &SettingDialog::OnClickDifficulty, settings.difficultyChoice);
  // Placed 30 below the difficulty row. The box is wider than a label's and its centre is shifted
  // by 60, so its left edge falls on -340, level with the labels.
  Label& note = gui::makeText(page, "DifficultyNote", TextKey::SettingFromNextMatch,
                              {kLabelX + 60, 62}, {420, 26}, TextRole::Small, HAlign::Left);
  note.colour = theme::kTextMuted;

  row(page, "HandOrderLabel", TextKey::SettingHandOrder, 12);
  tableChoice(page, settings, "HandOrder",
              {TextKey::HandOrderByRank, TextKey::HandOrderByCombination}, 12,
              &SettingDialog::OnClickHandOrder, settings.handOrderChoice);
  row(page, "SpeedLabel", TextKey::SettingSpeed, -44);
  tableChoice(page, settings, "Speed", {TextKey::SpeedNormal, TextKey::SpeedFast}, -44,
              &SettingDialog::OnClickSpeed, settings.speedChoice);

  row(page, "FourColourLabel", TextKey::SettingFourColourDeck, -110);
  settings.fourColourToggle =
      &gui::makeToggle(page, "FourColour", {kControlX, -110}, false,
                       Callback<bool>(settings, &SettingDialog::OnFourColourSwitched));
  // Both previews occupy the same spot and both start active, so the dialog has to show one at a
  // time. The classic deck is at index 0 and the four-colour deck at index 1.
  settings.deckPreviews.push_back(deckPreview(page, "ClassicDeck", CardFaces::Classic, -110));
  settings.deckPreviews.push_back(deckPreview(page, "FourColourDeck", CardFaces::FourColour, -110));
}

}  // namespace

// Puts the dialog's behaviour on the root before any control is made, since the callbacks and rows
// below refer to it. The tabs, page contents and page list then fill its fields.
void buildSettings(Node& root) {
  constexpr gui::DialogSize size = gui::DialogSize::Large;
  // The preview shows the four-colour deck, painted the first time it is needed.
  addFourColourPictures(root.engine().sprites());
  Node& panel = makeDialogFrame(root, size, TextKey::SettingTitle);
  SettingDialog& settings = root.add<SettingDialog>();
  gui::makeCloseButton(panel, size, Callback<>(settings, &BaseDialog::OnCloseDialog));

  // The two tabs stand at x -75 and 75, evenly about the centre. This call sets the lit picture to
  // the teal one, so the gold one can only be put in afterwards.
  choices(panel, settings, "Tab", {TextKey::SettingTabGeneral, TextKey::SettingTabTable},
          {kTabPitch / 2, kTabsY}, kTabPitch, kTabScale, &SettingDialog::OnClickPage,
          settings.pageTabs);
  // The page shown has the gold tab.
  settings.pageTabs.lit = root.engine().sprites().get(
      gui::buttonPath(gui::ButtonStyle::Primary, gui::ButtonSize::Compact));
  // A page is an empty node at the panel's centre, so positions on it read as positions on the
  // panel, and switching it off hides all its rows at once.
  Node& general = addNode(panel, "General", {.size = {0, 0}});
  buildGeneralPage(general, settings);
  Node& table = addNode(panel, "Table", {.size = {0, 0}});
  buildTablePage(table, settings);
  // The second page is built in full and then hidden, so its controls exist for the dialog even
  // before its tab is opened.
  table.setActive(false);
  // Pages are listed in the order of the tabs, as the value a tab passes to OnClickPage is its
  // index.
  settings.pages = {general.ref(), table.ref()};

  // The button's centre is 42 above the panel's bottom edge. It closes the dialog through the same
  // handler as the close button, with no saving step of its own.
  const float footY = -gui::dialogSize(size).y / 2 + 42;
  gui::makeButton(panel, "Done", {0, footY}, gui::ButtonStyle::Primary, gui::ButtonSize::Compact,
                  TextKey::SettingDone, Callback<>(settings, &BaseDialog::OnCloseDialog));
}

}  // namespace home
