#pragma once

#include <cstdint>

// The kinds of message box: one button, or a question with two.
enum class MESSAGETYPE : std::int32_t {
  OK = 0,      // btnOk
  YES_NO = 1,  // btnLeft dismisses, btnRight confirms
};
