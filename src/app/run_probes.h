#pragma once

#include <chrono>
#include <string>

#include "engine/behaviour.h"
#include "engine/sequence.h"

// Behaviours the program adds for its command-line jobs; they outlive scene loads.

// Logs how long after `processStart` the first frame was shown.
class FirstFrameReport : public Behaviour {
 public:
  std::chrono::steady_clock::time_point processStart;

 protected:
  void onFirstFrame() override;

 private:
  Sequence reportAfterDrawing();
};

// Saves a screenshot of what is shown after `afterSeconds` of running, then asks to quit.
class ScreenshotTimer : public Behaviour {
 public:
  std::string pngPath;
  float afterSeconds = 1;
  bool saved() const { return saved_; }

 protected:
  void onFirstFrame() override;

 private:
  Sequence takeAndQuit();
  bool saved_ = false;
};
