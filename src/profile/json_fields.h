#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Strict reading of the profile's stored records: a field counts only with its own type and in
// its range, so a damaged record is noticed instead of read as something else.
namespace json_fields {

// Every record is a few levels deep and a few kilobytes long (a saved match, the largest, about
// 8 KB). A text far past either is damaged or planted, and is refused before the parser sees
// it: a deep enough nesting would overflow the stack while it is parsed or destroyed.
inline constexpr int kMaxDepth = 64;
inline constexpr std::size_t kMaxBytes = 1 << 20;

// Why the text is refused before parsing (too long, nested too deep), or empty when it may be
// parsed. Brackets inside strings do not count.
std::optional<std::string> shapeProblem(std::string_view text);

// The stored text as a JSON object; empty, with `problem` set, when it is too long or too deep,
// not JSON or not an object.
template <class BasicJson>
std::optional<BasicJson> object(std::string_view text, std::string& problem) {
  if (std::optional<std::string> refused = shapeProblem(text)) {
    problem = *refused;
    return std::nullopt;
  }
  BasicJson json = BasicJson::parse(text, nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded()) {
    problem = "not JSON";
    return std::nullopt;
  }
  if (!json.is_object()) {
    problem = "not a JSON object";
    return std::nullopt;
  }
  return json;
}

// The field as an integer in [low, high]; empty when it is missing, not an integer (a fraction,
// a text, ...) or out of that range.
template <class BasicJson>
std::optional<std::int64_t> integer(const BasicJson& object, const char* name, std::int64_t low,
                                    std::int64_t high) {
  const auto found = object.find(name);
  if (found == object.end()) return std::nullopt;
  if (found->is_number_unsigned()) {
    const auto value = found->template get<std::uint64_t>();
    if (high < 0 || value > static_cast<std::uint64_t>(high)) return std::nullopt;
    return static_cast<std::int64_t>(value);
  }
  if (!found->is_number_integer()) return std::nullopt;
  const auto value = found->template get<std::int64_t>();
  if (value < low || value > high) return std::nullopt;
  return value;
}

}  // namespace json_fields
