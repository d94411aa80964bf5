// Loading the committed sounds and building the scene's sound player, on the headless backend.
#include "app/sound_assets.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/log.h"
#include "engine/engine.h"
#include "engine/headless/headless_backend.h"
#include "shell/sound_base.h"
#include "shell/sound_keys.h"
#include "shell/sound_manager.h"

namespace {

namespace fs = std::filesystem;

// Tests load clips into the engine, build the player from them and look at the backend's voices to
// learn what is playing.
class SoundLoaderTest : public ::testing::Test {
 protected:
  // The manager has to exist before a test builds its player, since the tests play their sounds
  // through SoundManager::Instance().
  void SetUp() override { engine.scene().createRoot("SoundManager").add<SoundManager>(); }

  // Keeps the order of the player's list, so a comparison checks the order as well as the content.
  static std::vector<std::string> keysOf(const SoundBase& player) {
    std::vector<std::string> keys;
    for (const SoundBase::AudioModel& model : player.audios) keys.push_back(model.key);
    return keys;
  }
  // Finds the voices that play this key's clip. A key without a clip gets 0, which matches no
  // voice, so the result is empty. The tests call it anew after each sound instead of keeping the
  // pointers.
  std::vector<const HeadlessBackend::Voice*> voicesOf(std::string_view key) {
    std::vector<const HeadlessBackend::Voice*> found;
    const ClipId clip =
        engine.clips().has(soundClipPath(key)) ? engine.clips().get(soundClipPath(key)) : 0;
    for (const auto& voice : backend.voices()) {
      if (clip != 0 && voice.clip == clip) found.push_back(&voice);
    }
    return found;
  }

  HeadlessBackend backend;
  Engine engine{backend};
};

TEST_F(SoundLoaderTest, EveryKeyLoadsFromTheAssetsFolderAndThePlayerHasThemInKeyOrder) {
  logging::Capture log;
  EXPECT_EQ(addSoundClips(engine.clips(), TL_TEST_ASSETS_DIR), 9);
  for (std::string_view key : SoundKey::kAll) {
    // Follows each key through its clip path and clip id back to the file, so two swapped sounds
    // fail even though the total is right.
    EXPECT_EQ(fs::path(backend.clipFile(engine.clips().get(soundClipPath(key)))).filename(),
              soundFileName(key));
  }
  SoundBase* player = buildSoundPlayer(engine.scene(), engine.clips());
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(keysOf(*player),
            (std::vector<std::string>{"CLICK", "DEAL", "TURN", "SELLECT", "PLAY", "BO_QUA",
                                      "CHAY_DI_DAU", "CHAY_DANG_TROI", "BG"}));
  // front() is evaluated only if the check fails, and then there is at least one line.
  EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;

  // Built and registered: the music is on, under the effects.
  ASSERT_EQ(voicesOf(SoundKey::BG).size(), 1u);
  EXPECT_TRUE(voicesOf(SoundKey::BG)[0]->loop);
  EXPECT_EQ(voicesOf(SoundKey::BG)[0]->volume, kMusicVolume);
  // The effect starts while the music is playing, and each voice is then found by its own clip.
  SoundManager::Instance()->OnPlaySound(SoundKey::CHAY_DANG_TROI);
  ASSERT_EQ(voicesOf(SoundKey::CHAY_DANG_TROI).size(), 1u);
  EXPECT_EQ(voicesOf(SoundKey::CHAY_DANG_TROI)[0]->volume, kEffectsVolume);
  EXPECT_LT(kMusicVolume, kEffectsVolume);
}

TEST_F(SoundLoaderTest, AMissingFileIsOneErrorNamingItAndItsKeyHasNoClip) {
  // The process id in the name keeps test processes that run at the same time out of each other's
  // folder.
  const fs::path assets =
      fs::temp_directory_path() / ("tl-sound-assets-" + std::to_string(::getpid()));
  fs::create_directories(assets / "sounds");
  for (std::string_view key : SoundKey::kAll) {
    // Only this file is left out, so 8 of the 9 sounds load.
    if (key == SoundKey::TURN) continue;
    fs::copy_file(fs::path(TL_TEST_ASSETS_DIR) / "sounds" / soundFileName(key),
                  assets / "sounds" / soundFileName(key), fs::copy_options::overwrite_existing);
  }
  logging::Capture log;
  EXPECT_EQ(addSoundClips(engine.clips(), assets.string()), 8);
  SoundBase* player = buildSoundPlayer(engine.scene(), engine.clips());
  // Removed before the checks, so a failed ASSERT further down does not leave the folder behind.
  fs::remove_all(assets);

  int errors = 0;
  // Each comparison adds 0 or 1, so the sum is the number of error lines.
  for (const logging::Line& line : log.lines()) errors += line.level == logging::Level::Error;
  EXPECT_EQ(errors, 1);
  EXPECT_TRUE(log.contains("turn.ogg"));
  ASSERT_NE(player, nullptr);
  // The key has no entry at all, rather than an entry with an empty clip.
  EXPECT_EQ(player->getAudioModelByKey(SoundKey::TURN), nullptr);
  EXPECT_EQ(player->audios.size(), 8u);

  // Drops the loading error, so the last check sees only what playing the missing sound logs:
  // nothing, and no new voice either.
  log.clear();
  const std::size_t before = backend.voices().size();
  SoundManager::Instance()->OnPlaySound(SoundKey::TURN);
  EXPECT_EQ(backend.voices().size(), before);
  EXPECT_TRUE(log.lines().empty());
}

TEST_F(SoundLoaderTest, WithNoAssetsFolderTheGameRunsWithoutSoundsAfterOneError) {
  logging::Capture log;
  // An empty folder name is reported once for the whole set, not once for each of the nine keys,
  // and a player is still built, with an empty list.
  EXPECT_EQ(addSoundClips(engine.clips(), ""), 0);
  SoundBase* player = buildSoundPlayer(engine.scene(), engine.clips());
  ASSERT_NE(player, nullptr);
  EXPECT_TRUE(player->audios.empty());
  SoundManager::Instance()->OnPlaySound(SoundKey::CLICK);
  EXPECT_TRUE(backend.voices().empty());
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].level, logging::Level::Error);
}

}  // namespace
