/*
 * Tests line wrapping twice: wrapText() alone, with a measure that makes widths plain letter
 * counts, and then a wrapping Label, whose text is read back from the frame the headless backend
 * drew. The first part compares whole results; the second uses the backend's own text measure, so
 * it checks what must hold for the lines rather than where they break.
 */
#include "engine/text_wrap.h"

#include <gmock/gmock.h>

#include <string>

#include "engine/builders.h"
#include "engine_fixture.h"

namespace {

// Every letter (code point, combining marks aside) one unit wide, a space one too.
float letters(std::string_view text) {
  float width = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    // A UTF-8 continuation byte (10xxxxxx) belongs to a letter already counted at its lead byte,
    // so "ỏ" is one unit, not three.
    if ((byte & 0xC0) == 0x80) continue;
    // Lead bytes 0xCC and 0xCD up to 0xAF cover the combining marks U+0300 to U+036F. Their second
    // byte is then skipped as a continuation byte, so a mark adds no width.
    if (byte == 0xCC ||
        (byte == 0xCD && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) <= 0xAF)) {
      continue;
    }
    width += 1;
  }
  return width;
}

struct WrapCase {
  const char* name;
  std::string text;
  float width;
  std::string lines;
};

class WrapTest : public ::testing::TestWithParam<WrapCase> {};

}  // namespace

TEST_P(WrapTest, BreaksBetweenWordsToFitTheWidth) {
  const WrapCase& c = GetParam();
  EXPECT_EQ(wrapText(c.text, c.width, letters), c.lines);
}

// In ASentence, "Bạn muốn trở" is 3 + 1 + 4 + 1 + 3 = 12 letters and just fits, so "về" opens the
// next line. In ALongWordBreaksBetweenLetters, "ij xy" would take 5 of the 4 units, so "xy" gets
// its own line. The names become part of the test names and must be unique, without spaces.
INSTANTIATE_TEST_SUITE_P(
    Texts, WrapTest,
    ::testing::Values(WrapCase{"FitsOnOneLine", "Bỏ qua", 10, "Bỏ qua"},
                      WrapCase{"ASentence", "Bạn muốn trở về màn hình home không?", 12,
                               "Bạn muốn trở\nvề màn hình\nhome không?"},
                      WrapCase{"ExactFit", "abc def", 7, "abc def"},
                      WrapCase{"KeepsItsOwnBreaks", "Chúc mừng\nBạn đã được cộng 3M coin.", 12,
                               "Chúc mừng\nBạn đã được\ncộng 3M\ncoin."},
                      WrapCase{"SpacesCollapseWhereLinesBreak", "một   hai  ba", 4, "một\nhai\nba"},
                      WrapCase{"ALongWordBreaksBetweenLetters", "abcdefghij xy", 4,
                               "abcd\nefgh\nij\nxy"},
                      // "ế" written as e + U+0302 + U+0301: the marks stay on their letter.
                      WrapCase{"ADecomposedLetterStaysWhole",
                               "ti\xCC\x81\xCC\x82"
                               "en",
                               2, "ti\xCC\x81\xCC\x82\nen"},
                      WrapCase{"EmptyText", "", 5, ""},
                      WrapCase{"AnEmptyLineIsKept", "a\n\nb", 5, "a\n\nb"}),
    [](const ::testing::TestParamInfo<WrapCase>& info) { return info.param.name; });

using LabelWrapTest = EngineTest;

TEST_F(LabelWrapTest, AWrappingLabelIsDrawnInLinesThatFitItsRectangle) {
  const std::string content = "Bạn đã được cộng 3M coin. Bạn muốn nhận xét ứng dụng không?";
  Label& text = addLabel(scene().canvas(), "Content", content, {.size = {300, 120}},
                         {.size = 24, .wrap = true});
  Label& plain = addLabel(scene().canvas(), "Plain", content, {.size = {300, 40}});
  backend.frames(1);
  const auto& drawn = std::get<DrawText>(backend.lastFrame().items[0]);
  EXPECT_EQ(std::get<DrawText>(backend.lastFrame().items[1]).text, content) << "no wrap asked";

  std::vector<std::string> words, lineWords;
  std::size_t at = 0;
  // After the last line `at` is size + 1, which ends the loop; `<=` still lets an empty last line
  // through.
  while (at <= drawn.text.size()) {
    std::size_t end = drawn.text.find('\n', at);
    if (end == std::string::npos) end = drawn.text.size();
    const std::string line = drawn.text.substr(at, end - at);
    EXPECT_LE(backend.measureText(line, 24, false), 300) << line;
    at = end + 1;
  }
  EXPECT_GE(std::count(drawn.text.begin(), drawn.text.end(), '\n'), 2);
  std::string rejoined = drawn.text;
  std::replace(rejoined.begin(), rejoined.end(), '\n', ' ');
  // Turning each break back into one space gives the original, so a break replaces exactly the
  // space it falls on.
  EXPECT_EQ(rejoined, content) << "every word, in order";

  // A new text or width is wrapped anew.
  text.text = "Thiếu Coin";
  plain.node().rect.size.x = 100;
  backend.frames(1);
  EXPECT_EQ(std::get<DrawText>(backend.lastFrame().items[0]).text, "Thiếu Coin");
}
