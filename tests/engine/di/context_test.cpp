/*
 * Checks how the project and scene contexts tie containers to a running world. The fixture
 * registers two scenes, Loading and Battle, and gives only Battle its own installer, which rebinds
 * Modals and adds Stats and a card factory. Components record the owner name of the Modals they
 * were given, which tells the context that served them. Service events go to a list shared by the
 * tests and emptied before each one, while frames are stepped by a headless runner.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/headless_runner.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/di/context.h"

namespace Engine
{
namespace
{

std::vector<std::string> events;

struct Modals
{
    std::string owner;
};

class Stats : public IInitializable, public ITickable, public IDisposable
{
public:
    explicit Stats(Modals& modals) : _modals(modals) {}
    // Writes the owner as well, so the entry shows which context filled the constructor.
    void Initialize() override { events.push_back("init stats, modals of " + _modals.owner); }
    void Tick() override { ++ticks; }
    void Dispose() override { events.push_back("dispose stats"); }
    int ticks = 0;

private:
    Modals& _modals;
};

// A scene component that awaits its services.
class Hud : public Component, public Injectable<Hud>
{
public:
    // Stats is optional here because the Loading scene uses the same component and has no such
    // service.
    void Construct(Modals& modals, Stats* stats)
    {
        owner = modals.owner;
        hasStats = stats != nullptr;
    }
    // The owner is empty until Construct sets it, so this records whether injection came before
    // Awake.
    void Awake() override { awokeInjected = !owner.empty(); }
    std::string owner;
    bool hasStats = false;
    bool awokeInjected = false;
};

class Card : public Component, public Injectable<Card>
{
public:
    void Cosntruct(Modals& modals) { owner = modals.owner; }
    std::string owner;
};

class Badge : public Component, public Injectable<Badge>
{
public:
    // Takes Stats by reference, so it needs a context that binds it, which here is Battle's.
    void Constuct(Stats& s) { stats = &s; }
    Stats* stats = nullptr;
};

struct CardFactory : TemplateFactory<Card>
{
    using TemplateFactory<Card>::TemplateFactory;
};

class ContextTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        events.clear();
        world.sceneCatalog().Register("Loading",
                                      [](Scene& s) { s.CreateGameObject("Text")->AddComponent<Hud>(); });
        world.sceneCatalog().Register("Battle",
                                      [](Scene& s) { s.CreateGameObject("Hud")->AddComponent<Hud>(); });
        project.AddInstaller([](Container& c)
                             { c.Bind<Modals>().FromInstance(std::make_shared<Modals>(Modals{"project"})); });
        // Applies to scenes of this name alone; Loading falls back to the project's bindings.
        project.AddSceneInstaller(
            "Battle",
            [](Container& c)
            {
                c.Bind<Modals>().FromInstance(std::make_shared<Modals>(Modals{"battle"}));
                // Made with the scene, without anyone asking for it.
                c.Bind<Stats>().NonLazy();
                c.Bind<CardFactory>();
            });
    }

    // Declared before the runner and the project context, which are both built on it and therefore
    // destroyed before it.
    World world;
    HeadlessRunner runner{world};
    ProjectContext project{world};
};

TEST_F(ContextTest, SceneContextShadowsProjectBindingsAndInjectsSceneComponents)
{
    // Loaded before the project starts, so Start has to inject scenes that are already there.
    // Battle below covers the other case, a load after Start.
    world.sceneManager().LoadScene("Loading");
    project.Start();
    Hud* loadingHud = world.sceneManager().FindObjectOfType<Hud>();
    ASSERT_NE(loadingHud, nullptr);
    EXPECT_EQ(loadingHud->owner, "project");
    EXPECT_FALSE(loadingHud->hasStats);

    // Additive keeps Loading open, so both contexts exist side by side. No frame is run: the
    // components are already injected when the load returns.
    world.sceneManager().LoadScene("Battle", LoadSceneMode::Additive);
    Scene* battle = world.sceneManager().GetSceneByName("Battle");
    Hud* hud = battle->FindObjectOfType<Hud>();
    EXPECT_EQ(hud->owner, "battle");
    EXPECT_TRUE(hud->hasStats);
    // Exactly one entry: a single Stats was initialized, with the scene's Modals and not the
    // project's.
    EXPECT_EQ(events, std::vector<std::string>{"init stats, modals of battle"});
    EXPECT_EQ(project.SceneContainer(*battle)->Resolve<Modals>().owner, "battle");
    EXPECT_EQ(project.container().Resolve<Modals>().owner, "project");
}

TEST_F(ContextTest, SceneServicesTickEachFrameAndAreDisposedWithTheScene)
{
    project.Start();
    world.sceneManager().LoadScene("Battle");
    Scene* battle = world.sceneManager().GetSceneByName("Battle");
    Stats& stats = project.SceneContainer(*battle)->Resolve<Stats>();
    // One tick per frame, with no call from the test.
    runner.RunFrames(3);
    EXPECT_EQ(stats.ticks, 3);
    // Replaces Battle. After the next frame the scene is gone and its services are disposed, so
    // the stats reference must not be used from here on.
    world.sceneManager().LoadScene("Loading");
    runner.RunFrames(1);
    EXPECT_EQ(world.sceneManager().GetSceneByName("Battle"), nullptr);
    EXPECT_EQ(events.back(), "dispose stats");
}

TEST_F(ContextTest, TemplateFactoryInjectsEveryComponentOfTheCopyBeforeItWakes)
{
    project.Start();
    world.sceneManager().LoadScene("Battle");
    Scene* battle = world.sceneManager().GetSceneByName("Battle");
    // The copy has injectable components on its root and on a child, so injecting the root alone
    // would not be enough.
    Template cardTemplate("Card",
                          [](GameObject& root)
                          {
                              root.AddComponent<Card>();
                              // Created under the root so that it belongs to the copy and is
                              // reached by the same injection.
                              GameObject* child = root.scene().CreateGameObject("Child", &root.transform());
                              child->AddComponent<Hud>();
                              child->AddComponent<Badge>();
                          });
    Transform& parent = battle->FindObjectOfType<Hud>()->transform();
    Card* card = project.SceneContainer(*battle)->Resolve<CardFactory>().Create(cardTemplate, &parent);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->owner, "battle");
    EXPECT_EQ(card->transform().parent(), &parent);
    Hud* childHud = card->GetComponentInChildren<Hud>();
    EXPECT_EQ(childHud->owner, "battle");
    // By the time of Awake the child had its services, not just once Create returned.
    EXPECT_TRUE(childHud->awokeInjected);
    EXPECT_EQ(card->GetComponentInChildren<Badge>()->stats,
              &project.SceneContainer(*battle)->Resolve<Stats>());
}

TEST_F(ContextTest, ProjectTemplateBindingSurvivesSceneLoads)
{
    world.sceneManager().LoadScene("Loading");
    // Must be added before Start, which runs the installers.
    project.AddInstaller(
        [](Container& c)
        {
            c.Bind<Card>()
                .FromTemplate(Template("GlobalUi", [](GameObject& root) { root.AddComponent<Card>(); }))
                .NonLazy();
        });
    project.Start();
    Card& card = project.container().Resolve<Card>();
    EXPECT_EQ(card.owner, "project");
    // Follows the object's lifetime, so it can be tested after the scene change, when a plain
    // reference might be left dangling.
    Ref<Card> ref(&card);
    world.sceneManager().LoadScene("Battle");
    // Gives the replaced scene a frame to go away before the card is looked at.
    runner.RunFrames(1);
    EXPECT_TRUE(ref);
    // The same object as before, not a second copy made on request.
    EXPECT_EQ(&project.container().Resolve<Card>(), ref.Get());
}

}  // namespace
}  // namespace Engine
