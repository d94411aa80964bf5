#pragma once

#include <chrono>
#include <csignal>
#include <string>

#include "engine/behaviour.h"
#include "engine/sequence.h"

// Behaviours the program adds for its command-line jobs; they outlive scene loads.

// Logs how long after `processStart` the first frame was shown, and then the longest gap
// between two frames over the next `watchSeconds`: a start that shows its first frame early
// and then stalls is not a fast start.
class FirstFrameReport : public Behaviour {
 public:
  std::chrono::steady_clock::time_point processStart;
  double watchSeconds = 5;

 protected:
  void onFirstFrame() override;
  void onFrame(float dt) override;

 private:
  Sequence reportAfterDrawing();
  std::chrono::steady_clock::time_point shown_, lastFrame_;
  double longestMs_ = 0;
  bool watching_ = false;
};

// Saves a screenshot of what is shown after `afterSeconds` of running, then asks to quit; a run
// that ends before then is shot as it ends. With `everySeconds`, numbered ones are saved that
// often on the way ("shot.png" -> "shot-0001.png"...), to look at an animation frame by frame.
class ScreenshotTimer : public Behaviour {
 public:
  std::string pngPath;
  float afterSeconds = 1;
  float everySeconds = 0;
  bool saved() const { return saved_; }

 protected:
  void onFirstFrame() override;
  void onQuit() override;

 private:
  Sequence takeAndQuit();
  bool saved_ = false;
};

// Asks to quit after `afterSeconds` of the engine's time (virtual on the headless backend),
// counted from the first frame, and logs how long the run was.
class QuitTimer : public Behaviour {
 public:
  double afterSeconds = 1;

 protected:
  void onFirstFrame() override;

 private:
  Sequence quitLater();
};

// Asks to quit at the first frame after `note` received a signal (installed as the handler of
// SIGINT and SIGTERM when nothing else turns them into a quit). A second signal ends the
// process at once.
class QuitOnSignal : public Behaviour {
 public:
  static void note(int signal);

 protected:
  void onFrame(float dt) override;

 private:
  static inline volatile std::sig_atomic_t received_ = 0;
};
