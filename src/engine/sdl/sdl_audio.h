#pragma once

#include <string>
#include <vector>

#include "engine/backend.h"
#include "engine/sdl/sdl_handles.h"

// Sound through SDL2_mixer: clips loaded whole, played on mixer channels. A voice id names one
// playing of a clip, so a stale id never stops the sound that later took over its channel.
//
// With no sound device the mixer runs on SDL's silent driver and every call still behaves;
// only if even that fails is sound off, and clips then load as silent placeholders.
class SdlAudio {
 public:
  SdlAudio();
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  bool enabled() const { return open_; }

  ClipId load(const std::string& soundFile);
  VoiceId play(ClipId clip, bool loop, float volume);
  void stop(VoiceId voice);
  void setVolume(VoiceId voice, float volume);
  bool isPlaying(VoiceId voice) const;

  // Enough for the music, a loop or two and a burst of overlapping one-shots.
  static constexpr int kChannels = 32;
  static constexpr std::size_t kMaxChannels = 128;

 private:
  int channelOf(VoiceId voice) const;  // -1 when the voice is over or unknown

  bool subsystem_ = false;
  bool open_ = false;
  std::vector<ChunkPtr> clips_;          // index = ClipId - 1; null for a silent placeholder
  std::vector<VoiceId> voiceOnChannel_;  // the latest voice started on each channel
  VoiceId nextVoice_ = 1;
};
