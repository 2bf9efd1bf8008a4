/*
 * Checks how AssetLoader counts the uses of an address when loads are shared, fail or ask for the
 * wrong type. The fixture fills the static asset catalog with factories that count their own
 * calls, and its helpers turn an asynchronous load into a plain return value by stepping the
 * world. Tests then compare three things: the asset or error received, the number of factory
 * calls, and the use counts kept by the loader and by the engine.
 */
#include "game/core/platform/asset_loader.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/headless_runner.h"
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "engine/io/asset_catalog.h"
#include "engine/io/assets.h"
#include "engine/render/sprite.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

namespace
{

using Ostrik::AssetLoader;

// The id tells which factory made the icon: 7 comes from "icon" and 9 from "flaky".
struct Icon
{
    int id = 0;
};
// Never registered in the catalog; it serves as the wrong type to ask for.
struct Sound
{
};

class AssetLoaderTest : public ::testing::Test
{
protected:
    AssetLoaderTest() : runner(world, 0.1)
    {
        // The catalog is static and shared by all tests in the process. The factories below also
        // capture this fixture, so the destructor has to clear them before it goes away.
        Engine::AssetCatalog::Clear();
        // Registered as a factory instead of a finished asset, so that loads counts how often the
        // engine really loads.
        Engine::AssetCatalog::Add<Icon>("icon", std::function<std::shared_ptr<Icon>()>(
                                                    [this]
                                                    {
                                                        ++loads;
                                                        return std::make_shared<Icon>(Icon{7});
                                                    }));
        Engine::AssetCatalog::Add<Icon>("flaky", std::function<std::shared_ptr<Icon>()>(
                                                     [this]
                                                     {
                                                         // Fails on the first call and succeeds from the
                                                         // second on, which lets a test see a retry after a
                                                         // failure.
                                                         if (++flakyLoads == 1)
                                                         {
                                                             throw std::runtime_error("disk hiccup");
                                                         }
                                                         return std::make_shared<Icon>(Icon{9});
                                                     }));
    }
    ~AssetLoaderTest() override { Engine::AssetCatalog::Clear(); }

    template <typename T>
    std::shared_ptr<T> LoadNow(const std::string& address, std::exception_ptr* error = nullptr)
    {
        return AwaitAsset(AssetLoader::Load<T>(world, address), error);
    }

    // Subscribes and steps the world until a value or an error arrives, or the limit of 10 is
    // reached. Without a value the result stays default constructed, which is null for the
    // pointers used here. The error is written only on failure, so a caller's earlier exception
    // stays in place after a good load.
    template <typename P>
    P AwaitAsset(const Engine::Observable<P>& load, std::exception_ptr* error = nullptr)
    {
        P result;
        bool done = false;
        load.Subscribe(
            [&](const P& asset)
            {
                result = asset;
                done = true;
            },
            [&](std::exception_ptr e)
            {
                if (error != nullptr)
                {
                    *error = e;
                }
                // Set on failure too; otherwise a failed load would keep the runner going up to
                // its limit.
                done = true;
            });
        runner.RunUntil([&] { return done; }, 10);
        return result;
    }

    Engine::World world;
    Engine::HeadlessRunner runner;
    int loads = 0;
    int flakyLoads = 0;
};

TEST_F(AssetLoaderTest, TwoLoadsShareOneEngineLoadAndTwoReleasesFreeIt)
{
    const auto a = LoadNow<Icon>("icon");
    const auto b = LoadNow<Icon>("icon");
    ASSERT_TRUE(a);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->id, 7);
    EXPECT_EQ(loads, 1);
    // Two uses but one factory call: the second load shares the first one's asset, and each caller
    // still owes a release.
    EXPECT_EQ(AssetLoader::UsesCount(world, "icon"), 2);

    AssetLoader::Release(world, "icon");
    EXPECT_EQ(AssetLoader::UsesCount(world, "icon"), 1);
    // The engine's own count falls in step with the loader's, so neither holds on to an asset the
    // other has let go.
    EXPECT_EQ(Engine::Assets::Of(world).UseCount("icon"), 1);
    AssetLoader::Release(world, "icon");
    EXPECT_EQ(AssetLoader::UsesCount(world, "icon"), 0);
    EXPECT_EQ(Engine::Assets::Of(world).UseCount("icon"), 0);

    // Released entirely, so the next load loads again.
    LoadNow<Icon>("icon");
    EXPECT_EQ(loads, 2);
}

TEST_F(AssetLoaderTest, ReleaseOfEmptyOrUnknownAddressDoesNothing)
{
    LoadNow<Icon>("icon");
    AssetLoader::Release(world, "");
    AssetLoader::Release(world, "never-loaded");
    EXPECT_EQ(AssetLoader::UsesCount(world, "icon"), 1);
}

TEST_F(AssetLoaderTest, WrongTypeIsAnInvalidCastAndKeepsItsUse)
{
    std::exception_ptr error;
    EXPECT_FALSE(LoadNow<Sound>("icon", &error));
    ASSERT_TRUE(error);
    EXPECT_THROW(std::rethrow_exception(error), Engine::InvalidCastException);
    // The asset itself loaded and only the cast failed, so the use is counted and the caller has
    // to release it like any other.
    EXPECT_EQ(AssetLoader::UsesCount(world, "icon"), 1);
}

TEST_F(AssetLoaderTest, FailedLoadIsNotKeptSoTheNextLoadTriesAgain)
{
    std::exception_ptr error;
    EXPECT_FALSE(LoadNow<Icon>("flaky", &error));
    EXPECT_TRUE(error);
    // Unlike a wrong type, a load that produced no asset leaves no use behind and is not
    // remembered, so the next call runs the factory again.
    EXPECT_EQ(AssetLoader::UsesCount(world, "flaky"), 0);

    const auto second = LoadNow<Icon>("flaky");
    ASSERT_TRUE(second);
    EXPECT_EQ(second->id, 9);
    EXPECT_EQ(flakyLoads, 2);

    EXPECT_FALSE(LoadNow<Icon>("missing", &error));
    // An address absent from the catalog ends the same way as a factory that throws.
    EXPECT_EQ(AssetLoader::UsesCount(world, "missing"), 0);
}

// The caller of a failed load still releases; that release must not take a use of a later good load.
TEST_F(AssetLoaderTest, ReleaseAfterAFailedLoadLeavesALaterLoadAlone)
{
    std::exception_ptr error;
    EXPECT_FALSE(LoadNow<Icon>("flaky", &error));
    ASSERT_TRUE(LoadNow<Icon>("flaky"));
    // The failed first load adds nothing; this 1 belongs to the second.
    EXPECT_EQ(AssetLoader::UsesCount(world, "flaky"), 1);

    AssetLoader::Release(world, "flaky");  // the failed caller's
    // The loader has to absorb one release for the earlier failure. If it lowered the count here,
    // the good load's asset would be freed while still in use.
    EXPECT_EQ(AssetLoader::UsesCount(world, "flaky"), 1);
    EXPECT_TRUE(LoadNow<Icon>("flaky"));
    EXPECT_EQ(flakyLoads, 2);  // still the one good load, shared
    AssetLoader::Release(world, "flaky");
    // The count had risen to 2 with the shared load, so these two releases bring it to 0.
    AssetLoader::Release(world, "flaky");
    EXPECT_EQ(AssetLoader::UsesCount(world, "flaky"), 0);
    AssetLoader::Release(world, "flaky");  // one too many: nothing to drop
    EXPECT_EQ(AssetLoader::UsesCount(world, "flaky"), 0);
}

// Serves as the component type for LoadPrefab. The template registered below has an empty builder,
// so no Muzzle is ever attached.
class Muzzle : public Engine::Component
{
};

// Each typed load asks for one kind of asset; any other kind at the address is an invalid cast, and
// the typed forms share the address's one count with every other load.
TEST_F(AssetLoaderTest, TypedLoadsAcceptOnlyTheirKind)
{
    Engine::AssetCatalog::Add("ui/portrait", std::make_shared<Engine::Sprite>(Engine::Sprite{"ui/portrait"}));
    Engine::AssetCatalog::Add("sfx/shot", std::make_shared<Engine::AudioClip>("sfx/shot", 0.5f));
    Engine::AssetCatalog::Add("vfx/muzzle",
                              std::make_shared<Engine::Template>("Muzzle", [](Engine::GameObject&) {}));

    struct Case
    {
        const char* address;
        bool sprite, audio, prefab;
    };
    // Each address holds one kind of asset, so exactly one of the three typed loads should
    // succeed.
    for (const Case c : {Case{"ui/portrait", true, false, false}, Case{"sfx/shot", false, true, false},
                         Case{"vfx/muzzle", false, false, true}})
    {
        SCOPED_TRACE(c.address);
        // Shared by the three loads. Two of them fail in each case, and the later failure is the
        // one examined below.
        std::exception_ptr error;
        EXPECT_EQ(AwaitAsset(AssetLoader::LoadSprite(world, c.address), &error) != nullptr, c.sprite);
        EXPECT_EQ(AwaitAsset(AssetLoader::LoadAudio(world, c.address), &error) != nullptr, c.audio);
        EXPECT_EQ(AwaitAsset(AssetLoader::LoadPrefab<Muzzle>(world, c.address), &error) != nullptr, c.prefab);
        ASSERT_TRUE(error);
        EXPECT_THROW(std::rethrow_exception(error), Engine::InvalidCastException);
        // One good load and two invalid casts make 3, since a failed cast keeps its use.
        EXPECT_EQ(AssetLoader::UsesCount(world, c.address), 3);
        EXPECT_EQ(Engine::Assets::Of(world).UseCount(c.address), 3);
    }
    EXPECT_EQ(AwaitAsset(AssetLoader::LoadSprite(world, "ui/portrait"))->address, "ui/portrait");
    EXPECT_EQ(AwaitAsset(AssetLoader::LoadPrefab<Muzzle>(world, "vfx/muzzle"))->name(), "Muzzle");
}

}  // namespace
