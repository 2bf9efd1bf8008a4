/*
 * Checks the burst of reward icons: when its two callbacks come, that the icons leave the scene
 * afterwards, and that a random seed reproduces their positions. Both tests spawn from a small
 * registered template into one layer and advance simulated time, so the moments they check are
 * exact to a few hundredths of a second.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/io/object_pool.h"
#include "game/ui/kit/reward_animation.h"
#include "tests/game/ui/ui_test_support.h"

namespace UiTesting
{
namespace
{

class RewardBurstTest : public UiTest
{
protected:
    RewardBurstTest()
    {
        Register(R"({"templates": [
            {"name": "T/Finish", "root": {"name": "Finish"}},
            {"name": "T/Icon", "root": {"name": "Icon", "components": [{"type": "UIAnimationReward", "_finishVfx": "@T/Finish"}]}}]})");
        Build(R"({"name": "Layer", "rect": {"size": [1920, 1080]}})", "T/Layer");
    }
    const Engine::Template& Icon()
    {
        return *std::static_pointer_cast<const Engine::Template>(
            Engine::AssetCatalog::Find("T/Icon")->loader());
    }
    // Where each icon of a burst stands once the burst is out.
    std::vector<Engine::Vector3> Burst(std::uint32_t seed)
    {
        // The seed is set before spawning, which draws from the world's random source. The pool is
        // cleared so that each burst starts from fresh icons and not from ones an earlier burst
        // has used.
        world.random().InitState(seed);
        Engine::ObjectPool::Clear(world);
        RewardHelper::SpawnReward(Icon(), 3, ui.Get("Layer").transform(), {1000.0f, 900.0f}, {}, {});
        ui.RunFor(0.31);
        std::vector<Engine::Vector3> at;
        for (auto* icon : ui.world().sceneManager().GetActiveScene().FindObjectsOfType<UIAnimationReward>())
            at.push_back(icon->transform().localPosition());
        // Lets the burst run out after its positions are copied, so that the next call finds only
        // its own icons.
        ui.RunFor(3.0);
        return at;
    }
};

TEST_F(RewardBurstTest, CallbacksComeWhenTheFirstAndTheLastIconArrive)
{
    struct Case
    {
        int count;
        std::vector<std::string> calls;
    };
    // No icons means no calls at all, while a single icon is both the first and the last and
    // brings both calls, in that order.
    const Case cases[] = {{0, {}}, {1, {"first", "all"}}, {3, {"first", "all"}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.count);
        std::vector<std::string> calls;
        RewardHelper::SpawnReward(
            Icon(), c.count, ui.Get("Layer").transform(), {1000.0f, 900.0f},
            [&] { calls.push_back("first"); }, [&] { calls.push_back("all"); });
        // Stops at 1.85 s, just before the first arrival; the next step reaches 1.95 s, between
        // the first arrival at 1.9 s and the last at 2.02 s, and the third reaches 2.15 s, after
        // both.
        ui.RunFor(0.3 + 0.8 + 0.8 - 0.05);
        EXPECT_TRUE(calls.empty());
        ui.RunFor(0.1);
        // The first icon has arrived at 1.9 s; with three, the last one waits two delays (0.12 s) more.
        if (c.count == 3)
        {
            EXPECT_EQ(calls, std::vector<std::string>{"first"});
        }
        ui.RunFor(0.2);
        EXPECT_EQ(calls, c.calls);
        // Icons and their finish effects are back in the pool.
        EXPECT_TRUE(
            ui.world().sceneManager().GetActiveScene().FindObjectsOfType<UIAnimationReward>().empty());
    }
}

TEST_F(RewardBurstTest, TheSameSeedBurstsTheSameWay)
{
    const auto first = Burst(7);
    const auto again = Burst(7);
    const auto other = Burst(8);
    ASSERT_EQ(first.size(), 3u);
    ASSERT_EQ(again.size(), 3u);
    for (std::size_t i = 0; i < first.size(); ++i)
    {
        EXPECT_FLOAT_EQ(first[i].x, again[i].x);
        EXPECT_FLOAT_EQ(first[i].y, again[i].y);
        const float radius = std::sqrt(first[i].x * first[i].x + first[i].y * first[i].y);
        EXPECT_LE(radius, RewardHelper::_spawnRadiusMax + 5.0f);  // the shake adds a few units
    }
    // A different seed must move the icons, or the equal positions above would prove nothing about
    // the seed.
    EXPECT_NE(first[0].x, other[0].x);
}

}  // namespace
}  // namespace UiTesting
