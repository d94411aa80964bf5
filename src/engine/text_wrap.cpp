/*
 * Splits text at its newlines, fills lines greedily word by word within each paragraph, and joins
 * the lines again. Widths come only from the caller's measure, which gets whole candidate lines or
 * starts of words. Cuts inside a word fall between whole UTF-8 letters.
 */
#include "engine/text_wrap.h"

#include <algorithm>
#include <vector>

namespace {

std::size_t codePointLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;  // a stray continuation byte: taken alone
}

// U+0300..U+036F, the combining diacritical marks, are C<CC>-<CD> 80..BF in UTF-8.
bool startsWithCombiningMark(std::string_view text) {
  if (text.size() < 2) return false;
  const auto a = static_cast<unsigned char>(text[0]), b = static_cast<unsigned char>(text[1]);
  return (a == 0xCC && b >= 0x80) || (a == 0xCD && b <= 0xAF);
}

// The longest start of `word` (whole letters, at least one) that fits in `width`.
std::size_t fittingPrefix(std::string_view word, float width,
                          const std::function<float(std::string_view)>& measure) {
  // Grows letter by letter and stops at the first start that is too wide. The first letter is
  // taken unmeasured, so a non-empty word gives at least one byte and the caller's loop moves on.
  std::size_t fits = 0;
  std::size_t at = 0;
  while (at < word.size()) {
    std::size_t next = at + codePointLength(static_cast<unsigned char>(word[at]));
    while (next < word.size() && startsWithCombiningMark(word.substr(next))) {
      next += codePointLength(static_cast<unsigned char>(word[next]));
    }
    // A sequence cut short at the end of the word would step past it.
    next = std::min(next, word.size());
    if (fits > 0 && measure(word.substr(0, next)) > width) break;
    fits = next;
    at = next;
  }
  return fits;
}

// Appends the paragraph's lines (one, empty, for an empty paragraph).
void wrapParagraph(std::string_view paragraph, float width,
                   const std::function<float(std::string_view)>& measure,
                   std::vector<std::string>& lines) {
  std::string line;
  std::size_t at = 0;
  // At equality one more, empty word is read, so an empty paragraph still reaches the final push
  // and gives its one line.
  while (at <= paragraph.size()) {
    const std::size_t space = paragraph.find(' ', at);
    const std::size_t end = space == std::string_view::npos ? paragraph.size() : space;
    std::string_view word = paragraph.substr(at, end - at);
    at = end + 1;
    if (word.empty()) continue;  // runs of spaces collapse
    if (!line.empty()) {
      std::string candidate = line + ' ';
      candidate += word;
      if (measure(candidate) <= width) {
        line = std::move(candidate);
        continue;
      }
      lines.push_back(std::move(line));
      line.clear();
    }
    // The tail of a broken word stays open for the next one. With width 5 and one unit per letter,
    // "ab cdefghi j" gives "ab", "cdefg" and "hi j".
    while (measure(word) > width) {
      const std::size_t cut = fittingPrefix(word, width, measure);
      // A single letter wider than the line stays whole and overflows.
      if (cut >= word.size()) break;
      lines.emplace_back(word.substr(0, cut));
      word = word.substr(cut);
    }
    line = std::string(word);
  }
  lines.push_back(std::move(line));
}

}  // namespace

std::string wrapText(std::string_view text, float width,
                     const std::function<float(std::string_view)>& measure) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (true) {
    const std::size_t newline = text.find('\n', at);
    wrapParagraph(
        text.substr(at, newline == std::string_view::npos ? std::string_view::npos : newline - at),
        width, measure, lines);
    if (newline == std::string_view::npos) break;
    // After a newline that ends the text, this is the text's size: one more empty paragraph
    // follows, which keeps that newline.
    at = newline + 1;
  }
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) out += '\n';
    out += lines[i];
  }
  return out;
}
