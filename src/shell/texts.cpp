/*
 * Finds texts by key and language, and changes the language spoken. The tables are turned into
 * arrays indexed by key on the first lookup, so later lookups don't search the entries. The
 * current language and its listeners live in the scene's SpokenLanguage, not here; reading falls
 * back to the first of kLanguages when there is none. A change is stored first and then announced,
 * which lets listeners read their texts again through get. Gaps in a table are logged and do not
 * stop the game.
 */
#include "shell/texts.h"

#include <vector>

#include "base/log.h"
#include "engine/listener_list.h"
#include "shell/spoken_language.h"
#include "shell/texts_table.h"

namespace {

// A language's texts indexed by key, built once from its table.
struct Indexed {
  // The slots start as empty views, and one still empty after indexing marks a key its table
  // lacks. The views point into the table's own characters, so those must outlive the index.
  std::array<std::string_view, kTextKeyCount> byKey{};
};

std::size_t indexOf(TextKey key) { return static_cast<std::size_t>(key); }

Indexed index(Language language) {
  Indexed indexed;
  for (const TextEntry& entry : texts::table(language)) {
    // The range check comes first because it guards the array access after it. The first non-empty
    // text of a key wins: a later duplicate is ignored, while an entry with an empty text leaves
    // the slot open for a later one.
    if (indexOf(entry.key) < kTextKeyCount && indexed.byKey[indexOf(entry.key)].empty()) {
      indexed.byKey[indexOf(entry.key)] = entry.text;
    }
  }
  return indexed;
}

const Indexed& indexed(Language language) {
  // Built for all languages on the first call and kept until the program ends. The language makes
  // this initialisation run once even if several threads arrive together.
  static const std::array<Indexed, kLanguages.size()> all = [] {
    std::array<Indexed, kLanguages.size()> made;
    for (std::size_t i = 0; i < kLanguages.size(); ++i) made[i] = index(kLanguages[i]);
    return made;
  }();
  // Slot i was built from kLanguages[i], so the position found here is also the position in all.
  // Searching, instead of using the enum's value as an index, leaves kLanguages free to list
  // languages in another order than the enum.
  for (std::size_t i = 0; i < kLanguages.size(); ++i) {
    if (kLanguages[i] == language) return all[i];
  }
  // A value that is not in kLanguages reads the first language's texts.
  return all[0];
}

}  // namespace

std::string_view languageName(Language language) {
  // With no default case, compilers that check switches over enums can warn when a new language
  // has no name here.
  switch (language) {
    case Language::Vietnamese:
      return "Tiếng Việt";
    case Language::English:
      return "English";
  }
  return "?";
}

std::string_view languageCode(Language language) {
  switch (language) {
    case Language::Vietnamese:
      return "vi";
    case Language::English:
      return "en";
  }
  // A value outside the enum gets the code of the language that indexed falls back to as well.
  return "vi";
}

std::optional<Language> languageOfCode(std::string_view code) {
  // Compares with the output of languageCode, so the two directions cannot disagree. The match is
  // exact: "en" gives English, while "EN" or an empty code gives none.
  for (Language language : kLanguages) {
    if (languageCode(language) == code) return language;
  }
  return std::nullopt;
}

namespace texts {

std::span<const TextEntry> table(Language language) {
  switch (language) {
    case Language::Vietnamese:
      return vietnameseTexts();
    case Language::English:
      return englishTexts();
  }
  // A language without a table gives an empty span, which index turns into an index with no texts
  // at all.
  return {};
}

std::string_view get(TextKey key) { return get(key, current()); }

std::string_view get(TextKey key, Language language) {
  const std::size_t at = indexOf(key);
  // A key outside the enum's range is treated like a missing one, without reading past the array.
  const std::string_view text = at < kTextKeyCount ? indexed(language).byKey[at] : "";
  // The error is logged at each lookup of such a key, and the caller gets an empty view to show.
  if (text.empty()) {
    logging::error("No text for key {} in {}", at, languageName(language));
  }
  return text;
}

void reportFormatError(TextKey key, std::string_view what) {
  // The key is logged as its position in TextKey, counted from 0: Ok is 0, Yes is 1. The current
  // language is the right one to name because format reads its text in that language.
  logging::error("The text of key {} in {} does not fit its arguments: {}", indexOf(key),
                 languageName(current()), what);
}

std::string localizedPath(std::string_view path, Language language) {
  // The first language's picture has no suffix, so changing which language comes first in
  // kLanguages also changes which files are looked for.
  if (language == kLanguages[0]) return std::string(path);
  return std::string(path) + "." + std::string(languageCode(language));
}

Language current() {
  // Find is used here and Instance in setLanguage: reading without a SpokenLanguage is a normal
  // case with a default, while changing the language without one is a mistake to report.
  const SpokenLanguage* spoken = SpokenLanguage::Find();
  return spoken ? spoken->language : kLanguages[0];
}

void setLanguage(Language language) {
  SpokenLanguage* spoken = SpokenLanguage::Instance();
  if (spoken == nullptr) return;  // the lookup has said why
  // Must come before notify: listeners such as FollowsLanguage read their texts through current(),
  // and would write the old language again if it were stored afterwards.
  spoken->language = language;
  logging::info("language: {}", languageName(language));
  spoken->listeners.notify(language);
}

bool addListener(Callback<Language> listener) {
  SpokenLanguage* spoken = SpokenLanguage::Find();
  // False means the listener was not added, either because no SpokenLanguage exists or because the
  // list did not take it.
  return spoken && spoken->listeners.add(std::move(listener));
}

bool removeListener(const Callback<Language>& listener) {
  // With no SpokenLanguage there is no list to leave, so a binding that is deactivated after it
  // has gone simply gets false.
  SpokenLanguage* spoken = SpokenLanguage::Find();
  return spoken && spoken->listeners.remove(listener);
}

}  // namespace texts

void SpokenLanguage::onCreated() {
  MonoSingleton<SpokenLanguage>::onCreated();
  // Only the object that Find returns has its node kept, so a second SpokenLanguage in a scene
  // does not outlive that scene through this call. The base's onCreated has to run before the
  // question is asked.
  if (Find() == this) scene().keepAcrossScenes(node());
}
