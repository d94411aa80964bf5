#pragma once

#include <span>

#include "shell/texts.h"

// The table of each language, one file each (texts_vi.cpp, texts_en.cpp).
std::span<const TextEntry> vietnameseTexts();
std::span<const TextEntry> englishTexts();
