/*
 * Plays sounds through a SoundSource and reads the resulting voices back from the headless
 * backend, whose clock moves when a test calls advance(). The fixture registers two clips and
 * states their lengths, so an unlooped voice ends once simulated time passes the length of its
 * clip. voices() also lists ended voices, while playing() counts those still sounding.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/sound_source.h"
#include "engine_fixture.h"

class SoundTest : public EngineTest {
 protected:
  void SetUp() override {
    // Each test runs in its own process, often at the same addresses: name the folder by process.
    dir_ = std::filesystem::temp_directory_path() / ("tl-sound-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    // Music of 20 s outlasts the 5 s played before a restart but not the 25 s of the loop test;
    // the 0.1 s click is over within one advance(0.2).
    music = clip("bg.ogg", 20);
    click = clip("click.ogg", 0.1);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  ClipId clip(const std::string& name, double seconds) {
    const std::string file = (dir_ / name).string();
    std::ofstream(file) << "ogg";
    // The file holds just the text "ogg", so its length is given here, under the same path that
    // addFile() gets.
    backend.setClipDuration(file, seconds);
    return engine.clips().addFile(name, file);
  }

  std::size_t playing() { return backend.playingVoices().size(); }

  ClipId music = 0;
  ClipId click = 0;
  SoundSource& source = scene().createRoot("audio").add<SoundSource>();

 private:
  std::filesystem::path dir_;
};

TEST_F(SoundTest, OneShotsOverlapAndEachEndsWithItsClip) {
  source.playOneShot(click);
  source.playOneShot(click);
  EXPECT_EQ(playing(), 2u);
  backend.advance(0.2);
  EXPECT_EQ(playing(), 0u);
  EXPECT_EQ(backend.voices().size(), 2u);
}

TEST_F(SoundTest, PlayRestartsTheMainVoiceFromTheStart) {
  source.clip = music;
  source.play();
  backend.advance(5);
  source.play();
  // A replay starts a second voice and stops the first, instead of rewinding it.
  ASSERT_EQ(backend.voices().size(), 2u);
  EXPECT_TRUE(backend.voices()[0].stopped);
  EXPECT_EQ(playing(), 1u);
  EXPECT_TRUE(source.isPlaying());
}

TEST_F(SoundTest, LoopingAskedForAfterPlayKeepsTheMusicGoing) {
  source.clip = music;
  source.play();
  source.setLoop(true);
  backend.advance(25);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_TRUE(backend.playingVoices().front()->loop);
}

TEST_F(SoundTest, MutingSilencesEveryVoiceWithoutStoppingIt) {
  source.clip = music;
  source.setVolume(0.8f);
  source.play();
  source.playOneShot(click);
  source.setMute(true);
  for (const auto* voice : backend.playingVoices()) EXPECT_EQ(voice->volume, 0);
  source.playOneShot(click);
  EXPECT_EQ(backend.voices().back().volume, 0) << "started on a muted source";
  // The music plus two clicks: no time has passed, so none has ended.
  EXPECT_EQ(playing(), 3u);
  source.setMute(false);
  EXPECT_EQ(backend.voices()[0].volume, 0.8f);
}

TEST_F(SoundTest, ADeactivatedSourceStopsItsVoices) {
  source.clip = music;
  source.play();
  source.playOneShot(click);
  source.node().setActive(false);
  EXPECT_EQ(playing(), 0u);
}

TEST_F(SoundTest, ALongRunKeepsThePlayingVoicesAndOnlyTheLatestEndedOnes) {
  source.clip = music;
  source.setLoop(true);
  source.play();  // the music, started first and never ending
  const std::size_t oneShots = 5 * HeadlessBackend::kKeptEndedVoices;
  for (std::size_t i = 0; i < oneShots; ++i) {
    source.playOneShot(click);
    backend.advance(0.2);  // each one-shot ends before the next starts
  }
  source.playOneShot(click);  // one more, still playing
  const std::vector<HeadlessBackend::Voice>& voices = backend.voices();
  // The 2 are the voices still playing, the music and the last click; ended ones may pile up to
  // twice the kept count.
  EXPECT_LE(voices.size(), 2 * HeadlessBackend::kKeptEndedVoices + 2);
  EXPECT_GE(voices.size(), HeadlessBackend::kKeptEndedVoices);
  EXPECT_EQ(voices.front().clip, music) << "a voice still playing is never forgotten";
  EXPECT_EQ(playing(), 2u);
  EXPECT_TRUE(source.isPlaying());
  // The music took id 1, the loop the next oneShots ids, and the last click oneShots + 2.
  EXPECT_EQ(voices.back().id, static_cast<VoiceId>(oneShots + 2)) << "ids go on counting";
  for (std::size_t i = 1; i < voices.size(); ++i) EXPECT_LT(voices[i - 1].id, voices[i].id);
  source.stop();
  EXPECT_EQ(playing(), 1u) << "the music stops by its id";
}
