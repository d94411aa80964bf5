#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "rules/tl_utils.h"

// "3♠ 10♦ 2♥" -> card ids, through the game's own parser; keeps test tables readable.
inline std::vector<int> hand(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return TLUtils::createCardArrayFromString(words);
}

using CardList = std::vector<int>;
using CandidateList = std::vector<std::vector<int>>;
