#include "profile/utils_game.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <locale>
#include <string>

namespace {

struct MoneyCase {
  std::int64_t num;
  const char* shown;
};

}  // namespace

TEST(FormatMoney, ShortFormsKeepOneDigitAfterThePointAndDropTheRest) {
  const MoneyCase cases[] = {
      // The worked examples of the short form.
      {0, "0"},
      {999, "999"},
      {1000, "1K"},
      {1050, "1K"},
      {1500, "1.5K"},
      {1999, "1.9K"},
      {12345, "12.3K"},
      {999999, "999.9K"},
      {1234567, "1.2M"},
      {2500000, "2.5M"},
      {5000000, "5M"},
      {1234567890, "1.2B"},
      {12345678901234, "12345.6B"},
      {-1234567, "-1.2M"},
      {-999, "-999"},
      // Truncation never rounds up to the next unit or digit.
      {1000000, "1M"},
      {19990000, "19.9M"},
      {999999999, "999.9M"},
      {10000, "10K"},
      {100000000, "100M"},
      // Past a trillion "B" keeps growing; the digits stay exact where a float would round.
      {999999999999999, "999999.9B"},
      {1234567890123456, "1234567.8B"},
      {std::numeric_limits<std::int64_t>::max(), "9223372036.8B"},
      {std::numeric_limits<std::int64_t>::min(), "-9223372036.8B"},
  };
  for (const auto& c : cases) EXPECT_EQ(UtilsGame::FormatMoney(c.num), c.shown) << c.num;
}

TEST(FormatMoney, TheSeparatorIsAPointWhateverTheGlobalLocaleSays) {
  // A decimal comma and grouped thousands, as many locales write numbers.
  struct CommaPoint : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
  };
  const std::locale previous =
      std::locale::global(std::locale(std::locale::classic(), new CommaPoint));
  EXPECT_EQ(UtilsGame::FormatMoney(2500000), "2.5M");
  EXPECT_EQ(UtilsGame::FormatMoney(1234567890), "1.2B");
  EXPECT_EQ(UtilsGame::FormatMoney(999), "999");
  std::locale::global(previous);
}
