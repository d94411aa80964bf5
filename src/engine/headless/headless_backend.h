#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/backend.h"

class Node;

// A backend with no window and no sound, for tests and tools. Time is virtual: `advance` runs
// the attached engine's frames at a fixed duration. Input is whatever the test queues; sounds
// are voices in a list (the playing ones and the latest that have ended); what was drawn is the
// last DrawList.
class HeadlessBackend : public Backend {
 public:
  struct Voice {
    VoiceId id = 0;
    ClipId clip = 0;
    bool loop = false;
    float volume = 1;
    double startedAt = 0;
    bool stopped = false;
  };

  explicit HeadlessBackend(Vec2 screenPixels = {1280, 720}) : screen_(screenPixels) {}
  ~HeadlessBackend() override;
  HeadlessBackend(const HeadlessBackend&) = delete;
  HeadlessBackend& operator=(const HeadlessBackend&) = delete;

  // Frames
  float frameDuration = 1.0f / 60.0f;
  // Runs as many whole frames as fit in `seconds` (carrying the rest over to the next call);
  // returns how many ran.
  int advance(double seconds);
  void frames(int count);  // runs `count` frames

  // Input, in canvas units from the canvas centre. The click helpers queue a press and a
  // release and run one frame.
  void queue(InputEvent event) { queued_.push_back(event); }
  void pointerDown(Vec2 canvasPoint);
  void pointerUp(Vec2 canvasPoint);
  void pointerMove(Vec2 canvasPoint);
  void clickAt(float x, float y);
  void click(const Node& node);  // at the node's world centre
  void pressKey(Key key);

  // What happened
  const DrawList& lastFrame() const { return lastFrame_; }
  int presentCount() const { return presents_; }
  // The voices in the order they were started: every one still playing, and the latest
  // kKeptEndedVoices or so of those that have ended (older ones are forgotten, so that a long
  // run keeps no list of every sound it ever played).
  const std::vector<Voice>& voices() const { return voices_; }
  static constexpr std::size_t kKeptEndedVoices = 512;
  std::vector<const Voice*> playingVoices() const;
  const std::vector<std::string>& openedUrls() const { return urls_; }
  const std::string& clipFile(ClipId clip) const;
  // How long a clip of `soundFile` plays before its voice ends (looping voices never end).
  void setClipDuration(const std::string& soundFile, double seconds);
  void setScreenSize(Vec2 pixels) { screen_ = pixels; }
  void clearQuit() { quit_ = false; }

  // Backend
  void attach(Engine& engine) override { engine_ = &engine; }
  void detach(Engine& engine) override;
  double now() const override { return now_; }
  void waitEvents(double maxSeconds) override;
  void pollEvents(std::vector<InputEvent>& out) override;
  void present(const DrawList& frame) override;
  bool saveScreenshot(const std::string& pngPath) override;
  Vec2 screenSize() const override { return screen_; }
  // Approximate, by letters: 0.55 of the size each (a space 0.3, a combining mark nothing),
  // bold 8 % wider; enough to lay text out the way a font would, without one.
  float measureText(std::string_view utf8, float fontSize, bool bold) override;
  SpriteId createSprite(int width, int height, const std::function<void(Painter&)>& paint,
                        std::string_view name = {}) override;
  SpriteId loadSprite(const std::string& imageFile) override;
  SpriteId reserveSprite(int width, int height) override;
  bool paintSprite(SpriteId sprite, const std::function<void(Painter&)>& paint,
                   std::string_view name = {}) override;
  bool resizeSprite(SpriteId sprite, int width, int height) override;
  ClipId loadClip(const std::string& soundFile) override;
  VoiceId play(ClipId clip, bool loop, float volume) override;
  void stop(VoiceId voice) override;
  void setVolume(VoiceId voice, float volume) override;
  bool isPlaying(VoiceId voice) const override;
  // A fresh temporary folder, made at the first call and removed with the backend, so that a
  // test or a run without a window never touches a player's data. Empty (and an error line)
  // when none can be made.
  std::filesystem::path defaultDataDir() override;
  bool openUrl(const std::string& url) override;
  void quit() override { quit_ = true; }
  bool quitRequested() const override { return quit_; }

 private:
  Voice* findVoice(VoiceId voice);
  const Voice* findVoice(VoiceId voice) const;
  double clipDuration(ClipId clip) const;
  bool hasEnded(const Voice& voice) const;
  void forgetOldEndedVoices();

  Engine* engine_ = nullptr;
  Vec2 screen_;
  double now_ = 0;
  double carriedFrames_ = 0;
  std::vector<InputEvent> queued_;
  DrawList lastFrame_;
  int presents_ = 0;
  int nextSprite_ = 1;
  std::map<SpriteId, std::pair<int, int>> reserved_;  // sizes of ids painted later
  std::vector<std::string> clipFiles_{""};  // index = ClipId
  std::map<std::string, double> clipDurations_;
  std::vector<Voice> voices_;  // by id, ascending
  VoiceId nextVoice_ = 1;
  std::vector<std::string> urls_;
  bool quit_ = false;
  std::filesystem::path dataDir_;
};
