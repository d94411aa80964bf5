// The committed sound files, decoded by the mixer the game plays them with: every key has one,
// it loads, it is not silent, not clipped, of a length that suits what it is, and the music
// loops without a jump.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "engine/sdl/sdl_audio.h"
#include "shell/sound_keys.h"

namespace {

const std::string kSounds = std::string(TL_TEST_ASSETS_DIR) + "/sounds/";

enum class Kind { Effect, Voice, Music };

struct Expected {
  std::string_view key;
  const char* file;
  Kind kind;
};

const Expected kFiles[] = {
    {"CLICK", "click.ogg", Kind::Effect},
    {"DEAL", "deal.ogg", Kind::Effect},
    {"TURN", "turn.ogg", Kind::Effect},
    {"SELLECT", "sellect.ogg", Kind::Effect},
    {"PLAY", "play.ogg", Kind::Voice},
    {"BO_QUA", "bo_qua.ogg", Kind::Voice},
    {"CHAY_DI_DAU", "chay_di_dau.ogg", Kind::Voice},
    {"CHAY_DANG_TROI", "chay_dang_troi.ogg", Kind::Voice},
    {"BG", "bg.ogg", Kind::Music},
};

struct Limits {
  double minSeconds, maxSeconds;
};

Limits limitsOf(Kind kind) {
  switch (kind) {
    case Kind::Effect:
      return {0.02, 1.5};
    case Kind::Voice:
      return {0.3, 3.0};
    case Kind::Music:
      return {60.0, 90.0};
  }
  return {};
}

// A file decoded into the mixer's format, as frames of interleaved samples scaled to [-1, 1].
struct Decoded {
  int channels = 0;
  int rate = 0;
  std::vector<float> samples;

  double seconds() const { return static_cast<double>(frames()) / rate; }
  std::size_t frames() const { return channels ? samples.size() / channels : 0; }
  float frameMix(std::size_t frame) const {  // the channels' mean
    float sum = 0;
    for (int c = 0; c < channels; ++c) sum += samples[frame * channels + c];
    return sum / static_cast<float>(channels);
  }
};

double decibels(double amplitude) { return 20 * std::log10(std::max(amplitude, 1e-12)); }

class SoundFilesTest : public ::testing::Test {
 protected:
  // The game's own mixer: the silent driver in tests, the same decoding as on a sound card.
  SdlAudio audio;

  Decoded decode(const std::string& file) {
    Decoded out;
    Uint16 format = 0;
    if (Mix_QuerySpec(&out.rate, &format, &out.channels) == 0) return out;
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) return out;
    if (format == AUDIO_S16SYS) {
      std::vector<std::int16_t> raw(chunk->alen / sizeof(std::int16_t));
      std::memcpy(raw.data(), chunk->abuf, raw.size() * sizeof(std::int16_t));
      for (std::int16_t sample : raw) out.samples.push_back(static_cast<float>(sample) / 32768.0f);
    } else if (format == AUDIO_F32SYS) {
      out.samples.resize(chunk->alen / sizeof(float));
      std::memcpy(out.samples.data(), chunk->abuf, out.samples.size() * sizeof(float));
    } else {
      ADD_FAILURE() << "the mixer opened in a format this test does not read: " << format;
    }
    Mix_FreeChunk(chunk);
    return out;
  }
};

TEST_F(SoundFilesTest, EveryKeyHasAFileNamedAfterIt) {
  for (std::string_view key : SoundKey::kAll) {
    const bool listed = std::any_of(std::begin(kFiles), std::end(kFiles),
                                    [key](const Expected& e) { return e.key == key; });
    EXPECT_TRUE(listed) << key << " has no file in this test's table";
  }
  ASSERT_TRUE(audio.enabled());
  for (const Expected& expected : kFiles) {
    EXPECT_NE(audio.load(kSounds + expected.file), 0) << expected.file << " does not load";
  }
}

TEST_F(SoundFilesTest, EveryFileIsAudibleUnclippedAndOfASensibleLength) {
  for (const Expected& expected : kFiles) {
    SCOPED_TRACE(expected.file);
    const Decoded sound = decode(kSounds + expected.file);
    ASSERT_GT(sound.frames(), 0u) << "not decoded: " << Mix_GetError();

    const Limits limits = limitsOf(expected.kind);
    EXPECT_GE(sound.seconds(), limits.minSeconds);
    EXPECT_LE(sound.seconds(), limits.maxSeconds);

    double peak = 0, squares = 0;
    for (float sample : sound.samples) {
      peak = std::max(peak, static_cast<double>(std::abs(sample)));
      squares += static_cast<double>(sample) * sample;
    }
    const double rms = std::sqrt(squares / static_cast<double>(sound.samples.size()));
    EXPECT_GT(decibels(peak), -12.0) << "too quiet";
    EXPECT_LT(peak, 32767.0 / 32768.0) << "clipped: a sample at full scale";
    EXPECT_GT(decibels(rms), -40.0) << "mostly silence";
  }
}

// Looping plays the last samples and then the first. The wave must bend there no more than it
// does anywhere in the music (its second difference, the change of slope, stays within the
// usual), or every pass through the loop clicks.
TEST_F(SoundFilesTest, TheMusicEndFlowsIntoItsStart) {
  const Decoded music = decode(kSounds + "bg.ogg");
  const std::size_t frames = music.frames();
  ASSERT_GT(frames, 2u);
  auto at = [&](long frame) { return music.frameMix(static_cast<std::size_t>(frame) % frames); };
  auto bend = [&](long frame) { return at(frame + 1) - 2 * at(frame) + at(frame - 1); };
  double squares = 0;
  for (long i = 1; i + 1 < static_cast<long>(frames); ++i) squares += bend(i) * bend(i);
  const double typicalBend = std::sqrt(squares / static_cast<double>(frames - 2));
  const long last = static_cast<long>(frames) - 1;
  const double seamBend = std::max(std::abs(bend(last)), std::abs(bend(last + 1)));
  EXPECT_LT(seamBend, 2 * typicalBend);

  // Nor is there a gap: a render's silent tail left on the end, or a late start.
  const std::size_t halfSecond = static_cast<std::size_t>(music.rate / 2);
  auto loudness = [&](std::size_t from) {
    double squares = 0;
    for (std::size_t i = from; i < from + halfSecond; ++i) {
      squares += music.frameMix(i) * music.frameMix(i);
    }
    return decibels(std::sqrt(squares / static_cast<double>(halfSecond)));
  };
  EXPECT_GT(loudness(0), -40.0) << "the first half second is silent";
  EXPECT_GT(loudness(music.frames() - halfSecond), -40.0) << "the last half second is silent";
}

}  // namespace
