#pragma once

#include <string_view>

#include "engine/listener_list.h"
#include "shell/mono_singleton.h"
#include "shell/texts.h"

// The language a run speaks and who follows it: state of one object of the scene, kept across
// scene loads, which the program makes before any screen is built. `texts::current` and
// `texts::setLanguage` read and change it; with none in the scene the texts are Vietnamese and a
// change of language is a wiring mistake (an error line). It ends with its engine, so nothing
// of one run (or one test) is left for the next.
//
//   engine.scene().createRoot("Language").add<SpokenLanguage>();
class SpokenLanguage : public MonoSingleton<SpokenLanguage> {
 public:
  static constexpr std::string_view typeName() { return "SpokenLanguage"; }

  Language language = kLanguages[0];
  ListenerList<Language> listeners;

 protected:
  void onCreated() override;
};
