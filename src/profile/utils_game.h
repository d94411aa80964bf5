#pragma once

#include <cstdint>
#include <string>

namespace UtilsGame {

// A balance in its short form: at most one digit after the point and a suffix for the
// thousands removed, K, M or B ("5M", "2.5M", "1.5K", "-1.2M"). Digits past the one kept are
// dropped, never rounded, so 999,999 shows "999.9K". A trillion and more keeps "B" with more
// digits before the point. The separator is always "." whatever the locale.
std::string FormatMoney(std::int64_t num);

}  // namespace UtilsGame
