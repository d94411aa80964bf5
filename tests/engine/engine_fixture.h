#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/headless/headless_backend.h"

// An engine on the headless backend, at 60 frames a second.
class EngineTest : public ::testing::Test {
 protected:
  // Declared first so that it outlives the engine, whose end still sends hooks to probes.
  std::vector<std::string> journal;
  HeadlessBackend backend;
  Engine engine{backend};

  Scene& scene() { return engine.scene(); }
};

// Writes every hook it receives, as "<node name>.<hook>", into a shared journal.
class Probe : public Behaviour {
 public:
  explicit Probe(std::vector<std::string>& journal) : journal_(journal) {}

  int frames = 0;

 protected:
  void onCreated() override { note("created"); }
  void onActivated() override { note("activated"); }
  void onFirstFrame() override { note("firstFrame"); }
  void onFrame(float) override {
    ++frames;
    note("frame");
  }
  void onDeactivated() override { note("deactivated"); }
  void onDestroyed() override { note("destroyed"); }
  void onQuit() override { note("quit"); }
  void onKey(KeyEvent& event) override {
    note("key" + std::to_string(static_cast<int>(event.key)));
  }

 private:
  void note(const std::string& hook) { journal_.push_back(node().name + "." + hook); }
  std::vector<std::string>& journal_;
};
