#pragma once

#include <functional>
#include <string>
#include <string_view>

// Breaks UTF-8 text into lines no wider than `width`, as `measure` says one line is wide:
// between words (at spaces), keeping the words in order and every '\n' already in the text.
// A word wider than the whole width is broken between letters (never before a combining mark,
// so a decomposed Vietnamese letter stays whole). Lines are joined with '\n'.
std::string wrapText(std::string_view text, float width,
                     const std::function<float(std::string_view)>& measure);
