/*
 * Builds the kit's widgets from the engine's builders, adding nodes under a given parent and
 * returning the components a screen goes on to use. Text gets its look from its role, and a role
 * with a shadow adds that shadow as an earlier sibling, so it is drawn beneath. Two behaviours
 * then run per frame: one copies a label's text and size to its shadow, the other fades a button's
 * label and shadow when the button stops being pressable. Child order is drawing order throughout,
 * so the order of the calls matters.
 */
#include "app/gui/widgets.h"

#include "app/gui/theme.h"
#include "engine/behaviour.h"
#include "engine/builders.h"
#include "engine/engine.h"

namespace gui {

namespace {

// Any node will do here: it only leads to the engine's sprite store.
SpriteId sprite(Node& node, std::string_view path) { return node.engine().sprites().get(path); }

struct TextLook {
  float size;
  bool bold;
  Colour colour;
  bool shadow;
  bool wrap = false;  // sentences break to the label's width
};

// There is no default case: Gold breaks out to the last return, which also gives a value outside
// the enum a usable look.
TextLook lookOf(TextRole role) {
  switch (role) {
    case TextRole::Title:
      return {theme::kTitleSize, true, theme::kTextGold, true};
    case TextRole::Heading:
      return {theme::kHeadingSize, true, theme::kText, true};
    case TextRole::Body:
      return {theme::kBodySize, false, theme::kText, false, true};
    case TextRole::Caption:
      return {theme::kCaptionSize, true, theme::kTextMuted, false};
    case TextRole::Small:
      return {theme::kSmallSize, false, theme::kTextMuted, false, true};
    case TextRole::Gold:
      break;
  }
  return {theme::kHeadingSize, true, theme::kTextGold, true};
}

// The colour comes separately from the look, so a shadow can share its text's size, weight and
// wrapping and differ in colour alone.
Label& addText(Node& parent, std::string name, std::string text, Vec2 at, Vec2 size,
               const TextLook& look, Colour colour, HAlign align) {
  return addLabel(
      parent, std::move(name), std::move(text), {.at = at, .size = size},
      {.size = look.size, .colour = colour, .h = align, .bold = look.bold, .wrap = look.wrap});
}

// A text's shadow shows what the text shows, whoever writes it (a title or an amount set after
// the screen was built), at the text's size. It catches up before the frame is drawn.
class ShadowFollowsText : public Behaviour {
 public:
  Ref<Label> source;

 protected:
  void onFrame(float) override {
    // The behaviour sits on the shadow's node, so the node's own label is the shadow and `source`
    // is the text it copies.
    Label* shadow = node().get<Label>();
    if (!source || shadow == nullptr) return;
    // Only text and size are carried over. A new colour or weight on the source stays off the
    // shadow.
    if (shadow->text != source->text) shadow->text = source->text;
    shadow->size = source->size;
  }
};

// Returns the source rather than the shadow, so a call that builds the text can be wrapped in this
// one. The shadow has to exist already, which also puts it first among the siblings.
Label& addShadow(Label& source, Label& shadow) {
  shadow.node().add<ShadowFollowsText>().source = &source;
  return source;
}

// The engine's Button tints only its image; this keeps a kit button's label in step, faded
// while the button cannot be pressed, whoever changes that.
class LabelFollowsButton : public Behaviour {
 public:
  // The order is fixed: label() reads part 0, so the label goes there and the shadow in part 1.
  void follow(Label& label, Label& shadow) {
    parts_[0].label = &label;
    parts_[1].label = &shadow;
  }
  Label* label() const { return parts_[0].label.get(); }

 protected:
  void onFrame(float) override {
    const Button* button = node().get<Button>();
    // Work is done only when the state changes. A button disabled before its first frame is still
    // caught, because the remembered state starts as pressable.
    if (!button || button->interactable() == shownInteractable_) return;
    shownInteractable_ = button->interactable();
    for (Part& part : parts_) {
      Label* label = part.label.get();
      if (!label) continue;
      // The alpha is read once, at the first change, and kept. An alpha of 1 drops to 0.45 and
      // returns to 1; reading it afresh on the way back would leave it at 0.45. An alpha set on
      // the label later is overwritten at the next change.
      if (part.fullAlpha < 0) part.fullAlpha = label->colour.a;  // as built: pressable
      label->colour.a = shownInteractable_ ? part.fullAlpha : part.fullAlpha * 0.45f;
    }
  }

 private:
  struct Part {
    Ref<Label> label;
    // Negative means not read yet.
    float fullAlpha = -1;
  };
  Part parts_[2];  // the label, its shadow
  bool shownInteractable_ = true;
};

// A text of the kit and, for the roles that have one, its shadow: a sibling drawn first, so the
// text's own node stays a plain label.
struct ShadowedText {
  Label& text;
  // Null for Body, Caption and Small, whose looks have no shadow.
  Label* shadow;
};
ShadowedText makeShadowedText(Node& parent, std::string name, std::string text, Vec2 at, Vec2 size,
                              TextRole role, HAlign align) {
  const TextLook look = lookOf(role);
  if (!look.shadow) {
    return {addText(parent, std::move(name), std::move(text), at, size, look, look.colour, align),
            nullptr};
  }
  // The name and text are copied here because the label's call below moves them. A text named
  // "Title" gets a sibling "TitleShadow", one unit to the right and two down.
  Label& shadow = addText(parent, name + "Shadow", text, {at.x + 1, at.y - 2}, size, look,
                          theme::kTextShadow, align);
  Label& label = addShadow(
      addText(parent, std::move(name), std::move(text), at, size, look, look.colour, align),
      shadow);
  return {label, &shadow};
}

}  // namespace

// Finds the label through the follower that makeButton adds, not by the child's name, so an icon
// button gives null.
Label* buttonLabel(Button& button) {
  const LabelFollowsButton* follower = button.node().get<LabelFollowsButton>();
  return follower ? follower->label() : nullptr;
}

Label& makeText(Node& parent, std::string name, std::string text, Vec2 at, Vec2 size, TextRole role,
                HAlign align) {
  // Only the reference to the shadow is dropped; the shadow stays in the tree and follows by
  // itself.
  return makeShadowedText(parent, std::move(name), std::move(text), at, size, role, align).text;
}

Image& makeImage(Node& parent, std::string name, std::string_view spritePath, Vec2 at, Vec2 size) {
  return addImage(parent, std::move(name), {.at = at, .size = size},
                  {.sprite = sprite(parent, spritePath)});
}

Button& makeButton(Node& parent, std::string name, Vec2 at, ButtonStyle style, ButtonSize size,
                   std::string text, Button::Handler onClick) {
  const Vec2 box = size == ButtonSize::Wide ? kWideButtonSize : kCompactButtonSize;
  Button& button =
      addButton(parent, std::move(name), {.at = at, .size = box},
                {.sprite = sprite(parent, buttonPath(style, size)), .onClick = std::move(onClick)});
  Node& node = button.node();
  // Button text has its own two sizes, so it bypasses lookOf and makeShadowedText and pairs label
  // and shadow by hand.
  const TextLook look{size == ButtonSize::Wide ? theme::kButtonSize : theme::kCompactButtonSize,
                      true, theme::kText, true};
  const Colour shadow =
      style == ButtonStyle::Primary ? theme::kGoldButtonTextShadow : theme::kButtonTextShadow;
  // Built before the label so that it lies beneath it, two units lower and with no sideways shift.
  Label& under =
      addText(node, "Shadow", text, {0, kButtonLabelLift - 2}, box, look, shadow, HAlign::Centre);
  Label& label = addShadow(addText(node, "Label", std::move(text), {0, kButtonLabelLift}, box, look,
                                   look.colour, HAlign::Centre),
                           under);
  // Both labels must exist by now, as the follower holds the two of them.
  node.add<LabelFollowsButton>().follow(label, under);
  // Greyed and see-through reads as "not now" on every style and felt.
  button.disabledTint = theme::kDisabledTint;
  return button;
}

Button& makePrimaryButton(Node& parent, std::string name, Vec2 at, std::string text,
                          Button::Handler onClick) {
  return makeButton(parent, std::move(name), at, ButtonStyle::Primary, ButtonSize::Wide,
                    std::move(text), std::move(onClick));
}

Button& makeIconButton(Node& parent, std::string name, Vec2 at, IconButton icon,
                       Button::Handler onClick) {
  Button& button =
      addButton(parent, std::move(name), {.at = at, .size = kIconButtonSize},
                {.sprite = sprite(parent, iconButtonPath(icon)), .onClick = std::move(onClick)});
  button.disabledTint = theme::kDisabledTint;
  return button;
}

Button& makeTopBarButton(Node& parent, std::string name, float x, IconButton icon,
                         Button::Handler onClick) {
  constexpr float kScale = 0.9f;  // 61 of the bar's 64 units
  Button& button =
      makeIconButton(parent, std::move(name), {x, kTopBarCentreY}, icon, std::move(onClick));
  // Scaling the finished node shrinks the button without a second set of sizes.
  button.node().localScale = {kScale, kScale, 1};
  return button;
}

Image& makeOverlay(Node& parent, std::string name) {
  return addImage(parent, std::move(name), {.stretch = Stretch::Both},
                  {.sprite = sprite(parent, kOverlayPath)});
}

DialogPanel makeDialogPanel(Node& parent, std::string name, DialogSize size, std::string title) {
  const Vec2 panel = dialogSize(size);
  Node& dialog = addNode(parent, std::move(name), {.size = panel});
  // The spread is added on both sides, hence twice per axis, and the picture sits lower than the
  // panel by the drop.
  Image& shadow = makeImage(dialog, "Shadow", dialogShadowPath(size), {0, -kDialogShadowDrop},
                            panel + Vec2{2, 2} * kDialogShadowSpread);
  // The shadow reaches past the panel's edges, where it would otherwise take presses meant for
  // what lies around the dialog.
  shadow.blocksPointer = false;
  Image& picture = makeImage(dialog, "Panel", dialogPath(size), {0, 0}, panel);
  // The title is centred in the band: with a panel 300 high and a band of 60, y is 150 - 30 + 1 =
  // 121. Taking 140 off the width leaves 70 free at either end, so the close button fits and the
  // title stays centred.
  const ShadowedText text = makeShadowedText(
      dialog, "Title", std::move(title), {0, panel.y / 2 - kDialogTitleBand / 2 + 1},
      {panel.x - 140, kDialogTitleBand}, TextRole::Title, HAlign::Centre);
  return {dialog, shadow, picture, text.text, text.shadow};
}

Node& makeDialog(Node& parent, std::string name, DialogSize size, std::string title) {
  return makeDialogPanel(parent, std::move(name), size, std::move(title)).root;
}

Button& makeCloseButton(Node& dialog, DialogSize size, Button::Handler onClick) {
  const Vec2 panel = dialogSize(size);
  // Worked out from `size`, not read from the node, so it must be the size the dialog was made
  // with.
  const Vec2 at{panel.x / 2 - kDialogTitleBand / 2 - 6, panel.y / 2 - kDialogTitleBand / 2};
  Button& close = makeIconButton(dialog, "Close", at, IconButton::Close, std::move(onClick));
  // A little smaller than a free icon button, so the band keeps a margin around it.
  close.node().localScale = {0.82f, 0.82f, 1};
  return close;
}

SeatPanel makeSeatPanel(Node& parent, std::string name, Vec2 at, int seat, std::string nickname) {
  Node& root = addNode(parent, std::move(name), {.at = at, .size = kSeatPanelSize});
  Node& glow = makeImage(root, "Glow", kTurnGlowPath, {0, 0}, kTurnGlowSize).node();
  // Built first, the glow lies behind the panel; the screen switches it on for the seat's turn.
  glow.setActive(false);
  makeImage(root, "Panel", kSeatPanelPath, {0, 0}, kSeatPanelSize);
  // The avatar overhangs the panel's left edge by 4, and the text runs from 8 past the avatar to
  // 12 short of the right edge. With a panel 240 wide and an avatar of 80: avatarX -84, textLeft
  // -36, textWidth 144, textCentre 36.
  const float avatarX = -kSeatPanelSize.x / 2 + kAvatarSize.x / 2 - 4;
  Image& avatar = makeImage(root, "Avatar", avatarPath(seat), {avatarX, 2}, kAvatarSize);
  const float textLeft = avatarX + kAvatarSize.x / 2 + 8;
  const float textWidth = kSeatPanelSize.x / 2 - textLeft - 12;
  const float textCentre = textLeft + textWidth / 2;
  Label& nick = makeText(root, "Name", std::move(nickname), {textCentre, 16}, {textWidth, 28},
                         TextRole::Caption, HAlign::Left);
  // Caption is muted by default. It has no shadow, so recolouring the label is enough.
  nick.colour = theme::kText;
  Label& value = makeText(root, "Value", "", {textCentre, -16}, {textWidth, 28}, TextRole::Caption,
                          HAlign::Left);
  value.colour = theme::kTextGold;
  return {root, glow, avatar, nick, value};
}

Image& makeTimerBar(Node& parent, std::string name, Vec2 at) {
  // The track is the fill's parent, so moving or hiding the whole bar means acting on the parent
  // of the returned image's node.
  Node& root = makeImage(parent, std::move(name), kTimerTrackPath, at, kTimerSize).node();
  Image& fill = makeImage(root, "Fill", kTimerFillPath, {0, 0}, kTimerSize);
  fill.colour = theme::kSuccess;
  fill.fillMethod = FillMethod::Horizontal;
  return fill;
}

Toggle& makeToggle(Node& parent, std::string name, Vec2 at, bool on, Callback<bool> onChange) {
  Toggle& toggle = addToggle(parent, std::move(name), {.at = at, .size = kToggleTrackSize},
                             {.on = on,
                              .onChange = std::move(onChange),
                              .onColour = theme::kToggleOn,
                              .offColour = theme::kToggleOff});
  // The engine's switch in the kit's paint: the same parts, the kit's pictures on them.
  Node& node = toggle.node();
  // Only the sprites are swapped, and a part that is absent is skipped.
  if (Image* track = node.get<Image>()) track->sprite = sprite(node, kToggleTrackPath);
  if (Node* knob = toggle.knob(); knob && knob->get<Image>()) {
    knob->get<Image>()->sprite = sprite(node, kToggleKnobPath);
  }
  return toggle;
}

}  // namespace gui
