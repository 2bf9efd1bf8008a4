#include "engine/core/headless_runner.h"
#include "engine/core/world.h"
#include "engine/io/asset_catalog.h"
#include "engine/io/assets.h"
#include "game/core/asset_loader.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>

namespace
{

using Ostrik::AssetLoader;

struct Icon
{
    int id = 0;
};
struct Sound
{
};

class AssetLoaderTest : public ::testing::Test
{
protected:
    AssetLoaderTest() : runner(world, 0.1)
    {
        Engine::Assets::Reset();
        Engine::AssetCatalog::Clear();
        AssetLoader::Reset();
        Engine::Assets::Attach(world);
        Engine::AssetCatalog::Add<Icon>("icon", std::function<std::shared_ptr<Icon>()>([this] {
                                            ++loads;
                                            return std::make_shared<Icon>(Icon{7});
                                        }));
        Engine::AssetCatalog::Add<Icon>("flaky", std::function<std::shared_ptr<Icon>()>([this] {
                                             if (++flakyLoads == 1)
                                             {
                                                 throw std::runtime_error("disk hiccup");
                                             }
                                             return std::make_shared<Icon>(Icon{9});
                                         }));
    }
    ~AssetLoaderTest() override
    {
        Engine::Assets::Reset();
        Engine::AssetCatalog::Clear();
        AssetLoader::Reset();
    }

    template <typename T>
    std::shared_ptr<T> LoadNow(const std::string& address, std::exception_ptr* error = nullptr)
    {
        std::shared_ptr<T> result;
        bool done = false;
        AssetLoader::Load<T>(address).Subscribe(
            [&](const std::shared_ptr<T>& asset) {
                result = asset;
                done = true;
            },
            [&](std::exception_ptr e) {
                if (error != nullptr)
                {
                    *error = e;
                }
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
    EXPECT_EQ(AssetLoader::UsesCount("icon"), 2);

    AssetLoader::Release("icon");
    EXPECT_EQ(AssetLoader::UsesCount("icon"), 1);
    EXPECT_EQ(Engine::Assets::UseCount("icon"), 1);
    AssetLoader::Release("icon");
    EXPECT_EQ(AssetLoader::UsesCount("icon"), 0);
    EXPECT_EQ(Engine::Assets::UseCount("icon"), 0);

    // Released entirely, so the next load loads again.
    LoadNow<Icon>("icon");
    EXPECT_EQ(loads, 2);
}

TEST_F(AssetLoaderTest, ReleaseOfEmptyOrUnknownAddressDoesNothing)
{
    LoadNow<Icon>("icon");
    AssetLoader::Release("");
    AssetLoader::Release("never-loaded");
    EXPECT_EQ(AssetLoader::UsesCount("icon"), 1);
}

TEST_F(AssetLoaderTest, WrongTypeIsAnInvalidCastAndKeepsItsUse)
{
    std::exception_ptr error;
    EXPECT_FALSE(LoadNow<Sound>("icon", &error));
    ASSERT_TRUE(error);
    EXPECT_THROW(std::rethrow_exception(error), Engine::InvalidCastException);
    EXPECT_EQ(AssetLoader::UsesCount("icon"), 1);
}

TEST_F(AssetLoaderTest, FailedLoadIsNotKeptSoTheNextLoadTriesAgain)
{
    std::exception_ptr error;
    EXPECT_FALSE(LoadNow<Icon>("flaky", &error));
    EXPECT_TRUE(error);
    EXPECT_EQ(AssetLoader::UsesCount("flaky"), 0);

    const auto second = LoadNow<Icon>("flaky");
    ASSERT_TRUE(second);
    EXPECT_EQ(second->id, 9);
    EXPECT_EQ(flakyLoads, 2);

    EXPECT_FALSE(LoadNow<Icon>("missing", &error));
    EXPECT_EQ(AssetLoader::UsesCount("missing"), 0);
}

} // namespace
