#pragma once

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/tween/tweens.h"
#include "tests/support/ui_scene.h"

namespace UiTest
{

// A world on its virtual clock with a 1920x1080 screen and a UI driver over it.
class UiFixture : public ::testing::Test
{
protected:
    UiFixture() { ui.SetScreenSize(1920, 1080); }

    Engine::World world;
    OstrikTest::UiScene ui{world};
};

inline void ExpectNear(Engine::Vector2 actual, Engine::Vector2 expected, float tolerance = 1e-3f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

}  // namespace UiTest
