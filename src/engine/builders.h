#pragma once

#include <string>

#include "engine/button.h"
#include "engine/callback.h"
#include "engine/draw_list.h"
#include "engine/geometry.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/node.h"
#include "engine/toggle.h"

// Small builders that make a screen read as a description of itself:
//
//   Node& panel = addNode(canvas, "Control", {.at = {0, 40}, .size = {600, 90},
//                                             .anchor = Anchor::Bottom});
//   addLabel(panel, "Title", "Thông báo", {.size = {560, 40}, .anchor = Anchor::Top},
//            {.size = 28, .bold = true});
//   addButton(panel, "Play", {.at = {-100, 0}, .size = {160, 56}},
//             {.colour = kGreen, .text = "Đánh", .onClick = Callback<>(*this, &Hub::OnPlay)});
//
// Each makes one child of `parent` (the one way children are made) and gives its component.

// Where a node sits in its parent (see RectLayout): its local position, measured from the
// anchor's point of the parent to the same point of the node, and its layout rectangle.
struct Place {
  Vec2 at{};
  Vec2 size{100, 100};
  Anchor anchor = Anchor::Centre;
  Stretch stretch = Stretch::None;
  Vec2 sizeOffset{};
};

struct LabelStyle {
  float size = 24;
  Colour colour = Colour::white();
  HAlign h = HAlign::Centre;
  VAlign v = VAlign::Middle;
  bool bold = false;
  bool wrap = false;
};

struct ImageOptions {
  SpriteId sprite = 0;  // 0: a plain rectangle of `colour`
  Colour colour = Colour::white();
  float fill = 1;
  bool blocksPointer = true;
};

struct ButtonOptions {
  SpriteId sprite = 0;  // 0: a plain rectangle of `colour`
  Colour colour = Colour::white();
  std::string text{};  // shown in a label filling the button, when not empty
  LabelStyle textStyle{.colour = Colour::black(), .bold = true};
  Callback<> onClick{};
};

struct ToggleOptions {
  bool on = false;
  Callback<bool> onChange{};
  Colour onColour = Colour::rgb(67, 160, 71);
  Colour offColour = Colour::rgb(140, 146, 150);
};

// Places an existing node (a template's root, say) as `place` says.
void applyPlace(Node& node, const Place& place);
void applyStyle(Label& label, const LabelStyle& style);

Node& addNode(Node& parent, std::string name, const Place& place = {});
Label& addLabel(Node& parent, std::string name, std::string text, const Place& place,
                const LabelStyle& style = {});
Image& addImage(Node& parent, std::string name, const Place& place,
                const ImageOptions& options = {});
// An image that is a button; its text, if any, is the child "Text".
Button& addButton(Node& parent, std::string name, const Place& place, ButtonOptions options);
// An on/off switch: a track the size of `place` with a round knob at its left (off) or right
// (on) end; a click flips it. Its track and knob sprites are painted once per engine.
Toggle& addToggle(Node& parent, std::string name, const Place& place, ToggleOptions options = {});
