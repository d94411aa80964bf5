/*
 * Builds interface nodes in layers: `addNode` makes and places a child, `addLabel` and `addImage`
 * put a component on it, and `addButton` and `addToggle` combine those into working controls.
 * Nothing is kept here between calls. The toggle's sprites are held by the engine's sprite store
 * under fixed paths, so later toggles find them there.
 */
#include "engine/builders.h"

#include <algorithm>

#include "engine/engine.h"

namespace {

constexpr const char* kTrackSprite = "Engine/Toggle/Track";
constexpr const char* kKnobSprite = "Engine/Toggle/Knob";

// White, so the image's colour tints them; painted large and drawn smaller, edges stay smooth.
void paintTrack(Painter& painter) {
  const float w = static_cast<float>(painter.width()), h = static_cast<float>(painter.height());
  painter.clear(Colour::clear());
  // A radius of half the height makes both ends semicircles: at 128 by 64 it is 32.
  painter.fillRoundedRect({0, 0, w, h}, h / 2, Colour::white());
}

void paintKnob(Painter& painter) {
  const float size = static_cast<float>(painter.width());
  painter.clear(Colour::clear());
  // At size 64 the shadow has radius 30 about (32, 34), so it just reaches the sprite's edge at 64
  // and shows past the knob's radius of 28.
  painter.fillCircle({size / 2, size / 2 + 2}, size / 2 - 2, Colour::rgb(0, 0, 0, 60));  // shadow
  painter.fillCircle({size / 2, size / 2}, size / 2 - 4, Colour::white());
  painter.strokeRoundedRect({4, 4, size - 8, size - 8}, size / 2 - 4, 2, Colour::rgb(0, 0, 0, 40));
}

SpriteId sprite(Sprites& sprites, const char* path, int width, int height,
                void (*paint)(Painter&)) {
  // The path alone is the key: once it is taken, the size and painter passed here are ignored.
  if (sprites.has(path)) return sprites.get(path);
  return sprites.add(path, width, height, paint);
}

}  // namespace

void applyPlace(Node& node, const Place& place) {
  // A place gives only x and y, so the node keeps its own z.
  node.localPosition = {place.at.x, place.at.y, node.localPosition.z};
  node.rect.size = place.size;
  node.rect.anchor = place.anchor;
  node.rect.stretch = place.stretch;
  node.rect.sizeOffset = place.sizeOffset;
}

void applyStyle(Label& label, const LabelStyle& style) {
  label.size = style.size;
  label.colour = style.colour;
  label.hAlign = style.h;
  label.vAlign = style.v;
  label.bold = style.bold;
  label.wrap = style.wrap;
}

Node& addNode(Node& parent, std::string name, const Place& place) {
  Node& node = parent.addChild(std::move(name));
  applyPlace(node, place);
  return node;
}

Label& addLabel(Node& parent, std::string name, std::string text, const Place& place,
                const LabelStyle& style) {
  Label& label = addNode(parent, std::move(name), place).add<Label>();
  label.text = std::move(text);
  applyStyle(label, style);
  return label;
}

Image& addImage(Node& parent, std::string name, const Place& place, const ImageOptions& options) {
  Image& image = addNode(parent, std::move(name), place).add<Image>();
  image.sprite = options.sprite;
  image.colour = options.colour;
  image.fill = options.fill;
  image.blocksPointer = options.blocksPointer;
  return image;
}

Button& addButton(Node& parent, std::string name, const Place& place, ButtonOptions options) {
  Image& image = addImage(parent, std::move(name), place,
                          {.sprite = options.sprite, .colour = options.colour});
  Node& node = image.node();
  Button& button = node.add<Button>();
  button.setTargetImage(&image);
  if (!options.text.empty()) {
    addLabel(node, "Text", std::move(options.text), {.stretch = Stretch::Both}, options.textStyle);
  }
  // The test is `alive()`, so a callback whose node is already gone is left out like an empty one.
  if (options.onClick) button.addOnClick(std::move(options.onClick));
  return button;
}

Toggle& addToggle(Node& parent, std::string name, const Place& place, ToggleOptions options) {
  Sprites& sprites = parent.engine().sprites();
  const SpriteId track = sprite(sprites, kTrackSprite, 128, 64, paintTrack);
  const SpriteId knob = sprite(sprites, kKnobSprite, 64, 64, paintKnob);

  Image& trackImage = addImage(parent, std::move(name), place, {.sprite = track});
  Node& node = trackImage.node();
  // The knob is a square as high as the track's rectangle, so the track has to be placed first.
  const float knobSize = node.rectSize().y;
  Node& knobNode = addImage(node, "Knob", {.size = {knobSize, knobSize}}, {.sprite = knob}).node();
  Toggle& toggle = node.add<Toggle>();
  toggle.onColour = options.onColour;
  toggle.offColour = options.offColour;
  toggle.setParts(trackImage, knobNode);
  // `onChange` is assigned only after this, so setting the initial state cannot reach the caller's
  // handler.
  toggle.setOn(options.on, false);
  toggle.onChange = std::move(options.onChange);
  // The whole switch is the button; it never dims, as a switch shows its state by its colour.
  Button& button = node.add<Button>();
  button.pressedTint = Colour::rgb(225, 225, 225);
  // Without a target the button would tint the image on its own node, which is the track.
  button.setTargetImage(knobNode.get<Image>());
  button.addOnClick(Callback<>(toggle, &Toggle::flip));
  return toggle;
}
