// Two worlds in one process share nothing: tweens, pools, broker messages and asset loads of one
// never reach the other.

#include "engine/core/headless_runner.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "engine/io/asset_catalog.h"
#include "engine/io/assets.h"
#include "engine/io/object_pool.h"
#include "engine/rx/message_broker.h"
#include "engine/tween/tweens.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

// Serves both as a broker message and as a loadable asset below.
struct Ping
{
    int value = 0;
};

// One complete world with its own clock and scene. The world is declared first because the runner
// and the scene are made from it, and it is destroyed after the runner.
struct Side
{
    Engine::World world;
    Engine::HeadlessRunner runner{world, 0.25};
    Engine::Scene& scene = world.sceneManager().CreateScene("Battle");
};

class WorldIsolationTest : public ::testing::Test
{
protected:
    Side first;
    Side second;
};

// Both worlds hold the same one-second tween, but their runners are stepped separately, so
// progress in one that came from the other's frames would show.
TEST_F(WorldIsolationTest, EachWorldAdvancesOnlyItsOwnTweens)
{
    float a = 0.0f;
    float b = 0.0f;
    Engine::Tweens::Of(first.world)
        .To<float>(0.0f, 1.0f, 1.0f, [&](float v) { a = v; })
        .SetEase(Engine::Ease::Linear);
    Engine::Tweens::Of(second.world)
        .To<float>(0.0f, 1.0f, 1.0f, [&](float v) { b = v; })
        .SetEase(Engine::Ease::Linear);
    // No world is named for this tween; it has to be driven by the one its transform lives in.
    auto* mover = first.scene.CreateGameObject("Mover");
    Engine::Tweens::MoveLocal(mover->transform(), Engine::Vector3(4, 0, 0), 1.0f)
        .SetEase(Engine::Ease::Linear);

    // Eight frames of 0.25 s make 2 s, twice the duration, so the values must also stop at their
    // end.
    first.runner.RunFrames(8);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(mover->transform().localPosition().x, 4.0f);
    EXPECT_EQ(b, 0.0f);
    EXPECT_EQ(Engine::Tweens::Of(second.world).ActiveCount(), 1);

    // Two frames are 0.5 s, half of the linear tween.
    second.runner.RunFrames(2);
    EXPECT_FLOAT_EQ(b, 0.5f);
    Engine::Tweens::Of(first.world).KillAll();
    EXPECT_EQ(Engine::Tweens::Of(second.world).ActiveCount(), 1);
}

TEST_F(WorldIsolationTest, PoolsBrokersAndAssetStoresArePerWorld)
{
    const Engine::Template effect{"Effect", [](Engine::GameObject&) {}};
    auto* spawned = Engine::ObjectPool::Spawn(effect, first.scene, {}, Engine::Quaternion::identity());
    // A despawned object stays tracked by its pool as idle, hence the count of 1 after it.
    Engine::ObjectPool::Despawn(spawned);
    EXPECT_EQ(Engine::ObjectPool::TrackedCount(first.world), 1);
    EXPECT_EQ(Engine::ObjectPool::TrackedCount(second.world), 0);
    // Clearing the other world's pools must leave the idle copy here alone.
    Engine::ObjectPool::Clear(second.world);
    EXPECT_EQ(Engine::ObjectPool::IdleCount(effect, first.scene), 1);

    int heardFirst = 0;
    int heardSecond = 0;
    auto subFirst = Engine::MessageBroker::Of(first.world)
                        .Receive<Ping>()
                        .Subscribe([&](const Ping& p) { heardFirst += p.value; });
    auto subSecond = Engine::MessageBroker::Of(second.world)
                         .Receive<Ping>()
                         .Subscribe([&](const Ping& p) { heardSecond += p.value; });
    Engine::MessageBroker::Of(first.world).Publish(Ping{3});
    EXPECT_EQ(heardFirst, 3);
    EXPECT_EQ(heardSecond, 0);

    // The catalog takes no world: entries are registered for the whole process, while loads and
    // use counts belong to each world's Assets.
    Engine::AssetCatalog::Add<Ping>("ping", std::make_shared<Ping>(Ping{1}));
    auto request = Engine::Assets::Of(first.world).Load<Ping>("ping");
    EXPECT_EQ(Engine::Assets::Of(second.world).UseCount("ping"), 0);
    // Frames of the second world must not complete a load that the first one asked for.
    second.runner.RunFrames(3);
    EXPECT_FALSE(request.IsDone());
    first.runner.RunFrames(2);
    EXPECT_TRUE(request.Succeeded());
    // Taken out again, as the entry would otherwise outlive this test's worlds.
    Engine::AssetCatalog::Remove("ping");
}

}  // namespace
