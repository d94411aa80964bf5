#pragma once

#include <string>
#include <string_view>

#include "app/gui/kit.h"
#include "engine/button.h"
#include "engine/callback.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/node.h"
#include "engine/toggle.h"

// Ready-made widgets of the kit, made with the engine's builders under `parent` at `at`,
// measured from the parent's centre (for a widget pinned to an edge, set its node's
// rect.anchor afterwards: `at` is then measured from that edge). Each returns the component a
// screen goes on to use; the pieces inside carry the names given in the comments, so a screen
// or a test can find them. Sizes come from kit.h, colours and fonts from theme.h.
//
//   Node& box = gui::makeDialog(scene.canvas(), "MessageBox", gui::DialogSize::Small, "Thông báo");
//   gui::makeText(box, "Content", text, {0, 20}, {460, 110}, gui::TextRole::Body);
//   gui::makeButton(box, "Yes", {100, -98}, gui::ButtonStyle::Primary, gui::ButtonSize::Compact,
//                   "Có", Callback<>(*this, &MessageBox::OnYes));
namespace gui {

// What a text is for, which decides its size, weight and colour (theme.h).
enum class TextRole { Title, Heading, Body, Caption, Small, Gold };

// A label in the kit's type scale. "Shadow" under it for Title, Heading and Gold (legible on
// felt of any colour), which follows the label's text and size; Body and Small texts wrap to
// the label's width.
Label& makeText(Node& parent, std::string name, std::string text, Vec2 at, Vec2 size, TextRole role,
                HAlign align = HAlign::Centre);

// A sprite of the kit at its canvas size.
Image& makeImage(Node& parent, std::string name, std::string_view spritePath, Vec2 at, Vec2 size);

// A button: the style's sprite, and its text in the button font with a soft shadow (children
// "Shadow" and "Label"; write the text into its label, buttonLabel, and the shadow follows).
// While the button is not interactable its sprite is greyed (the engine's tint)
// and its text faded with it.
Button& makeButton(Node& parent, std::string name, Vec2 at, ButtonStyle style, ButtonSize size,
                   std::string text, Button::Handler onClick);
// The label of a button made by makeButton (null for another button).
Label* buttonLabel(Button& button);
// The wide gold button of a screen's main action.
Button& makePrimaryButton(Node& parent, std::string name, Vec2 at, std::string text,
                          Button::Handler onClick);
// A round icon button.
Button& makeIconButton(Node& parent, std::string name, Vec2 at, IconButton icon,
                       Button::Handler onClick);

// A round icon button on the top bar (kit.h's kTopBarPath across the canvas's top), at `x` on
// the bar's centre line and a little smaller than a free one, so it stays inside the bar.
Button& makeTopBarButton(Node& parent, std::string name, float x, IconButton icon,
                         Button::Handler onClick);
inline constexpr float kTopBarCentreY = 360 - kTopBarSize.y / 2;

// The full-canvas shade behind a modal dialog; it stops presses from reaching what is below.
Image& makeOverlay(Node& parent, std::string name = "Overlay");

// A dialog panel of `size` with its soft shadow ("Shadow") and its title centred in the title
// band ("Title"). Content added to the returned node afterwards is drawn over the panel; (0, 0)
// is the panel's centre and kDialogBodyCentre the middle of the body under the band.
Node& makeDialog(Node& parent, std::string name, DialogSize size, std::string title);
// The same, with its parts for the screen that lays them out or binds them.
struct DialogPanel {
  Node& root;
  Image& shadow;
  Image& picture;
  Label& title;
  Label* titleShadow;
};
DialogPanel makeDialogPanel(Node& parent, std::string name, DialogSize size, std::string title);
inline constexpr Vec2 kDialogBodyCentre{0, -kDialogTitleBand / 2};
// The round close button of a dialog made by makeDialog, at the right end of its title band.
Button& makeCloseButton(Node& dialog, DialogSize size, Button::Handler onClick);

// A seat's panel: the turn glow ("Glow", hidden until the seat's turn), the panel, the seat's
// avatar on its left ("Avatar"), the nickname ("Name") and a second line ("Value") for coin or
// points, which starts empty. Returns its parts, for the screen that fills them.
struct SeatPanel {
  Node& root;
  Node& glow;
  Image& avatar;
  Label& name;
  Label& value;
};
SeatPanel makeSeatPanel(Node& parent, std::string name, Vec2 at, int seat, std::string nickname);

// The timer bar: the track and, over it, the fill ("Fill") whose Image is returned; its `fill`
// is the share of time left and its colour starts at theme::kSuccess.
Image& makeTimerBar(Node& parent, std::string name, Vec2 at);

// The engine's on/off switch (Toggle) in the kit's look: the light track coloured
// theme::kToggleOn or kToggleOff, the kit's knob sliding on it.
Toggle& makeToggle(Node& parent, std::string name, Vec2 at, bool on, Callback<bool> onChange);

}  // namespace gui
