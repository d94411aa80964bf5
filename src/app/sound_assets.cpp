#include "app/sound_assets.h"

#include <cctype>
#include <filesystem>

#include "base/log.h"
#include "base/utf8_path.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/sound_source.h"
#include "shell/sound_base.h"
#include "shell/sound_keys.h"

std::string soundClipPath(std::string_view key) { return "Sound/" + std::string(key); }

std::string soundFileName(std::string_view key) {
  std::string name(key);
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name + ".ogg";
}

int addSoundClips(Clips& clips, const std::string& assetsDir) {
  if (assetsDir.empty()) {
    // findAssetsDir has reported the missing folder; one line here says what it costs.
    logging::error("No assets folder: the game has no sounds");
    return 0;
  }
  const std::filesystem::path folder = pathFromUtf8(assetsDir) / "sounds";
  int loaded = 0;
  for (std::string_view key : SoundKey::kAll) {
    // Clips::addFile writes the one error line naming a file it cannot read.
    const std::string file = utf8Path(folder / soundFileName(key));
    // The music is long: streamed as it plays rather than held decoded.
    const ClipId clip = key == SoundKey::BG ? clips.addMusicFile(soundClipPath(key), file)
                                            : clips.addFile(soundClipPath(key), file);
    if (clip != 0) ++loaded;
  }
  return loaded;
}

SoundBase* buildSoundPlayer(Scene& scene, const Clips& clips, Node* parent) {
  SoundBase* player = nullptr;
  // One build, so that the player is created with its fields filled in.
  const bool built = scene.batch([&] {
    Node& root = parent ? parent->addChild("Sound") : scene.createRoot("Sound");
    SoundSource& music = root.addChild("Music").add<SoundSource>();
    music.setVolume(kMusicVolume);
    SoundSource& effects = root.addChild("Effects").add<SoundSource>();
    effects.setVolume(kEffectsVolume);
    player = &root.add<SoundBase>();
    player->audioMusic = &music;
    player->audioSound = &effects;
    for (std::string_view key : SoundKey::kAll) {
      const std::string path = soundClipPath(key);
      // A key whose file was missing was reported when loading; asking would report it again.
      if (clips.has(path)) player->audios.push_back({std::string(key), clips.get(path)});
    }
  });
  return built ? player : nullptr;
}
