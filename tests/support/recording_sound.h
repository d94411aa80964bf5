#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene.h"
#include "engine/sound_source.h"
#include "shell/sound_base.h"
#include "shell/sound_manager.h"

// A sound player that keeps the key of every effect it is asked for, in order.
class RecordingSound : public SoundBase {
 public:
  std::vector<std::string> played;

  void PlayOnShot(std::string_view key) override { played.emplace_back(key); }
  int count(std::string_view key) const {
    return static_cast<int>(std::count(played.begin(), played.end(), key));
  }

  // The manager and this player, as the program places them: kept across scene loads.
  static RecordingSound& place(Scene& scene) {
    RecordingSound* made = nullptr;
    scene.batch([&] {
      Node& manager = scene.createRoot("SoundManager");
      scene.keepAcrossScenes(manager);
      manager.add<SoundManager>();
      Node& root = scene.createRoot("Sound");
      scene.keepAcrossScenes(root);
      made = &root.add<RecordingSound>();
      made->audioMusic = &root.addChild("Music").add<SoundSource>();
      made->audioSound = &root.addChild("Effects").add<SoundSource>();
    });
    return *made;
  }
};
