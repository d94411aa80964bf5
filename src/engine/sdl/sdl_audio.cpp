#include "engine/sdl/sdl_audio.h"

#include <algorithm>
#include <cmath>

#include "base/log.h"

namespace {

int mixerVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

bool openMixer() { return Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0; }

}  // namespace

SdlAudio::SdlAudio() {
  // The audio subsystem gets its own start so that a missing device can be retried on SDL's
  // silent driver: SDL does not fall back by itself.
  bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && openMixer();
  if (!started) {
    const std::string reason = SDL_GetError();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && openMixer();
    if (started) {
      logging::warning("no sound device ({}); the game runs silent", reason);
    } else {
      logging::warning("no sound device ({}) and no silent mixer ({}); sound is off", reason,
                       SDL_GetError());
    }
  }
  subsystem_ = SDL_WasInit(SDL_INIT_AUDIO) != 0;
  open_ = started;
  if (!open_) return;
  Mix_Init(MIX_INIT_OGG);
  Mix_AllocateChannels(kChannels);
  voiceOnChannel_.assign(kChannels, 0);
}

SdlAudio::~SdlAudio() {
  if (open_) Mix_HaltChannel(-1);
  clips_.clear();  // chunks go before the mixer closes
  if (open_) {
    Mix_CloseAudio();
    Mix_Quit();
  }
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

ClipId SdlAudio::load(const std::string& soundFile) {
  if (!open_) {
    // Silent: the file is still checked, so a missing asset is reported all the same.
    SDL_RWops* file = SDL_RWFromFile(soundFile.c_str(), "rb");
    if (!file) {
      logging::info("sound {} unreadable: {}", soundFile, SDL_GetError());
      return 0;
    }
    SDL_RWclose(file);
    clips_.push_back(nullptr);
    return static_cast<ClipId>(clips_.size());
  }
  ChunkPtr chunk(Mix_LoadWAV(soundFile.c_str()));
  if (!chunk) {
    logging::info("sound {} unreadable: {}", soundFile, Mix_GetError());
    return 0;
  }
  clips_.push_back(std::move(chunk));
  return static_cast<ClipId>(clips_.size());
}

VoiceId SdlAudio::play(ClipId clip, bool loop, float volume) {
  if (!open_ || clip <= 0 || static_cast<std::size_t>(clip) > clips_.size()) return 0;
  Mix_Chunk* chunk = clips_[static_cast<std::size_t>(clip) - 1].get();
  if (!chunk) return 0;
  int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0 && voiceOnChannel_.size() < kMaxChannels) {
    // Every channel busy: make room rather than lose the new sound.
    const int more = static_cast<int>(voiceOnChannel_.size()) + kChannels;
    Mix_AllocateChannels(more);
    voiceOnChannel_.resize(static_cast<std::size_t>(more), 0);
    channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  }
  if (channel < 0) return 0;
  Mix_Volume(channel, mixerVolume(volume));
  const VoiceId voice = nextVoice_++;
  voiceOnChannel_[static_cast<std::size_t>(channel)] = voice;
  return voice;
}

int SdlAudio::channelOf(VoiceId voice) const {
  if (voice <= 0) return -1;
  const auto found = std::find(voiceOnChannel_.begin(), voiceOnChannel_.end(), voice);
  if (found == voiceOnChannel_.end()) return -1;
  const int channel = static_cast<int>(found - voiceOnChannel_.begin());
  return Mix_Playing(channel) ? channel : -1;
}

void SdlAudio::stop(VoiceId voice) {
  const int channel = channelOf(voice);
  if (channel >= 0) Mix_HaltChannel(channel);
}

void SdlAudio::setVolume(VoiceId voice, float volume) {
  const int channel = channelOf(voice);
  if (channel >= 0) Mix_Volume(channel, mixerVolume(volume));
}

bool SdlAudio::isPlaying(VoiceId voice) const { return channelOf(voice) >= 0; }
