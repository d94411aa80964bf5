#pragma once

#include <string>
#include <variant>
#include <vector>

#include "engine/geometry.h"

// What one frame draws, in back-to-front order. The engine builds it from the node tree; a
// backend only carries it out, so drawing never changes game state.
//
// Coordinates are reference-canvas units (1280x720, origin at the canvas centre, y up).
// Each item's `transform` maps the item's local box, centred on the origin and spanning
// [-size.x/2, size.x/2] x [-size.y/2, size.y/2], to the canvas.

using SpriteId = int;  // 0 means "no sprite"

enum class FillMethod { Horizontal, Vertical };

struct DrawImage {
  SpriteId sprite = 0;  // 0 draws a plain rectangle in `colour`
  Colour colour;        // multiplies the sprite's pixels
  float fill = 1;       // 0..1, the part shown, from the left (or bottom)
  FillMethod fillMethod = FillMethod::Horizontal;
  Vec2 size;
  Affine2D transform;
  friend bool operator==(const DrawImage&, const DrawImage&) = default;
};

enum class HAlign { Left, Centre, Right };
enum class VAlign { Top, Middle, Bottom };

struct DrawText {
  std::string text;  // UTF-8; '\n' breaks lines
  float fontSize = 24;
  bool bold = false;
  Colour colour;
  HAlign hAlign = HAlign::Centre;
  VAlign vAlign = VAlign::Middle;
  Vec2 size;  // the box the text is aligned in
  Affine2D transform;
  friend bool operator==(const DrawText&, const DrawText&) = default;
};

using DrawItem = std::variant<DrawImage, DrawText>;

struct DrawList {
  Colour background = Colour::black();  // letterbox and clear colour
  std::vector<DrawItem> items;
  friend bool operator==(const DrawList&, const DrawList&) = default;
};
