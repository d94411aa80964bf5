#include "engine/sdl/frame_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "base/log.h"

namespace {

Uint8 toByte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

SDL_Color toSdl(Colour c) { return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)}; }

float distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Whether the quad is an upright rectangle, which is drawn on whole pixels where it can be.
bool upright(const ScreenQuad& quad) {
  return quad.rotatedRect && !quad.flipVertical && std::fabs(quad.angleDegrees) < 0.01f;
}

}  // namespace

int FrameRenderer::renderedPixelSize(float fontSize, float pixelsPerUnit) {
  const float wanted = std::clamp(fontSize * pixelsPerUnit, float{FontLibrary::kMinPixelSize},
                                  float{FontLibrary::kMaxPixelSize});
  int size = static_cast<int>(std::lround(wanted));
  const int step = size > 96 ? 8 : size > 48 ? 4 : size > 24 ? 2 : 1;
  size = (size + step / 2) / step * step;
  return std::clamp(size, FontLibrary::kMinPixelSize, FontLibrary::kMaxPixelSize);
}

void FrameRenderer::draw(const DrawList& frame) {
  int width = 0, height = 0;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  const CanvasFit fit = CanvasFit::of({static_cast<float>(width), static_cast<float>(height)});

  // Levels of sprites that this frame is the first to draw at are made before any drawing, so
  // the renderer takes new textures between frames, not in the middle of one; then the levels
  // no frame has drawn for a while are let go.
  sprites_.setTime(SDL_GetTicks64());
  for (const DrawItem& item : frame.items) {
    const auto* image = std::get_if<DrawImage>(&item);
    if (image == nullptr || image->sprite == 0) continue;
    if (!(image->colour.a > 0 && image->fill > 0 && image->size.x > 0 && image->size.y > 0)) continue;
    const ScreenQuad full = placeOnScreen(LocalBox::centred(image->size), image->transform, fit);
    if (full.degenerate) continue;
    sprites_.levelFor(image->sprite, {distance(full.corners[0], full.corners[1]),
                                      distance(full.corners[1], full.corners[2])});
  }
  sprites_.freeIdleLevels(kIdleLevelMs);

  const SDL_Color bg = toSdl(frame.background);
  SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_RenderClear(renderer_);

  const PixelRect canvas = canvasPixelRect(fit);
  const SDL_Rect clip{canvas.x, canvas.y, canvas.w, canvas.h};
  SDL_RenderSetClipRect(renderer_, &clip);
  for (const DrawItem& item : frame.items) {
    if (const auto* image = std::get_if<DrawImage>(&item)) {
      drawImage(*image, fit);
    } else if (const auto* text = std::get_if<DrawText>(&item)) {
      drawText(*text, fit);
    }
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void FrameRenderer::drawImage(const DrawImage& image, const CanvasFit& fit) {
  const float fill = std::clamp(image.fill, 0.0f, 1.0f);
  // Written as "not above" so that a NaN fill or size draws nothing too.
  if (!(image.colour.a > 0 && fill > 0 && image.size.x > 0 && image.size.y > 0)) return;
  const LocalBox whole = LocalBox::centred(image.size);

  if (image.sprite == 0) {
    LocalBox shown = whole;
    if (image.fillMethod == FillMethod::Horizontal) {
      shown.right = shown.left + image.size.x * fill;
    } else {
      shown.top = shown.bottom + image.size.y * fill;
    }
    const ScreenQuad quad = placeOnScreen(shown, image.transform, fit);
    if (!quad.degenerate) this->fill(quad, image.colour);
    return;
  }

  const ScreenQuad full = placeOnScreen(whole, image.transform, fit);
  if (full.degenerate) return;
  const Vec2 onScreen{distance(full.corners[0], full.corners[1]),
                      distance(full.corners[1], full.corners[2])};
  const SpriteStore::Level level = sprites_.levelFor(image.sprite, onScreen);
  if (!level.texture) {
    if (reportedUnknown_.insert(image.sprite).second) {
      logging::error("cannot draw sprite {}: no such sprite", image.sprite);
    }
    return;
  }

  // Clip the picture and its box by the same whole number of texels, so they stay in step.
  SDL_Rect source{0, 0, level.width, level.height};
  LocalBox shown = whole;
  if (image.fillMethod == FillMethod::Horizontal) {
    source.w = static_cast<int>(std::lround(fill * level.width));
    shown.right = shown.left + image.size.x * source.w / level.width;
  } else {
    source.h = static_cast<int>(std::lround(fill * level.height));
    source.y = level.height - source.h;
    shown.top = shown.bottom + image.size.y * source.h / level.height;
  }
  if (source.w <= 0 || source.h <= 0) return;
  copy(level.texture, source, fill < 1 ? placeOnScreen(shown, image.transform, fit) : full,
       image.colour);
}

void FrameRenderer::drawText(const DrawText& text, const CanvasFit& fit) {
  if (text.text.empty() || !(text.colour.a > 0)) return;
  const float pixelsPerUnit = ::pixelsPerUnit(text.transform, fit);
  const float onScreen = text.fontSize * pixelsPerUnit;
  // Too small to read, or a broken size or transform.
  if (!(onScreen >= 1) || !std::isfinite(onScreen)) return;
  const int pixelSize = renderedPixelSize(text.fontSize, pixelsPerUnit);
  const RenderedText& rendered = texts_.get({text.text, pixelSize, text.bold, text.hAlign});
  if (!rendered.texture) return;

  const float unitsPerPixel = text.fontSize / static_cast<float>(pixelSize);
  const float w = rendered.width * unitsPerPixel, h = rendered.height * unitsPerPixel;
  const float halfW = text.size.x / 2, halfH = text.size.y / 2;
  LocalBox box;
  switch (text.hAlign) {
    case HAlign::Left:
      box.left = -halfW;
      break;
    case HAlign::Centre:
      box.left = -w / 2;
      break;
    case HAlign::Right:
      box.left = halfW - w;
      break;
  }
  switch (text.vAlign) {
    case VAlign::Top:
      box.top = halfH;
      break;
    case VAlign::Middle:
      box.top = h / 2;
      break;
    case VAlign::Bottom:
      box.top = -halfH + h;
      break;
  }
  box.right = box.left + w;
  box.bottom = box.top - h;

  ScreenQuad quad = placeOnScreen(box, text.transform, fit);
  if (quad.degenerate) return;
  // Glyphs drawn at the size they were rendered, on whole pixels, stay sharp.
  if (upright(quad) && std::fabs(quad.w - rendered.width) < 0.5f) {
    quad.x = std::round(quad.x);
    quad.y = std::round(quad.y);
    quad.w = static_cast<float>(rendered.width);
    quad.h = static_cast<float>(rendered.height);
  }
  copy(rendered.texture.get(), {0, 0, rendered.width, rendered.height}, quad, text.colour);
}

void FrameRenderer::copy(SDL_Texture* texture, const SDL_Rect& source, const ScreenQuad& quad,
                         Colour colour) {
  const SDL_Color c = toSdl(colour);
  if (quad.rotatedRect) {
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    const SDL_FRect target{quad.x, quad.y, quad.w, quad.h};
    const SDL_FPoint pivot{quad.pivot.x, quad.pivot.y};
    SDL_RenderCopyExF(renderer_, texture, &source, &target, quad.angleDegrees, &pivot,
                      quad.flipVertical ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
    return;
  }
  // A skewed box: two textured triangles, tinted through the vertex colour.
  int textureW = 1, textureH = 1;
  SDL_QueryTexture(texture, nullptr, nullptr, &textureW, &textureH);
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  const float u0 = static_cast<float>(source.x) / textureW;
  const float u1 = static_cast<float>(source.x + source.w) / textureW;
  const float v0 = static_cast<float>(source.y) / textureH;
  const float v1 = static_cast<float>(source.y + source.h) / textureH;
  const SDL_FPoint uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
  SDL_Vertex vertices[4];
  for (int i = 0; i < 4; ++i) {
    vertices[i] = {{quad.corners[i].x, quad.corners[i].y}, c, uv[i]};
  }
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, texture, vertices, 4, indices, 6);
}

// A box of one colour is the white picture tinted, not a fill: the renderer then draws every
// item with the one textured program. With a software GL driver a first fill would build its
// solid-colour program in the middle of a frame (about 1 MB and several milliseconds, when an
// advert's dimmed backdrop first shows). A picture's texel times the colour is the colour.
void FrameRenderer::fill(const ScreenQuad& quad, Colour colour) {
  SDL_Texture* texture = white();
  if (texture == nullptr) return;
  // The middle texel of 3x3 white ones: blending texels with linear scaling still gives white.
  copy(texture, {1, 1, 1, 1}, quad, colour);
}

SDL_Texture* FrameRenderer::white() {
  if (white_) return white_.get();
  // Three texels a side, not a power of two, as most pictures are: a driver that compiles its
  // drawing per kind of texture then needs nothing new for it.
  constexpr int kSide = 3;
  white_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                 kSide, kSide));
  if (!white_) {
    logging::error("cannot make the texture boxes are filled with: {}", SDL_GetError());
    return nullptr;
  }
  const std::uint32_t texels[kSide * kSide] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu,
                                               0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu,
                                               0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
  SDL_UpdateTexture(white_.get(), nullptr, texels, kSide * sizeof(std::uint32_t));
  SDL_SetTextureBlendMode(white_.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(white_.get(), SDL_ScaleModeLinear);
  return white_.get();
}
