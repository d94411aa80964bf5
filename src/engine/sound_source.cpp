/*
 * Starts and stops voices in the backend and keeps their ids, so that later volume, mute and stop
 * calls reach them. Id 0 stands for no voice. A main voice that runs out keeps its id until the
 * next play or stop, which is how onFrame tells it from one that was stopped and must stay silent.
 */
#include "engine/sound_source.h"

#include <algorithm>

#include "engine/engine.h"

void SoundSource::play() {
  Backend& backend = engine().backend();
  if (main_ != 0) backend.stop(main_);
  main_ = 0;
  if (clip == 0) return;
  main_ = backend.play(clip, loop_, effectiveVolume());
  mainLoops_ = loop_;
}

void SoundSource::stop() {
  if (main_ != 0) engine().backend().stop(main_);
  main_ = 0;
}

void SoundSource::playOneShot(ClipId oneShot) {
  if (oneShot == 0) return;
  Backend& backend = engine().backend();
  // Ended one-shots are dropped at each new one, so the list does not grow with every sound
  // played.
  std::erase_if(oneShots_, [&backend](VoiceId voice) { return !backend.isPlaying(voice); });
  const VoiceId voice = backend.play(oneShot, false, effectiveVolume());
  if (voice != 0) oneShots_.push_back(voice);
}

bool SoundSource::isPlaying() const { return main_ != 0 && engine().backend().isPlaying(main_); }

void SoundSource::setLoop(bool loop) { loop_ = loop; }

void SoundSource::setMute(bool mute) {
  mute_ = mute;
  Backend& backend = engine().backend();
  if (main_ != 0) backend.setVolume(main_, effectiveVolume());
  for (VoiceId voice : oneShots_) backend.setVolume(voice, effectiveVolume());
}

void SoundSource::setVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  // Passing the mute state it already has sends the new volume to the voices; a muted source stays
  // at 0.
  setMute(mute_);
}

void SoundSource::onFrame(float /*dt*/) {
  // A voice started without looping that has been asked to loop since starts again, looping.
  if (loop_ && !mainLoops_ && main_ != 0 && !engine().backend().isPlaying(main_)) play();
}

void SoundSource::onDeactivated() { stopAll(); }

void SoundSource::onDestroyed() { stopAll(); }

void SoundSource::stopAll() {
  Backend& backend = engine().backend();
  if (main_ != 0) backend.stop(main_);
  main_ = 0;
  for (VoiceId voice : oneShots_) backend.stop(voice);
  oneShots_.clear();
}
