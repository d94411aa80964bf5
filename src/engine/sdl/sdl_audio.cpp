#include "engine/sdl/sdl_audio.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "base/log.h"

namespace {

int mixerVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

bool openDevice() { return Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0; }

// The whole file, or null when it cannot be read.
std::shared_ptr<const std::vector<std::uint8_t>> readFile(const std::string& file) {
  SDL_RWops* in = SDL_RWFromFile(file.c_str(), "rb");
  if (!in) return nullptr;
  const Sint64 size = SDL_RWsize(in);
  auto bytes = std::make_shared<std::vector<std::uint8_t>>(size > 0 ? size : 0);
  const bool read = size > 0 && SDL_RWread(in, bytes->data(), 1, bytes->size()) == bytes->size();
  SDL_RWclose(in);
  if (!read) {
    SDL_SetError("cannot read %s", file.c_str());
    return nullptr;
  }
  return bytes;
}

SDL_RWops* memoryOf(const std::vector<std::uint8_t>& bytes) {
  return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
}

}  // namespace

SdlAudio::SdlAudio(Opening opening) {
  if (opening == Opening::Now) finishOpening();
}

SdlAudio::~SdlAudio() {
  waiting_.clear();  // nothing starts on the way out
#if TL_AUDIO_OPENS_ON_A_THREAD
  while (opener_.joinable()) {  // an opening in progress, perhaps followed by the silent one
    opener_.join();
    takeOver();
  }
#endif
  if (state_ == State::Open) {
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
  }
  clips_.clear();  // chunks and streams go before the mixer closes
  if (state_ == State::Open) {
    Mix_CloseAudio();
    Mix_Quit();
  }
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::open() {
  if (state_ != State::Closed) return;
  state_ = State::Opening;
  launch(false);
}

void SdlAudio::launch(bool silent) {
  std::vector<std::pair<Bytes, bool>> known;
  known.reserve(clips_.size());
  for (const Clip& clip : clips_) known.emplace_back(clip.bytes, clip.music);
  done_.store(false, std::memory_order_relaxed);
#if TL_AUDIO_OPENS_ON_A_THREAD
  opener_ = std::thread([this, silent, known = std::move(known)] {
    opened_ = openMixer(known, silent);
    SDL_TLSCleanup();  // SDL's error text for this thread, which SDL does not free by itself
    done_.store(true, std::memory_order_release);
  });
#else
  // No threads: the caller has already shown its first frame, so the wait is after it.
  opened_ = openMixer(known, silent);
  done_.store(true, std::memory_order_release);
  takeOver();
#endif
}

void SdlAudio::update() {
  if (state_ != State::Opening || !done_.load(std::memory_order_acquire)) return;
#if TL_AUDIO_OPENS_ON_A_THREAD
  opener_.join();
#endif
  takeOver();
}

void SdlAudio::finishOpening() {
  if (state_ == State::Closed) open();
#if TL_AUDIO_OPENS_ON_A_THREAD
  // A second opening (on the silent driver) may follow the first.
  while (state_ == State::Opening && opener_.joinable()) {
    opener_.join();
    takeOver();
  }
#endif
}

// Off the frame's thread: only SDL's audio and the mixer are touched here, and the frame's
// thread does not touch them until `done_` says this is over. SDL's hints are not: the frame's
// thread reads them while it draws, and SDL does not lock them, so the switch to the silent
// driver is made there (`takeOver`), between two openings.
SdlAudio::Opened SdlAudio::openMixer(const std::vector<std::pair<Bytes, bool>>& clips,
                                     bool silent) {
  Opened out;
  // The audio subsystem gets its own start so that a missing device can be retried on SDL's
  // silent driver: SDL does not fall back by itself.
  bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && openDevice();
  if (!started) {
    out.failure = SDL_GetError();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (!silent) {
      out.retrySilent = true;
      return out;
    }
  }
  out.mixer = started;
  if (!started) return out;
  Mix_Init(MIX_INIT_OGG);
  Mix_AllocateChannels(kChannels);
  for (const auto& [bytes, music] : clips) {
    if (!bytes) {
      out.chunks.emplace_back();
      out.streams.emplace_back();
    } else if (music) {
      out.chunks.emplace_back();
      out.streams.emplace_back(Mix_LoadMUS_RW(memoryOf(*bytes), 1));
    } else {
      out.chunks.emplace_back(Mix_LoadWAV_RW(memoryOf(*bytes), 1));
      out.streams.emplace_back();
    }
  }
  return out;
}

void SdlAudio::takeOver() {
  if (state_ != State::Opening) return;
  Opened opened = std::move(opened_);
  opened_ = {};
  if (opened.retrySilent) {
    firstFailure_ = opened.failure;
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    launch(true);
    return;
  }
  if (!firstFailure_.empty()) {
    opened.warning =
        opened.mixer ? fmt::format("no sound device ({}); the game runs silent", firstFailure_)
                     : fmt::format("no sound device ({}) and no silent mixer ({}); sound is off",
                                   firstFailure_, opened.failure);
  }
  state_ = opened.mixer ? State::Open : State::Off;
  subsystem_ = SDL_WasInit(SDL_INIT_AUDIO) != 0;
  if (!opened.warning.empty()) logging::warning("{}", opened.warning);
  if (state_ == State::Off) {
    waiting_.clear();
    return;
  }
  voiceOnChannel_.assign(kChannels, 0);
  for (std::size_t i = 0; i < clips_.size(); ++i) {
    Clip& clip = clips_[i];
    if (i < opened.chunks.size()) {
      clip.chunk = std::move(opened.chunks[i]);
      clip.stream = std::move(opened.streams[i]);
      if (!clip.chunk && !clip.stream) {
        logging::info("sound {} unreadable: {}", clip.file, "the mixer cannot decode it");
      }
      if (!clip.music) clip.bytes.reset();  // decoded: the file's bytes are done with
    } else {
      decode(clip);  // loaded while the mixer was opening
    }
  }
  const std::vector<Waiting> waiting = std::move(waiting_);
  waiting_.clear();
  for (const Waiting& voice : waiting) start(voice.clip, voice.loop, voice.volume, voice.voice);
}

void SdlAudio::decode(Clip& clip) {
  if (!clip.bytes) return;
  if (clip.music) {
    clip.stream.reset(Mix_LoadMUS_RW(memoryOf(*clip.bytes), 1));
  } else {
    clip.chunk.reset(Mix_LoadWAV_RW(memoryOf(*clip.bytes), 1));
    clip.bytes.reset();
  }
  if (!clip.chunk && !clip.stream) logging::info("sound {} unreadable: {}", clip.file, Mix_GetError());
}

ClipId SdlAudio::load(const std::string& soundFile) { return add(soundFile, false); }
ClipId SdlAudio::loadMusic(const std::string& soundFile) { return add(soundFile, true); }

ClipId SdlAudio::add(const std::string& soundFile, bool music) {
  update();
  Clip clip;
  clip.file = soundFile;
  clip.music = music;
  clip.bytes = readFile(soundFile);
  if (!clip.bytes) {
    logging::info("sound {} unreadable: {}", soundFile, SDL_GetError());
    return 0;
  }
  if (state_ == State::Open) {
    decode(clip);
    if (!clip.chunk && !clip.stream) return 0;
  }
  clips_.push_back(std::move(clip));
  return static_cast<ClipId>(clips_.size());
}

VoiceId SdlAudio::play(ClipId clip, bool loop, float volume) {
  update();
  if (clip <= 0 || static_cast<std::size_t>(clip) > clips_.size()) return 0;
  switch (state_) {
    case State::Off:
      return 0;
    case State::Open:
      return start(clip, loop, volume, nextVoice_++);
    case State::Closed:
    case State::Opening:
      break;
  }
  const VoiceId voice = nextVoice_++;
  waiting_.push_back({voice, clip, loop, volume});
  return voice;
}

VoiceId SdlAudio::start(ClipId clip, bool loop, float volume, VoiceId voice) {
  Clip& c = clips_[static_cast<std::size_t>(clip) - 1];
  if (c.stream) {
    if (Mix_PlayMusic(c.stream.get(), loop ? -1 : 0) != 0) return 0;
    Mix_VolumeMusic(mixerVolume(volume));
    musicVoice_ = voice;
    return voice;
  }
  Mix_Chunk* chunk = c.chunk.get();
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
  voiceOnChannel_[static_cast<std::size_t>(channel)] = voice;
  return voice;
}

int SdlAudio::channelOf(VoiceId voice) const {
  if (voice <= 0 || state_ != State::Open) return -1;
  const auto found = std::find(voiceOnChannel_.begin(), voiceOnChannel_.end(), voice);
  if (found == voiceOnChannel_.end()) return -1;
  const int channel = static_cast<int>(found - voiceOnChannel_.begin());
  return Mix_Playing(channel) ? channel : -1;
}

void SdlAudio::stop(VoiceId voice) {
  if (voice <= 0) return;
  std::erase_if(waiting_, [voice](const Waiting& w) { return w.voice == voice; });
  if (state_ != State::Open) return;
  if (voice == musicVoice_) {
    Mix_HaltMusic();
    musicVoice_ = 0;
    return;
  }
  const int channel = channelOf(voice);
  if (channel >= 0) Mix_HaltChannel(channel);
}

void SdlAudio::setVolume(VoiceId voice, float volume) {
  if (voice <= 0) return;
  for (Waiting& w : waiting_) {
    if (w.voice == voice) w.volume = volume;
  }
  if (state_ != State::Open) return;
  if (voice == musicVoice_) {
    Mix_VolumeMusic(mixerVolume(volume));
    return;
  }
  const int channel = channelOf(voice);
  if (channel >= 0) Mix_Volume(channel, mixerVolume(volume));
}

bool SdlAudio::isPlaying(VoiceId voice) const {
  if (voice <= 0) return false;
  // A voice waiting for the mixer counts as playing: it will be heard.
  if (std::any_of(waiting_.begin(), waiting_.end(),
                  [voice](const Waiting& w) { return w.voice == voice; })) {
    return true;
  }
  if (state_ != State::Open) return false;
  if (voice == musicVoice_) return Mix_PlayingMusic() != 0;
  return channelOf(voice) >= 0;
}
