/*
 * Builds the counter on creation; only the instance Find() returns outlives its scene.
 */
#include "table/high_score_store.h"

#include "engine/engine.h"

void HighScoreStore::onCreated() {
  MonoSingleton<HighScoreStore>::onCreated();
  counter_.emplace(engine().prefs(), engine().clock());
  if (Find() == this) scene().keepAcrossScenes(node());
}
