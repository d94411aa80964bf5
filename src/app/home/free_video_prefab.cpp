// "GUI/FreeVideo": the video reward button, a pill with the video icon and what it pays, or the
// countdown while it rests.
#include "app/gui/kit.h"
#include "app/gui/shell_prefabs.h"
#include "app/gui/theme.h"
#include "app/gui/widgets.h"
#include "app/home/home_prefabs.h"
#include "engine/builders.h"
#include "engine/engine.h"
#include "profile/free_video.h"
#include "profile/game_define.h"
#include "profile/utils_game.h"

namespace home {

namespace {
constexpr Vec2 kPill{196, 48};
constexpr float kIconScale = 0.8f;
constexpr float kTextX = 24;  // the text's centre, right of the icon
}  // namespace

void buildFreeVideo(Node& root, const std::string& storePage) {
  root.rect.size = {kPill.x + 10, gui::kIconButtonSize.y};
  Sprites& sprites = root.engine().sprites();
  // The behaviour stays on the root, so hiding the panel for a match leaves the countdown running.
  FreeVideo& video = root.add<FreeVideo>();
  video.storePage = storePage;

  Button& button = addButton(root, "Panel", {.size = kPill},
                             {.sprite = sprites.get(gui::kPillPath),
                              .onClick = Callback<>(video, &FreeVideo::ClickWatchVideo)});
  Node& panel = button.node();
  video.panel = panel;
  Image& icon = gui::makeImage(panel, "Icon", gui::iconButtonPath(gui::IconButton::Video),
                               {-kPill.x / 2 + 26, 0}, gui::kIconButtonSize);
  icon.node().localScale = {kIconScale, kIconScale, 1};

  // Each text on a node of its own, so its shadow hides with it.
  Node& ready = addNode(panel, "Ready", {.at = {kTextX, 0}, .size = {130, 36}});
  gui::makeComposedText(ready, "Text",
                        texts::formatted(TextKey::FreeVideoCaption,
                                         UtilsGame::FormatMoney(GameDefine::MONEY_WATCH_VIDEO)),
                        {0, 0}, {130, 36}, gui::TextRole::Gold)
      .size = 22;
  video.readyCaption = ready;

  Label& time = addLabel(panel, "Time", FreeVideo::countdownText(FreeVideo::kShortCooldown),
                         {.at = {kTextX + 16, 0}, .size = {100, 36}},
                         {.size = 24, .colour = theme::kText, .bold = true});
  gui::makeImage(time.node(), "Clock", gui::iconPath(gui::Icon::Clock), {-58, 0}, {30, 30});
  video.txtTime = &time;
  time.node().setActive(false);
}

}  // namespace home
