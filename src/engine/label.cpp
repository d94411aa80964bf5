/*
 * Wraps a label's text to a given width and keeps the latest result, keyed by text, width, size
 * and boldness.
 */
#include "engine/label.h"

#include "engine/backend.h"
#include "engine/text_wrap.h"

const std::string& Label::shownText(float width, Backend& backend) const {
  // The negated test also sends a NaN width here.
  if (!wrap || !(width > 0)) return text;  // no room to wrap into: one line per '\n'
  Wrapped& last = wrapped_;
  if (last.width == width && last.size == size && last.bold == bold && last.from == text) {
    return last.lines;
  }
  last.from = text;
  last.width = width;
  last.size = size;
  last.bold = bold;
  last.lines = wrapText(
      text, width, [&](std::string_view line) { return backend.measureText(line, size, bold); });
  return last.lines;
}
