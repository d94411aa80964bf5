#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend.h"
#include "engine/sdl/sdl_handles.h"

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define TL_AUDIO_OPENS_ON_A_THREAD 0
#else
#define TL_AUDIO_OPENS_ON_A_THREAD 1
#include <thread>
#endif

// Sound through SDL2_mixer: effects decoded into memory and played on mixer channels, the music
// streamed from its file's bytes on the mixer's music voice. A voice id names one playing of a
// clip, so a stale id never stops the sound that later took over its channel.
//
// Opening a sound device can take a tenth of a second or more (and more again on a machine
// without one, where SDL tries its drivers in turn before the silent one). A deferred mixer
// opens only when `open` is called, after the first frame, on a thread of its own where there
// are threads, and decodes the effects there too; until it is open, clips load as their files'
// bytes and voices wait, and the ones still wanted start as soon as it is. With no sound device
// the mixer runs on SDL's silent driver and every call still behaves; only if even that fails
// is sound off, and voices then never start.
class SdlAudio {
 public:
  enum class Opening { Now, Deferred };
  explicit SdlAudio(Opening opening = Opening::Now);
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  // Starts opening a deferred mixer; returns at once where there are threads. Once only.
  void open();
  // Takes over the mixer once it has opened: starts the waiting voices. Cheap; call it often.
  void update();
  // Blocks until the mixer has opened (or failed to), then updates.
  void finishOpening();
  bool opened() const { return state_ == State::Open || state_ == State::Off; }
  bool enabled() const { return state_ == State::Open; }

  ClipId load(const std::string& soundFile);
  ClipId loadMusic(const std::string& soundFile);
  VoiceId play(ClipId clip, bool loop, float volume);
  void stop(VoiceId voice);
  void setVolume(VoiceId voice, float volume);
  bool isPlaying(VoiceId voice) const;

  // Enough for a loop or two and a burst of overlapping one-shots.
  static constexpr int kChannels = 32;
  static constexpr std::size_t kMaxChannels = 128;

 private:
  struct MusicDeleter {
    void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
  };
  using MusicPtr = std::unique_ptr<Mix_Music, MusicDeleter>;
  using Bytes = std::shared_ptr<const std::vector<std::uint8_t>>;

  struct Clip {
    std::string file;
    Bytes bytes;  // the file as read; kept for the music, which is decoded as it plays
    bool music = false;
    ChunkPtr chunk;   // an effect, once decoded
    MusicPtr stream;  // the music, once opened
  };
  struct Waiting {
    VoiceId voice;
    ClipId clip;
    bool loop;
    float volume;
  };
  // What the opening makes off the frame's thread; taken over by `update`.
  struct Opened {
    bool mixer = false;
    std::string failure;       // why the device did not open
    bool retrySilent = false;  // it did not: the frame's thread picks the silent driver
    std::string warning;       // logged by the frame's thread
    std::vector<ChunkPtr> chunks;  // by clip index, for the clips known when opening began
    std::vector<MusicPtr> streams;
  };
  enum class State { Closed, Opening, Open, Off };

  ClipId add(const std::string& soundFile, bool music);
  // Starts an opening of the mixer, on SDL's silent driver if `silent`.
  void launch(bool silent);
  static Opened openMixer(const std::vector<std::pair<Bytes, bool>>& clips, bool silent);
  void decode(Clip& clip);
  void takeOver();
  VoiceId start(ClipId clip, bool loop, float volume, VoiceId voice);
  int channelOf(VoiceId voice) const;  // -1 when the voice is over or unknown

  State state_ = State::Closed;
  std::vector<Clip> clips_;              // index = ClipId - 1
  std::vector<Waiting> waiting_;         // voices asked for before the mixer opened
  std::vector<VoiceId> voiceOnChannel_;  // the latest voice started on each channel
  VoiceId musicVoice_ = 0;               // the voice on the music stream
  VoiceId nextVoice_ = 1;
  bool subsystem_ = false;
  std::string firstFailure_;  // why the sound device did not open, before the silent driver
  Opened opened_;
  std::atomic<bool> done_{false};
#if TL_AUDIO_OPENS_ON_A_THREAD
  std::thread opener_;
#endif
};
