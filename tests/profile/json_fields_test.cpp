// The one reader every stored record goes through: what it refuses before parsing.
#include "profile/json_fields.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>

namespace {

std::string nested(int depth, const std::string& inside = "1") {
  return "{\"a\":" + std::string(static_cast<std::size_t>(depth - 1), '[') + inside +
         std::string(static_cast<std::size_t>(depth - 1), ']') + ",\"b\":2}";
}

TEST(JsonFields, ARecordTooDeepOrTooLongIsRefusedBeforeItIsParsed) {
  const struct {
    std::string text;
    const char* problem;  // empty: read
  } cases[] = {
      {nested(json_fields::kMaxDepth), ""},
      {nested(json_fields::kMaxDepth + 1), "nested deeper than the 64 levels"},
      {nested(150'000), "nested deeper than the 64 levels"},
      // Brackets inside texts, escaped quotes included, are no nesting.
      {R"({"a":")" + std::string(200, '[') + R"(\"{{{{","b":2})", ""},
      // An escaped backslash ends its text: the brackets after it count.
      {R"({"a":"\\",)" + std::string(100, '[') + std::string(100, ']') + "}", "nested deeper"},
      {"{\"a\":\"" + std::string(json_fields::kMaxBytes, 'x') + "\"}", "bytes long, more than"},
      {"{\"a\":\"" + std::string(json_fields::kMaxBytes - 8, 'x') + "\"}", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 80));
    std::string problem;
    const auto json = json_fields::object<nlohmann::json>(c.text, problem);
    if (*c.problem == '\0') {
      EXPECT_TRUE(json) << problem;
    } else {
      EXPECT_FALSE(json);
      EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    }
  }
}

}  // namespace
