#pragma once

#include <vector>

#include "engine/backend.h"
#include "engine/behaviour.h"

// Plays clips through the backend: one main voice (`play`, optionally looping) and any number
// of overlapping one-shots. Muting keeps every voice running silently. A source that is
// deactivated or destroyed stops its voices.
class SoundSource : public Behaviour {
 public:
  ClipId clip = 0;

  void play();  // the main voice, from the start of `clip`
  void stop();
  void playOneShot(ClipId oneShot);
  bool isPlaying() const;

  bool loop() const { return loop_; }
  // Turning looping on while a voice plays makes it start again, looping, when it ends.
  void setLoop(bool loop);
  bool mute() const { return mute_; }
  void setMute(bool mute);
  float volume() const { return volume_; }
  void setVolume(float volume);

 protected:
  void onFrame(float dt) override;
  void onDeactivated() override;
  void onDestroyed() override;

 private:
  float effectiveVolume() const { return mute_ ? 0.0f : volume_; }
  void stopAll();

  VoiceId main_ = 0;
  bool mainLoops_ = false;
  std::vector<VoiceId> oneShots_;
  bool loop_ = false;
  bool mute_ = false;
  float volume_ = 1;
};
