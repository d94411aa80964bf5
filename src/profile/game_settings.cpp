/*
 * Writes the player's settings as one JSON text and reads them back field by field. Tables pair
 * each enum value with its stored text and serve both directions, so a written choice can be read
 * again. Reading starts from settings that already hold their defaults; a FieldReader then
 * overwrites those with a usable value in the record and notes the others in the reading's list. A
 * text that is no JSON object ends the reading early, with the defaults untouched.
 */
#include "profile/game_settings.h"

#include <fmt/format.h>

#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "profile/json_fields.h"

using Json = nlohmann::ordered_json;

namespace {

// A choice as it is written in the record.
template <class Enum>
struct Code {
  Enum value;
  const char* text;
};

// The default comes first, because codeOf falls back to the first entry. A value added to the enum
// needs an entry here too, or it would be stored as "normal".
constexpr Code<Difficulty> kDifficulties[] = {{Difficulty::Normal, "normal"},
                                              {Difficulty::Hard, "hard"}};
constexpr Code<HandOrder> kHandOrders[] = {{HandOrder::ByRank, "rank"},
                                           {HandOrder::ByCombination, "combinations"}};
constexpr Code<AnimationSpeed> kSpeeds[] = {{AnimationSpeed::Normal, "normal"},
                                            {AnimationSpeed::Fast, "fast"}};

template <class Enum, std::size_t N>
const char* codeOf(const Code<Enum> (&codes)[N], Enum value) {
  for (const Code<Enum>& code : codes) {
    if (code.value == value) return code.text;
  }
  return codes[0].text;
}

// Reads one field into `target`, or leaves its default there and says why.
class FieldReader {
 public:
  FieldReader(const Json& object, std::vector<std::string>& defaulted)
      : object_(object), defaulted_(defaulted) {}

  void flag(const char* name, bool& target) {
    const Json* value = find(name);
    if (value == nullptr) return;
    if (value->is_boolean()) {
      target = value->get<bool>();
    } else {
      wrong(name, "true or false", *value);
    }
  }

  void index(const char* name, int& target) {
    const Json* value = find(name);
    if (value == nullptr) return;
    // Asks for the range of int, so the cast below loses nothing: 2147483647 is kept, while -1,
    // 1.5 and 2147483648 leave the default.
    if (const auto read = json_fields::integer(object_, name, 0, std::numeric_limits<int>::max())) {
      target = static_cast<int>(*read);
    } else {
      wrong(name, "a whole number from 0", *value);
    }
  }

  template <class Enum, std::size_t N>
  void choice(const char* name, const Code<Enum> (&codes)[N], Enum& target) {
    const Json* value = find(name);
    if (value == nullptr) return;
    if (value->is_string()) {
      for (const Code<Enum>& code : codes) {
        // The match is exact, case included: "Hard" is not "hard" and leaves the default.
        if (value->get<std::string>() == code.text) {
          target = code.value;
          return;
        }
      }
    }
    // Reached by a value of another type and by an unknown text alike. The list comes out as
    // "normal" or "hard"; it is empty only before the first code, which therefore gets no " or "
    // in front.
    std::string allowed;
    for (const Code<Enum>& code : codes) {
      allowed += fmt::format("{}\"{}\"", allowed.empty() ? "" : " or ", code.text);
    }
    wrong(name, allowed, *value);
  }

  // Works as choice does, with languageCode in place of a table; toJson writes with the same
  // function.
  void language(const char* name, Language& target) {
    const Json* value = find(name);
    if (value == nullptr) return;
    if (value->is_string()) {
      for (Language known : kLanguages) {
        if (value->get<std::string>() == languageCode(known)) {
          target = known;
          return;
        }
      }
    }
    std::string allowed;
    for (Language known : kLanguages) {
      allowed += fmt::format("{}\"{}\"", allowed.empty() ? "" : " or ", languageCode(known));
    }
    wrong(name, "a language the game speaks (" + allowed + ")", *value);
  }

 private:
  // Null means the missing field is already noted, so callers return at once and a field gets one
  // line at most.
  const Json* find(const char* name) {
    const auto found = object_.find(name);
    if (found != object_.end()) return &*found;
    defaulted_.push_back(fmt::format("\"{}\" is missing", name));
    return nullptr;
  }
  void wrong(const char* name, const std::string& expected, const Json& value) {
    // A record with "sound":1 gives the line: "sound" is 1, not true or false.
    defaulted_.push_back(fmt::format("\"{}\" is {}, not {}", name, value.dump(), expected));
  }

  const Json& object_;
  std::vector<std::string>& defaulted_;
};

}  // namespace

std::string toJson(const GameSettings& settings) {
  // nlohmann's ordered JSON keeps the fields in the order written here.
  const Json json = {{"sound", settings.sound},
                     {"music", settings.music},
                     {"background", settings.background},
                     {"difficulty", codeOf(kDifficulties, settings.difficulty)},
                     {"language", std::string(languageCode(settings.language))},
                     {"handOrder", codeOf(kHandOrders, settings.handOrder)},
                     {"animationSpeed", codeOf(kSpeeds, settings.animationSpeed)},
                     {"fourColourDeck", settings.fourColourDeck}};
  return json.dump();
}

SettingsReading readGameSettings(std::string_view text) {
  SettingsReading reading;
  const std::optional<Json> json = json_fields::object<Json>(text, reading.problem);
  if (!json) return reading;
  // Set before any field is looked at: an empty object {} is readable too, with eight lines in
  // defaulted.
  reading.readable = true;
  GameSettings& settings = reading.settings;
  FieldReader field(*json, reading.defaulted);
  field.flag("sound", settings.sound);
  field.flag("music", settings.music);
  field.index("background", settings.background);
  field.choice("difficulty", kDifficulties, settings.difficulty);
  field.language("language", settings.language);
  field.choice("handOrder", kHandOrders, settings.handOrder);
  field.choice("animationSpeed", kSpeeds, settings.animationSpeed);
  field.flag("fourColourDeck", settings.fourColourDeck);
  return reading;
}
