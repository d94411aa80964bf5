#include "profile/utils_game.h"

#include <algorithm>
#include <charconv>
#include <cstddef>

namespace UtilsGame {

std::string FormatMoney(std::int64_t num) {
  // The magnitude as unsigned, so that the lowest amount has one too.
  const std::uint64_t magnitude = num < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(num)
                                          : static_cast<std::uint64_t>(num);
  char buffer[24];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, magnitude).ptr;
  const std::string digits(buffer, end);
  const std::string sign = num < 0 ? "-" : "";

  static constexpr const char* kSuffixes[] = {"", "K", "M", "B"};
  const std::size_t groups = std::min<std::size_t>(3, (digits.size() - 1) / 3);
  if (groups == 0) return sign + digits;

  // Built from the kept digits as text: a float would round once the whole part has more than
  // six digits.
  const std::size_t whole = digits.size() - 3 * groups;
  std::string result = sign + digits.substr(0, whole);
  if (digits[whole] != '0') result += std::string(".") + digits[whole];
  return result + kSuffixes[groups];
}

}  // namespace UtilsGame
