#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Strict reading of the profile's stored records: a field counts only with its own type and in
// its range, so a damaged record is noticed instead of read as something else.
namespace json_fields {

// The stored text as a JSON object; empty, with `problem` set, when it is not JSON or not an
// object.
template <class BasicJson>
std::optional<BasicJson> object(std::string_view text, std::string& problem) {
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
