#pragma once

#include <string_view>

// Whether a text holds a letter only Vietnamese writes here: anything of the Latin ranges beyond
// ASCII (ă, ơ, ư, đ and every precomposed tone mark) and the combining marks. Suits, bullets,
// arrows and the middle dot are other blocks.
inline bool hasVietnameseLetter(std::string_view utf8) {
  auto isVietnamese = [](char32_t c) {
    return (c >= 0x00C0 && c <= 0x024F) || (c >= 0x0300 && c <= 0x036F) ||
           (c >= 0x1E00 && c <= 0x1EFF);
  };
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t c = length == 1 ? lead : lead & (0x3F >> (length - 1));
    for (int k = 1; k < length && i + k < utf8.size(); ++k) {
      c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    }
    if (isVietnamese(c)) return true;
    i += static_cast<std::size_t>(length);
  }
  return false;
}
