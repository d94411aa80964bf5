/*
 * Passes each call on to the engine or the node and keeps no state here; sequences are handed over
 * with `*this`, which is how `stopAllSequences` names those that `start` began.
 */
#include "engine/behaviour.h"

#include "engine/engine.h"

void Behaviour::start(Sequence sequence) { engine().sequences().start(*this, std::move(sequence)); }

void Behaviour::stopAllSequences() { engine().sequences().stopAll(*this); }

bool Behaviour::isActive() const { return node().activeInHierarchy(); }

Scene& Behaviour::scene() const { return engine().scene(); }
Tweens& Behaviour::tweens() const { return engine().tweens(); }
Prefabs& Behaviour::prefabs() const { return engine().prefabs(); }
Sprites& Behaviour::sprites() const { return engine().sprites(); }
Clips& Behaviour::clips() const { return engine().clips(); }
