/*
 * Registers five gallery scenes that show the kit's widgets with sample texts and states. When a
 * scene is built, its builder first calls page() for the felt, the title and the "Next" button,
 * then lays its own items on the returned root, and raiseHeader finally brings the title and
 * button back on top. Sample widgets get empty handlers; only "Next" leads anywhere, to the
 * following page and from the last back to the first. The order of kPages, the order of the
 * builders and the index a builder passes to page() must agree.
 */
#include "app/gui_scene.h"

#include <array>
#include <string>

#include "app/gui/kit.h"
#include "app/gui/theme.h"
#include "app/gui/widgets.h"
#include "engine/builders.h"
#include "engine/callback.h"
#include "engine/canvas.h"
#include "engine/engine.h"
#include "engine/label.h"
#include "shell/texts.h"
#include "table/card_pictures.h"

namespace {

// The marks that carry words, in the language spoken (the gallery's own captions stay as the
// kit's designers wrote them).
std::string worded(std::string_view path) { return texts::localizedPath(path, texts::current()); }

using gui::ButtonSize;
using gui::ButtonStyle;
using gui::TextRole;

// Scene names, in the order "Next" walks through them. A new page needs a name here, a builder at
// the same place in addGuiScenes, and that index in its call to page().
constexpr std::array<const char*, 5> kPages = {"gui", "gui-table", "gui-dialogs", "gui-settings",
                                               "gui-felts"};
constexpr float kCaptionGap = 14;  // from an item's bottom edge to its caption's centre

// A page: the felt over the whole canvas, a title, and the way on to the next page. With
// `topBar` the title sits in the top bar, as a screen's would.
Node& page(Scene& scene, std::size_t index, const std::string& title, gui::Felt felt,
           bool topBar = false) {
  Sprites& sprites = scene.engine().sprites();
  // addGuiScenes looks this node up by the name "Gallery" once the builder is done, so the two
  // names must match.
  Node& root = addImage(scene.canvas(), "Gallery", {.stretch = Stretch::Both},
                        {.sprite = sprites.get(gui::feltPath(felt))})
                   .node();
  if (topBar) {
    // Half the canvas height less half the bar's puts the bar's upper edge on the top of the
    // canvas.
    gui::makeImage(root, "TopBar", gui::kTopBarPath, {0, 360 - gui::kTopBarSize.y / 2},
                   gui::kTopBarSize);
  }
  // Both roles have a shadow, so a "TitleShadow" sibling exists either way for raiseHeader to
  // move.
  gui::makeText(root, "Title", title, {0, topBar ? 330.0f : 326.0f}, {640, 44},
                topBar ? TextRole::Heading : TextRole::Title);
  // The remainder wraps the walk round: from index 4, (4 + 1) % 5 is 0, the first page again.
  const std::string next = kPages[(index + 1) % kPages.size()];
  Scene* pages = &scene;
  // The handler keeps its own copy of the name and a plain pointer to the scene, since the locals
  // here are gone by the time of a press.
  gui::makeButton(root, "Next", {548, topBar ? 328.0f : 326.0f}, ButtonStyle::Neutral,
                  ButtonSize::Compact, "Tiếp",
                  Callback<>::tied(root, [pages, next] { pages->load(next); }));
  return root;
}

// The title and the way on go last, over whatever the page laid on the felt (an overlay too).
void raiseHeader(Node& root) {
  // Each node found becomes the last sibling in turn, so the list's order is the final drawing
  // order. The shadow has to come before the title, or it would be drawn over it.
  for (const char* name : {"TitleShadow", "Title", "Next"}) {
    if (Node* node = root.find(name)) node->moveToLastSibling();
  }
}

// The item's centre and height are passed in, not read from a node, and the centre is in the
// parent's coordinates. An item 80 high at y 240 gets its caption at 240 - 40 - 14 = 186.
void caption(Node& parent, const std::string& text, Vec2 itemCentre, float itemHeight,
             float width = 180) {
  gui::makeText(parent, "Caption", text,
                {itemCentre.x, itemCentre.y - itemHeight / 2 - kCaptionGap}, {width, 20},
                TextRole::Small);
}

// Every label the game puts on a button, in the style and size it gets there.
void buttonsPage(Scene& scene) {
  Node& root = page(scene, 0, "Bộ giao diện: nút và biểu tượng", gui::Felt::Classic);
  // The text serves as both the button's label and its node's name; the note is the caption
  // beneath.
  struct Shown {
    ButtonStyle style;
    const char* text;
    const char* note;
  };
  // The loop below disables entry 1 and presses entry 3, as their notes say, so reordering this
  // list means changing those indices too.
  const std::array<Shown, 4> wideTop = {{{ButtonStyle::Primary, "Chơi tiếp", "chính"},
                                         {ButtonStyle::Primary, "Nhận thưởng", "chính, tắt"},
                                         {ButtonStyle::Secondary, "Ván mới", "phụ"},
                                         {ButtonStyle::Primary, "Nhận coin", "chính, đang nhấn"}}};
  const std::array<Shown, 3> wideBottom = {{{ButtonStyle::Secondary, "Cài đặt", "phụ"},
                                            {ButtonStyle::Neutral, "Đánh giá", "trung tính"},
                                            {ButtonStyle::Danger, "Thoát", "nguy hiểm"}}};
  const float wideY = 240, pitch = 264;
  for (std::size_t i = 0; i < wideTop.size(); ++i) {
    // Subtracting 1.5 centres four slots on the canvas: x is -396, -132, 132 and 396.
    const Vec2 at{(static_cast<float>(i) - 1.5f) * pitch, wideY};
    Button& b = gui::makeButton(root, wideTop[i].text, at, wideTop[i].style, ButtonSize::Wide,
                                wideTop[i].text, {});
    // The sprite's tint is the engine's doing; the label and its shadow fade at the next frame,
    // through the button's follower.
    if (i == 1) b.setInteractable(false);
    if (i == 3) b.setPressed(true);
    caption(root, wideTop[i].note, at, gui::kWideButtonSize.y);
  }
  for (std::size_t i = 0; i < wideBottom.size(); ++i) {
    // Uses the four-slot offset although there are only three buttons, which leaves the slot at x
    // 396 free for the switches.
    const Vec2 at{(static_cast<float>(i) - 1.5f) * pitch, wideY - 108};
    gui::makeButton(root, wideBottom[i].text, at, wideBottom[i].style, ButtonSize::Wide,
                    wideBottom[i].text, {});
    caption(root, wideBottom[i].note, at, gui::kWideButtonSize.y);
  }
  // The last wide slot shows the switch, on and off.
  for (int on = 0; on < 2; ++on) {
    // Two switches share the free slot, 50 to either side of its centre: off at x 346, on at x
    // 446.
    const Vec2 track{1.5f * pitch - 50 + on * 100, wideY - 108};
    gui::makeToggle(root, "Toggle", track, on == 1, {});
    caption(root, on ? "bật" : "tắt", track, gui::kToggleTrackSize.y);
  }

  const std::array<Shown, 7> compact = {{{ButtonStyle::Primary, "Đánh", "chính"},
                                         {ButtonStyle::Secondary, "Bỏ lượt", "phụ"},
                                         {ButtonStyle::Primary, "Chia bài", "chính"},
                                         {ButtonStyle::Neutral, "Để sau", "trung tính"},
                                         {ButtonStyle::Primary, "Có", "chính"},
                                         {ButtonStyle::Danger, "Không", "nguy hiểm"},
                                         {ButtonStyle::Secondary, "OK", "phụ"}}};
  const float compactPitch = 172;
  for (std::size_t i = 0; i < compact.size(); ++i) {
    // Seven buttons centred on the middle one, index 3, so x runs from -516 to 516.
    const Vec2 at{(static_cast<float>(i) - 3) * compactPitch, 30};
    gui::makeButton(root, compact[i].text, at, compact[i].style, ButtonSize::Compact,
                    compact[i].text, {});
    caption(root, compact[i].note, at, gui::kCompactButtonSize.y);
  }

  struct Round {
    gui::IconButton icon;
    const char* note;
  };
  const std::array<Round, 9> round = {{{gui::IconButton::Back, "quay lại"},
                                       {gui::IconButton::Settings, "cài đặt"},
                                       {gui::IconButton::Help, "trợ giúp"},
                                       {gui::IconButton::Rate, "đánh giá"},
                                       {gui::IconButton::Close, "đóng"},
                                       {gui::IconButton::Video, "xem video"},
                                       {gui::IconButton::Statistics, "thành tích"},
                                       {gui::IconButton::Sound, "âm thanh"},
                                       {gui::IconButton::SoundOff, "tắt tiếng"}}};
  const float roundPitch = 104;
  for (std::size_t i = 0; i < round.size(); ++i) {
    // Nine icons centred on index 4, from x -416 to 416. Their captions are 100 wide, just under
    // the pitch of 104, so neighbours do not run into each other.
    const Vec2 at{(static_cast<float>(i) - 4) * roundPitch, -96};
    gui::makeIconButton(root, round[i].note, at, round[i].icon, {});
    caption(root, round[i].note, at, gui::kIconButtonSize.y, 100);
  }
  // Beside them, the avatars of the four seats.
  for (int seat = 0; seat < 4; ++seat) {
    const Vec2 at{-440.0f + seat * 116, -240};
    gui::makeImage(root, "Avatar", gui::avatarPath(seat), at, gui::kAvatarSize);
    // Seats count from 0 in code and from 1 in the captions; seat 0 is the user's own.
    caption(root, seat == 0 ? "ghế 1 (bạn)" : "ghế " + std::to_string(seat + 1), at,
            gui::kAvatarSize.y, 110);
  }
  struct Shown2 {
    gui::Icon icon;
    const char* note;
  };
  const std::array<Shown2, 4> icons = {{{gui::Icon::Coin, "coin"},
                                        {gui::Icon::Star, "bài mạnh"},
                                        {gui::Icon::CardBack, "số lá"},
                                        {gui::Icon::Clock, "đếm giờ"}}};
  for (std::size_t i = 0; i < icons.size(); ++i) {
    // The last icon moves 30 further right to make room for the count beside the card back: x is
    // 90, 208, 326 and then 474.
    const Vec2 at{90.0f + static_cast<float>(i) * 118 + (i > 2 ? 30.0f : 0.0f), -240};
    const Vec2 size =
        icons[i].icon == gui::Icon::CardBack ? gui::kCardBackIconSize : gui::kIconSize;
    gui::makeImage(root, icons[i].note, gui::iconPath(icons[i].icon), at, size);
    // The same height is used for the whole row, whatever the picture's own size, so the captions
    // stay on one line.
    caption(root, icons[i].note, at, gui::kIconSize.y + 20, 100);
  }
  // Belongs to the card back at x 326, as a card count would stand beside it on a table.
  gui::makeText(root, "Count", "13", {360, -240}, {40, 30}, TextRole::Heading);
}

// Cards are 80 wide, so the steps of 90 used by the callers leave a gap of 10 between them.
Image& card(Node& parent, int id, Vec2 at) {
  return gui::makeImage(parent, "Card", cardPicturePath(id), at, {80, 112});
}

// A seat's marks where a table shows them: four seats in one moment of a match.
void tablePage(Scene& scene) {
  Node& root = page(scene, 1, "Bàn chơi", gui::Felt::Classic, true);
  gui::makeIconButton(root, "Back", {-598, 328}, gui::IconButton::Back, {});
  // The pill goes in first, then the coin and the amount over it, the coin towards its left end.
  gui::makeImage(root, "Money", gui::kPillPath, {-430, 328}, gui::kPillSize);
  gui::makeImage(root, "Coin", gui::iconPath(gui::Icon::Coin), {-514, 328}, gui::kIconSize);
  gui::makeText(root, "Amount", "5.000.000", {-410, 328}, {150, 40}, TextRole::Gold);
  gui::makeIconButton(root, "Rate", {362, 328}, gui::IconButton::Rate, {});
  gui::makeIconButton(root, "Settings", {436, 328}, gui::IconButton::Settings, {});

  gui::makeImage(root, "Toast", gui::kToastPath, {0, 254}, gui::kToastSize);
  gui::makeText(root, "ToastText", "Player 2 chặt heo của Player 1!", {0, 254}, {560, 40},
                TextRole::Body);

  // The score board at the top left.
  const Vec2 board{-464, 140};
  gui::makeImage(root, "ScoreBoard", gui::kScoreBoardPath, board, gui::kScoreBoardSize);
  // The kit gives columns from the board's left edge and rows downwards from its top, so both
  // edges are worked out here and the row offsets are subtracted.
  const float boardTop = board.y + gui::kScoreBoardSize.y / 2;
  const float boardLeft = board.x - gui::kScoreBoardSize.x / 2;
  gui::makeText(root, "BoardTitle", "Bảng điểm",
                {board.x, boardTop - gui::kScoreBoardTitleBand / 2}, {280, 40}, TextRole::Heading);
  const std::array<const char*, 3> heads = {"Người chơi", "Tổng", "Ván"};
  const std::array<std::array<const char*, 3>, 4> rows = {{{"You", "12", "+7"},
                                                           {"Player 1", "-5", "-3"},
                                                           {"Player 2", "3", "+0"},
                                                           {"Player 3", "-10", "-4"}}};
  for (int column = 0; column < 3; ++column) {
    const float x = boardLeft + gui::kScoreBoardColumns[column];
    // Row -1 is the line of column heads, directly above row 0.
    gui::makeText(root, "Head", heads[column], {x, boardTop - gui::scoreBoardRowCentreY(-1)},
                  {column == 0 ? 140.0f : 80.0f, 28}, TextRole::Caption);
    for (int row = 0; row < 4; ++row) {
      Label& text = gui::makeText(root, "Cell", rows[row][column],
                                  {x, boardTop - gui::scoreBoardRowCentreY(row)},
                                  {column == 0 ? 140.0f : 80.0f, 32}, TextRole::Body);
      if (column == 2) {
        // The sign is taken from the text's first character: "-3" is shown in the danger colour,
        // "+7" and also "+0" in the success colour. Body text has no shadow, so only the label
        // needs changing.
        text.colour = rows[row][column][0] == '-' ? theme::kDanger : theme::kSuccess;
        text.bold = true;
      }
    }
  }

  // The seat to move, at the top: its turn glow, its timer running out, its card count.
  const gui::SeatPanel top = gui::makeSeatPanel(root, "SeatTop", {0, 150}, 2, "Player 2");
  // makeSeatPanel leaves the glow hidden, so the seat to move has to switch it on.
  top.glow.setActive(true);
  top.value.text = "2.400.000";
  // A child of the page, not of the seat, so its place is computed: 16 below the panel's bottom
  // edge.
  Image& timer = gui::makeTimerBar(root, "Timer", {0, 150 - gui::kSeatPanelSize.y / 2 - 16});
  // 35 per cent of the time is left. The warning colour is set separately, as makeTimerBar starts
  // the fill in the success colour.
  timer.fill = 0.35f;
  timer.colour = theme::kWarning;
  gui::makeImage(root, "Cards", gui::iconPath(gui::Icon::CardBack), {154, 150},
                 gui::kCardBackIconSize);
  gui::makeText(root, "Count", "9", {184, 150}, {30, 30}, TextRole::Heading);
  // Ranks count from 0, so 2 is third place and 3, on the right-hand seat, is the last of four.
  gui::makeImage(root, "Third", worded(gui::rankBadgePath(2)), {-190, 150}, gui::kRankBadgeSize);

  // The seat on the right was caught with all its cards and came last.
  const gui::SeatPanel right = gui::makeSeatPanel(root, "SeatRight", {508, 10}, 1, "Player 1");
  right.value.text = "1.150.000";
  // Added after the seat's panel and at the same centre, so the mark lies across it; the tilt
  // below turns it about z.
  Image& caught =
      gui::makeImage(root, "Caught", worded(gui::kCaughtMarkPath), {508, 10}, gui::kCaughtMarkSize);
  caught.node().localEuler.z = gui::kCaughtMarkTilt;
  gui::makeImage(root, "Last", worded(gui::rankBadgePath(3)), {508, 130}, gui::kRankBadgeSize);

  // The seat on the left passed.
  const gui::SeatPanel left = gui::makeSeatPanel(root, "SeatLeft", {-508, -110}, 3, "Player 3");
  left.value.text = "820.000";
  gui::makeImage(root, "Passed", worded(gui::kPassedMarkPath), {-508, -190}, gui::kPassedMarkSize);
  gui::makeImage(root, "Second", worded(gui::rankBadgePath(1)), {-316, -110}, gui::kRankBadgeSize);

  // The user, who finished first and holds a strong hand.
  const gui::SeatPanel user = gui::makeSeatPanel(root, "SeatUser", {-480, -300}, 0, "You");
  user.value.text = "5.000.000";
  gui::makeImage(root, "Star", gui::iconPath(gui::Icon::Star), {-380, -266}, gui::kIconSize);
  gui::makeImage(root, "First", worded(gui::rankBadgePath(0)), {-296, -290}, gui::kRankBadgeSize);

  // The table: the last play in the middle, the one before it higher up.
  for (int i = 0; i < 2; ++i) card(root, 20 + i, {-45.0f + i * 90, 0});
  // The ids come out as 25, 29 and 34: steps of four, with one more added to the last.
  for (int i = 0; i < 3; ++i) card(root, 25 + i * 4 + (i == 2), {-90.0f + i * 90, -70});
  gui::makeButton(root, "Play", {300, -300}, ButtonStyle::Primary, ButtonSize::Compact, "Đánh", {});
  gui::makeButton(root, "Pass", {476, -300}, ButtonStyle::Secondary, ButtonSize::Compact, "Bỏ lượt",
                  {});
}

// The small and the medium dialog, as the message box and the daily reward use them.
void dialogsPage(Scene& scene) {
  Node& root = page(scene, 2, "Hộp thoại", gui::Felt::Classic, true);
  // Laid before the overlay, so the cards show how the shade dims a table behind a dialog.
  for (int i = 0; i < 4; ++i) card(root, 40 + i, {-135.0f + i * 90, -200});
  gui::makeOverlay(root);
  const float height = gui::dialogSize(gui::DialogSize::Small).y;

  Node& box = gui::makeDialog(root, "MessageBox", gui::DialogSize::Small, "Thông báo");
  // A dialog is built at its parent's centre and moved afterwards; its contents go along, being
  // placed relative to it.
  box.localPosition = {-290, -10, 0};
  gui::makeText(box, "Content", "Bạn muốn trở về\nmàn hình home không?", {0, 22}, {460, 100},
                TextRole::Body);
  gui::makeButton(box, "No", {-100, -98}, ButtonStyle::Neutral, ButtonSize::Compact, "Không", {});
  gui::makeButton(box, "Yes", {100, -98}, ButtonStyle::Primary, ButtonSize::Compact, "Có", {});
  // The caption hangs on the page rather than on the box, so it repeats the box's position in page
  // coordinates.
  caption(root, "hộp thông báo", {-290, -10}, height, 260);

  Node& daily = gui::makeDialog(root, "Daily", gui::DialogSize::Small, "Quà hằng ngày");
  daily.localPosition = {290, -10, 0};
  gui::makeCloseButton(daily, gui::DialogSize::Small, {});
  gui::makeText(daily, "Day", "Ngày thứ 2 liên tiếp", {0, 70}, {460, 32}, TextRole::Caption);
  gui::makeImage(daily, "Coin", gui::iconPath(gui::Icon::Coin), {-130, 22}, {64, 64});
  // Gold text starts at the heading size, 28, and is raised to 34 here. The shadow takes the new
  // size by itself at the next frame.
  gui::makeText(daily, "Amount", "+2.000.000", {36, 22}, {300, 50}, TextRole::Gold).size =
      theme::kTitleSize;
  gui::makeText(daily, "Hint", "Vào chơi mỗi ngày để nhận nhiều coin hơn", {0, -30}, {500, 28},
                TextRole::Small);
  gui::makePrimaryButton(daily, "Claim", {0, -100}, "Nhận thưởng", {});
  caption(root, "quà hằng ngày", {290, -10}, height, 260);
}

// The large dialog: the settings, with the switch and the choice of felt.
void settingsPage(Scene& scene) {
  Node& root = page(scene, 3, "Hộp thoại lớn", gui::Felt::Wood, true);
  // The overlay goes in before the dialog, or it would shade the dialog as well.
  gui::makeOverlay(root);
  Node& dialog = gui::makeDialog(root, "Settings", gui::DialogSize::Large, "Cài đặt");
  dialog.localPosition = {0, -24, 0};
  gui::makeCloseButton(dialog, gui::DialogSize::Large, {});
  const std::array<std::pair<const char*, bool>, 2> switches = {
      {{"Âm thanh", true}, {"Nhạc nền", false}}};
  for (std::size_t i = 0; i < switches.size(); ++i) {
    // Rows go down from 136 in steps of 60, so the two stand at 136 and 76. A row's text and its
    // switch share this y.
    const float y = 136 - static_cast<float>(i) * 60;
    gui::makeText(dialog, "Row", switches[i].first, {-190, y}, {300, 40}, TextRole::Body,
                  HAlign::Left);
    const bool on = switches[i].second;
    gui::makeToggle(dialog, "Toggle", {250, y}, on, {});
  }
  gui::makeText(dialog, "Felts", "Hình nền bàn chơi", {-190, 16}, {300, 40}, TextRole::Body,
                HAlign::Left);
  // The array is sized by the kit's count of felts. A felt added there without a name here would
  // leave a null pointer to be made into a string, and feltsPage has a list of its own to extend.
  const std::array<const char*, gui::kFeltCount> names = {"Nỉ xanh", "Xanh biển", "Đỏ rượu",
                                                          "Gỗ sẫm"};
  for (int i = 0; i < gui::kFeltCount; ++i) {
    // Four pictures centred on the dialog: x is -285, -95, 95 and 285.
    const Vec2 at{-285.0f + i * 190, -60};
    gui::makeImage(dialog, "Felt", gui::feltPath(static_cast<gui::Felt>(i)), at,
                   gui::kSelectedPictureSize);
    // The choice is fixed for the show: the frame goes round the fourth picture, added after it so
    // that it is drawn on top.
    if (i == 3) {
      gui::makeImage(dialog, "Selected", gui::kSelectedFramePath, at, gui::kSelectedFrameSize);
    }
    gui::makeText(dialog, "Name", names[static_cast<std::size_t>(i)], {at.x, at.y - 68}, {170, 26},
                  TextRole::Caption);
  }
  gui::makeButton(dialog, "Rate", {-130, -190}, ButtonStyle::Secondary, ButtonSize::Wide,
                  "Đánh giá", {});
  gui::makeButton(dialog, "Done", {130, -190}, ButtonStyle::Primary, ButtonSize::Wide, "OK", {});
}

// The four table backgrounds, a quarter of the canvas each, a button over each.
void feltsPage(Scene& scene) {
  Node& root = page(scene, 4, "Hình nền bàn chơi", gui::Felt::Classic);
  const std::array<const char*, gui::kFeltCount> names = {"Nỉ xanh cổ điển", "Xanh biển đậm",
                                                          "Đỏ rượu vang", "Gỗ sẫm"};
  for (int i = 0; i < gui::kFeltCount; ++i) {
    // Odd indices go right and the first two on top: 0 is top left, 1 top right, 2 bottom left, 3
    // bottom right. Four pictures of 640x360 cover the 1280x720 canvas exactly, including the
    // title laid by page(), which is why raiseHeader has to run afterwards.
    const Vec2 at{i % 2 ? 320.0f : -320.0f, i < 2 ? 180.0f : -180.0f};
    gui::makeImage(root, "Felt", gui::feltPath(static_cast<gui::Felt>(i)), at, {640, 360});
    gui::makeText(root, "Name", names[static_cast<std::size_t>(i)], {at.x, at.y + 100}, {400, 40},
                  TextRole::Heading);
    // The pair stands 130 to either side of the quarter's centre. Both nodes are named "Button",
    // so a search by name cannot tell them apart.
    gui::makePrimaryButton(root, "Button", {at.x - 130, at.y - 40}, "Chơi tiếp", {});
    gui::makeButton(root, "Button", {at.x + 130, at.y - 40}, ButtonStyle::Secondary,
                    ButtonSize::Wide, "Cài đặt", {});
  }
}

}  // namespace

void addGuiScenes(Engine& engine) {
  // In the order of kPages. The size is tied to it, so a builder too many does not compile, but
  // one too few leaves a null function pointer to be called.
  const std::array<void (*)(Scene&), kPages.size()> builders = {buttonsPage, tablePage, dialogsPage,
                                                                settingsPage, feltsPage};
  for (std::size_t i = 0; i < kPages.size(); ++i) {
    // The function pointer is copied into the lambda because `builders` is a local array and does
    // not outlive this call.
    engine.scene().add(kPages[i], [build = builders[i]](Scene& scene) {
      build(scene);
      // Runs after the builder, since whatever is added later is drawn over what came before. A
      // scene with no "Gallery" child is left as it is.
      if (Node* root = scene.canvas().findChild("Gallery")) raiseHeader(*root);
    });
  }
}
