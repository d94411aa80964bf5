#pragma once

#include "engine/backend.h"
#include "engine/component.h"
#include "engine/sequence.h"

class Gui;
class Prefabs;
class Scene;
class Sprites;
class Clips;
class Tweens;

// A component with lifecycle hooks, called by the engine. Hooks are named as notifications in
// lower camel case, so they never clash with the game's own `On...` operations.
//
// Order:
// - `onCreated` once, when the behaviour first is active in the hierarchy: at once when it is
//   added to an active node, or, inside a prefab build or a scene load, once the whole build is
//   done (so a builder can fill in fields first); later, when its node is first activated.
// - `onActivated` right after `onCreated`, and every time the node becomes active in the
//   hierarchy again (it, or an ancestor, is activated).
// - `onFirstFrame` once, in the first frame's behaviour phase in which it is active, before its
//   first `onFrame`. All first-frame hooks of a frame run before that frame's `onFrame` calls.
// - `onFrame(dt)` every frame while active, with the frame's duration in seconds.
// - `onKey(event)` for every key pressed while active, topmost node first (the reverse of drawing
//   order); setting `event.handled` keeps the key from the behaviours below.
// - `onGui(gui)` every frame while active, after the scene is drawn: debug labels on top.
// - `onDeactivated` when it, or an ancestor, is deactivated, and before it is destroyed while
//   active; its sequences are stopped then.
// - `onDestroyed` at the end of the frame in which its node (or an ancestor) was destroyed, for
//   a behaviour that received `onCreated`; parents before children.
// - `onQuit` once, when the application quits, for every behaviour that received `onCreated`.
// Frame, GUI and quit hooks, and the hooks of an activation change, run in tree order (parent
// first, siblings in order); the creation hooks of one build run in the order its behaviours
// were added. A hook that throws is logged and the frame goes on. First-frame and frame hooks
// run on the node's time (TimeScale): not at all while it holds still, `dt` scaled otherwise.
class Behaviour : public Component {
 public:
  // Timed sequences owned by this behaviour.
  void start(Sequence sequence);
  void stopAllSequences();

  static WaitSeconds wait(float seconds) { return {seconds}; }
  static WaitEndOfFrame endOfFrame() { return {}; }
  static WaitNextFrame nextFrame() { return {}; }

  bool isActive() const;

  // The engine's services, for brevity in game code.
  Scene& scene() const;
  Tweens& tweens() const;
  Prefabs& prefabs() const;
  Sprites& sprites() const;
  Clips& clips() const;

 protected:
  virtual void onCreated() {}
  virtual void onActivated() {}
  virtual void onFirstFrame() {}
  virtual void onFrame(float /*dt*/) {}
  virtual void onKey(KeyEvent& /*event*/) {}
  virtual void onGui(Gui& /*gui*/) {}
  virtual void onDeactivated() {}
  virtual void onDestroyed() {}
  virtual void onQuit() {}

 private:
  friend class Scene;
  friend class Engine;
  bool created_ = false;
  bool activated_ = false;  // onActivated sent without a matching onDeactivated
  bool started_ = false;    // onFirstFrame sent
  bool quitSent_ = false;
};
