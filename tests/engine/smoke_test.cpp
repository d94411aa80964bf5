/*
 * Checks that one simulated second drives the engine through 60 frames, counted on both sides.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/headless/headless_backend.h"

TEST(EngineSmoke, AFrameRunsOnTheHeadlessBackend) {
  HeadlessBackend backend;
  Engine engine(backend);
  engine.scene().create("Root");
  EXPECT_EQ(backend.advance(1.0), 60);
  EXPECT_EQ(engine.frameCount(), 60u);
}
