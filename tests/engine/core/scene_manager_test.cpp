/*
 * Checks how scenes are loaded, replaced, unloaded and searched, and when in a frame a change
 * takes effect. The fixture registers two scenes by name in the world's catalog and collects load
 * and unload notifications in two lists. Called outside a frame, LoadScene takes effect at once;
 * async requests and loads asked for from inside Update take effect later, as the runner advances
 * frames.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/ref.h"
#include "engine/core/scene_manager.h"
#include "tests/engine/core/world_fixture.h"

namespace EngineTest
{
namespace
{

using ::testing::ElementsAre;

struct Tagged : Engine::Component
{
};

class SceneManagerTest : public ::testing::Test
{
protected:
    SceneManagerTest()
    {
        auto& catalog = world.sceneCatalog();
        // Registration has to come before any load, since an unknown name throws at the call.
        catalog.Register("Menu",
                         [](Engine::Scene& s) { s.CreateGameObject("MenuRoot")->AddComponent<Tagged>(); });
        catalog.Register("Battle",
                         [](Engine::Scene& s)
                         {
                             s.CreateGameObject("Hidden")->SetActive(false);
                             s.CreateGameObject("Arena");
                         });
        manager.sceneLoaded.Add([this](Engine::Scene& s, Engine::LoadSceneMode)
                                { loaded.push_back(s.name()); });
        manager.sceneUnloaded.Add([this](const std::string& name) { unloaded.push_back(name); });
    }

    std::vector<std::string> loaded;  // before the world: its teardown still reports unloads
    std::vector<std::string> unloaded;
    Engine::World world;
    // Members are built in this order and destroyed in reverse, so the runner and the manager
    // reference, which both depend on the world, must follow it.
    Engine::HeadlessRunner runner{world, 0.25};
    Engine::SceneManager& manager = world.sceneManager();
};

TEST_F(SceneManagerTest, AsyncLoadCompletesOnALaterFrameWithANotification)
{
    manager.LoadScene("Menu");
    runner.RunFrames(1);
    const auto operation = manager.LoadSceneAsync("Battle", Engine::LoadSceneMode::Additive);
    int completions = 0;
    // Adding the handler after the request is early enough, because the load cannot complete
    // before a frame is run.
    operation->completed.Add([&](Engine::AsyncOperation&) { ++completions; });
    EXPECT_FALSE(operation->isDone());
    EXPECT_EQ(manager.GetSceneByName("Battle"), nullptr);
    runner.RunFrames(1);
    EXPECT_TRUE(operation->isDone());
    EXPECT_NE(manager.GetSceneByName("Battle"), nullptr);
    EXPECT_EQ(completions, 1);
    EXPECT_THAT(loaded, ElementsAre("Menu", "Battle"));
    EXPECT_EQ(manager.sceneCount(), 2);
    EXPECT_EQ(manager.GetActiveScene().name(), "Menu");  // additive keeps the active scene
}

TEST_F(SceneManagerTest, SingleLoadReplacesAllButThePersistentScene)
{
    manager.LoadScene("Menu");
    manager.LoadScene("Battle", Engine::LoadSceneMode::Additive);
    Engine::GameObject* keeper = manager.GetActiveScene().CreateGameObject("Keeper");
    // The keeper was created in Menu, which is still active after the additive load, so it would
    // be unloaded with Menu if it were not moved out here.
    manager.DontDestroyOnLoad(*keeper);
    Engine::Ref<Tagged> menuTag = manager.FindObjectOfType<Tagged>();
    ASSERT_TRUE(menuTag);

    manager.LoadSceneAsync("Battle");
    runner.RunFrames(2);
    EXPECT_FALSE(menuTag);
    // This Battle is the additive one loaded earlier. The new load replaces it even though the
    // names are equal.
    EXPECT_THAT(unloaded, ElementsAre("Menu", "Battle"));
    // The persistent scene that holds the keeper is not part of this count.
    EXPECT_EQ(manager.sceneCount(), 1);
    EXPECT_EQ(manager.GetActiveScene().name(), "Battle");
    EXPECT_EQ(manager.FindGameObject("Keeper"), keeper);
}

TEST_F(SceneManagerTest, UnloadByNameAndFindAmongLoadedScenes)
{
    manager.LoadScene("Battle");
    manager.LoadScene("Menu", Engine::LoadSceneMode::Additive);
    EXPECT_NE(manager.FindObjectOfType<Tagged>(), nullptr);
    EXPECT_NE(manager.FindGameObject("Arena"), nullptr);
    EXPECT_EQ(manager.FindGameObject("Hidden"), nullptr);  // inactive
    EXPECT_EQ(manager.FindGameObject("Nobody"), nullptr);

    const auto operation = manager.UnloadSceneAsync("Menu");
    ASSERT_NE(operation, nullptr);
    runner.RunFrames(2);
    EXPECT_TRUE(operation->isDone());
    EXPECT_EQ(manager.FindObjectOfType<Tagged>(), nullptr);
    // A scene that is no longer loaded gives a null operation and not an exception.
    EXPECT_EQ(manager.UnloadSceneAsync("Menu"), nullptr);
}

TEST_F(SceneManagerTest, AsyncLoadRequestedInAFrameDoesNotCompleteInThatFrame)
{
    struct Requester : Engine::Component
    {
        std::shared_ptr<Engine::AsyncOperation> operation;
        void Update() override
        {
            // Asks once, so that a second Update cannot replace the operation the test is
            // watching.
            if (!operation)
                operation = world().sceneManager().LoadSceneAsync("Battle", Engine::LoadSceneMode::Additive);
        }
    };
    manager.LoadScene("Menu");
    auto* requester = manager.GetActiveScene().CreateGameObject("R")->AddComponent<Requester>();
    runner.RunFrames(1);
    ASSERT_TRUE(requester->operation);
    EXPECT_FALSE(requester->operation->isDone());
    runner.RunFrames(1);
    EXPECT_TRUE(requester->operation->isDone());
}

TEST_F(SceneManagerTest, LoadRequestedInsideAFrameWaitsForItsEnd)
{
    struct Loader : Engine::Component
    {
        explicit Loader(bool& saw) : sawBattle(saw) {}
        // Refers to a local of the test, because the component no longer exists when the result is
        // read.
        bool& sawBattle;
        void Update() override
        {
            // This does not run again on a later frame: the loader's own scene is replaced when
            // the frame ends.
            world().sceneManager().LoadScene("Battle");
            sawBattle = world().sceneManager().GetSceneByName("Battle") != nullptr;
        }
    };
    manager.LoadScene("Menu");
    // Starts as true, so a false result proves that Update ran and looked.
    bool sawBattle = true;
    Engine::Ref<Loader> loader =
        manager.GetActiveScene().CreateGameObject("L")->AddComponent<Loader>(sawBattle);
    runner.RunFrames(1);
    EXPECT_FALSE(sawBattle);
    EXPECT_FALSE(loader);  // its scene was replaced at the end of the frame
    EXPECT_EQ(manager.GetActiveScene().name(), "Battle");
}

TEST_F(SceneManagerTest, UnknownSceneIsRefusedAtTheCall)
{
    EXPECT_THROW(manager.LoadScene("Nowhere"), Engine::ArgumentException);
    EXPECT_THROW(manager.LoadSceneAsync("Nowhere"), Engine::ArgumentException);
    // The two refused loads left nothing behind. With no scene loaded, asking for the active one
    // throws.
    EXPECT_THROW(manager.GetActiveScene(), Engine::InvalidOperationException);
}

}  // namespace
}  // namespace EngineTest
