/*
 * Covers tweens that act on objects in a world and are driven by its frame loop, not by hand. The
 * headless runner advances the world in fixed frames, and the tests compare transforms, colours
 * and the time scale after a known number of them. Destroying a target or a linked owner is
 * expected to end the tween without completing it. Shakes are replayed in separate worlds to show
 * that their path depends on the seed.
 */
#include "engine/tween/tweens.h"

#include "engine/core/headless_runner.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace
{

using Engine::Ease;
using Engine::Tweens;
using Engine::Vector3;

class WorldTweenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        scene = &world.sceneManager().CreateScene("Menu");
        object = scene->CreateGameObject("Panel");
    }

    Engine::World world;
    // A frame lasts 0.1 s, so ten frames make up one second. The runner refers to world and is
    // declared after it.
    Engine::HeadlessRunner runner{world, 0.1};
    Engine::Scene* scene = nullptr;
    Engine::GameObject* object = nullptr;
};

TEST_F(WorldTweenTest, FrameLoopDrivesScaledAndRealTimeTweensAtTimeScaleZero)
{
    auto& transform = object->transform();
    auto* realObject = scene->CreateGameObject("Blocker");
    Tweens::MoveLocal(transform, Vector3(10, 0, 0), 1.0f).SetEase(Ease::Linear);
    Tweens::MoveLocal(realObject->transform(), Vector3(10, 0, 0), 1.0f).SetEase(Ease::Linear).SetRealTime();
    runner.RunFrames(2);
    // Taken after two frames as a reference for the pause that follows.
    const float scaledBefore = transform.localPosition().x;
    EXPECT_GT(scaledBefore, 0.0f);

    world.time().SetTimeScale(0.0f);
    const float realBefore = realObject->transform().localPosition().x;
    runner.RunFrames(3);
    EXPECT_FLOAT_EQ(transform.localPosition().x, scaledBefore);
    // Three frames of 0.1 s at 10 units a second move the real-time object by 3.
    EXPECT_NEAR(realObject->transform().localPosition().x, realBefore + 3.0f, 1e-3f);
}

TEST_F(WorldTweenTest, DestroyingTheTargetKillsItsTween)
{
    int completions = 0;
    auto tween = Tweens::Scale(object->transform(), 2.0f, 1.0f).OnComplete([&] { ++completions; });
    runner.RunFrames(2);
    Engine::Destroy(object);
    // Twenty frames are two seconds, twice the duration, so a tween that had survived would have
    // completed by now.
    runner.RunFrames(20);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(completions, 0);
}

TEST_F(WorldTweenTest, TweenLinkedToAnotherOwnerDiesWithIt)
{
    auto* owner = scene->CreateGameObject("Screen");
    float alpha = 1.0f;
    auto tween = Tweens::Of(world)
                     .To<float>([&] { return alpha; }, [&](float v) { alpha = v; }, 0.0f, 1.0f)
                     .SetLink(*owner);
    runner.RunFrames(2);
    Engine::Destroy(owner);
    runner.RunFrames(1);
    // Sampled one frame after the destroy call, so the comparison below does not depend on when in
    // that frame the tween ended.
    const float left = alpha;
    runner.RunFrames(5);
    // Eight frames are 0.8 s of a 1 s tween, so it cannot have ended by finishing.
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FLOAT_EQ(alpha, left);
    EXPECT_GT(alpha, 0.0f);
}

TEST_F(WorldTweenTest, RotationTurnsTheShortestWay)
{
    auto& transform = object->transform();
    transform.SetLocalRotation(Engine::Quaternion::Euler(0, 350, 0));
    Tweens::RotateLocal(transform, Engine::Quaternion::Euler(0, 10, 0), 1.0f).SetEase(Ease::Linear);
    runner.RunFrames(5);
    const float yaw = transform.localEulerAngles().y;
    // Halfway from 350 to 10 by the short way is 0, which may read as slightly below 360, hence
    // the min. The long way round would give 180.
    EXPECT_NEAR(std::min(yaw, 360.0f - yaw), 0.0f, 0.01f) << yaw;
}

TEST_F(WorldTweenTest, FadeChangesOnlyAlpha)
{
    Engine::Color color(0.2f, 0.4f, 0.6f, 1.0f);
    Tweens::Of(world)
        .Fade([&] { return color; }, [&](Engine::Color c) { color = c; }, 0.0f, 0.5f)
        .SetEase(Ease::Linear);
    runner.RunFrames(3);
    // Three frames are 0.3 s of 0.5 s, so 1 - 0.6 = 0.4 of the alpha is left.
    EXPECT_NEAR(color.a, 0.4f, 1e-5f);
    EXPECT_FLOAT_EQ(color.r, 0.2f);
    EXPECT_FLOAT_EQ(color.b, 0.6f);
}

TEST_F(WorldTweenTest, TimeScaleTweenReachesZeroOnRealTime)
{
    // Run on scaled time, this tween would slow itself down as the scale fell.
    Tweens::Of(world).TimeScale(world.time(), 0.0f, 0.5f);
    runner.RunFrames(6);
    EXPECT_EQ(world.time().timeScale(), 0.0f);
    // OutBack goes past its target on the way; the scale must still end at exactly 1.
    Tweens::Of(world).TimeScale(world.time(), 1.0f, 0.1f).SetEase(Ease::OutBack);
    runner.RunFrames(2);
    EXPECT_EQ(world.time().timeScale(), 1.0f);
}

// The path of a shake is drawn from the world's seed: the same seed shakes the same way.
std::vector<Vector3> ShakePath(std::uint32_t seed, bool scale)
{
    // Each call builds its own world, so two runs share no random state and can differ only
    // through the arguments.
    Engine::World world(Engine::WorldOptions{.seed = seed});
    Engine::HeadlessRunner runner{world, 0.05};
    auto* object = world.sceneManager().CreateScene("Menu").CreateGameObject("Coin");
    auto& transform = object->transform();
    transform.SetLocalPosition(Vector3(10, 20, 0));
    Engine::ShakeOptions options;
    options.strength = Vector3(4, 4, 0);
    options.vibrato = 15;
    auto shake = scale ? Tweens::ShakeScale(transform, 0.8f, options)
                       : Tweens::ShakePosition(transform, 0.8f, options);
    std::vector<Vector3> path;
    // Twenty frames of 0.05 s cover 1 s, longer than the 0.8 s shake, so the path includes its end
    // and the rest after it.
    for (int i = 0; i < 20; ++i)
    {
        runner.RunFrames(1);
        path.push_back(scale ? transform.localScale() : transform.localPosition());
    }
    // An EXPECT, because the ASSERT macros need a function that returns void.
    EXPECT_FALSE(shake.IsActive());
    return path;
}

TEST_F(WorldTweenTest, ShakeStaysWithinItsStrengthEndsWhereItStartedAndReplaysFromTheSeed)
{
    for (const bool scale : {false, true})
    {
        const Vector3 start = scale ? Vector3(1, 1, 1) : Vector3(10, 20, 0);
        const auto path = ShakePath(5, scale);
        // Guards against a shake that passes the limits below merely by not moving.
        float widest = 0.0f;
        for (const Vector3& at : path)
        {
            const Vector3 offset = at - start;
            EXPECT_LE(std::abs(offset.x), 4.0f + 1e-4f);
            EXPECT_LE(std::abs(offset.y), 4.0f + 1e-4f);
            // The strength has no z part, so z must not move at all.
            EXPECT_FLOAT_EQ(offset.z, 0.0f);
            widest = std::max(widest, offset.magnitude());
        }
        EXPECT_GT(widest, 1.0f);
        // Compared exactly: the end restores the start value and leaves no rounding residue.
        EXPECT_EQ(path.back(), start);
        EXPECT_EQ(path, ShakePath(5, scale));
        // Another seed must give another path; otherwise the equality above would prove little.
        EXPECT_NE(path, ShakePath(6, scale));
    }
}

TEST_F(WorldTweenTest, ShakeOfADestroyedObjectStops)
{
    auto shake = Tweens::ShakePosition(object->transform(), 1.0f);
    runner.RunFrames(2);
    Engine::Destroy(object);
    runner.RunFrames(2);
    // Four frames are 0.4 s of a 1 s shake, so it ended because its object was destroyed.
    EXPECT_FALSE(shake.IsActive());
}

}  // namespace
