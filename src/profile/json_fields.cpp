/*
 * Refuses a text by its length or nesting in one pass over its bytes, which needs no recursion
 * however deep the brackets go.
 */
#include "profile/json_fields.h"

#include <fmt/format.h>

namespace json_fields {

std::optional<std::string> shapeProblem(std::string_view text) {
  if (text.size() > kMaxBytes) {
    return fmt::format("{} bytes long, more than the {} a record may take", text.size(),
                       kMaxBytes);
  }
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        ++i;  // the escaped character cannot end the string
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '{' || c == '[') {
      // With a limit of 64, the 64th open bracket passes and the 65th ends the scan.
      if (++depth > kMaxDepth) {
        return fmt::format("nested deeper than the {} levels a record may take", kMaxDepth);
      }
    } else if (c == '}' || c == ']') {
      --depth;
    }
  }
  return std::nullopt;
}

}  // namespace json_fields
