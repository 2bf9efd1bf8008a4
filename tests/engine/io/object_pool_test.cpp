/*
 * Exercises the object pool against a real world and scene: spawning, returning, reuse,
 * destruction behind the pool's back and clearing. Components write their callbacks to a shared
 * journal, and the tests compare that journal with the expected order. The fixture points the
 * journal at its own list and takes it away again before the world is torn down. Where objects are
 * destroyed, a frame is run before the result is checked.
 */
#include "engine/io/object_pool.h"

#include "engine/core/headless_runner.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/world.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

// Namespace-wide because the components have no way to reach the fixture; it is null except
// between SetUp and TearDown.
std::vector<std::string>* journal = nullptr;

void Note(const char* event)
{
    if (journal != nullptr)  // the world tears down after the test
    {
        journal->push_back(event);
    }
}

// Journals the component callbacks and the pool's own callbacks in one list, so their order
// relative to each other can be checked.
class Effect : public Engine::Component, public Engine::IPoolable
{
public:
    void OnEnable() override { Note("enable"); }
    void OnDisable() override { Note("disable"); }
    void OnSpawn() override { Note("spawn"); }
    void OnDespawn() override { Note("despawn"); }
};

class ObjectPoolTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        journal = &events;
        scene = &world.sceneManager().CreateScene("Battle");
        parent = &scene->CreateGameObject("Vfx")->transform();
        other = &scene->CreateGameObject("Bullets")->transform();
    }
    void TearDown() override
    {
        Engine::ObjectPool::Clear(world);
        // Members are destroyed in reverse order, so events goes before world; without this reset,
        // callbacks during the world's teardown would append to a dead vector.
        journal = nullptr;
    }

    Engine::World world;
    Engine::HeadlessRunner runner{world};
    Engine::Scene* scene = nullptr;
    Engine::Transform* parent = nullptr;
    Engine::Transform* other = nullptr;
    // The root sits at (0, 2, 0) rather than the origin, so a spawn at the template's pose can be
    // told from one at a default pose.
    Engine::Template effect{"Effect", [](Engine::GameObject& root)
                            {
                                root.AddComponent<Effect>();
                                root.transform().SetLocalPosition({0, 2, 0});
                            }};
    std::vector<std::string> events;
};

TEST_F(ObjectPoolTest, TakenAndReturnedObjectsAreToldAndReused)
{
    Effect* first = Engine::ObjectPool::Spawn<Effect>(effect, *parent, Engine::Vector3(1, 0, 0),
                                                      Engine::Quaternion::identity());
    ASSERT_NE(first, nullptr);
    // OnSpawn comes after OnEnable, and on return OnDespawn comes before OnDisable: the pool's
    // callbacks run while the component is enabled.
    EXPECT_EQ(events, (std::vector<std::string>{"enable", "spawn"}));
    EXPECT_TRUE(Engine::ObjectPool::IsSpawned(&first->gameObject()));

    events.clear();
    Engine::ObjectPool::Despawn(first);
    Engine::ObjectPool::Despawn(first);  // already back: ignored
    EXPECT_EQ(events, (std::vector<std::string>{"despawn", "disable"}));
    EXPECT_FALSE(first->gameObject().activeSelf());
    // One, not two: if the second Despawn had stored the object again, two later spawns could
    // share it.
    EXPECT_EQ(Engine::ObjectPool::IdleCount(effect, *scene), 1);

    events.clear();
    Effect* again = Engine::ObjectPool::Spawn<Effect>(effect, *other, Engine::Vector3(5, 0, 5),
                                                      Engine::Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(again, first);
    EXPECT_EQ(events, (std::vector<std::string>{"enable", "spawn"}));
    EXPECT_EQ(again->transform().parent(), other);
    EXPECT_EQ(again->transform().position(), Engine::Vector3(5, 0, 5));
    EXPECT_EQ(Engine::ObjectPool::IdleCount(effect, *scene), 0);
}

TEST_F(ObjectPoolTest, SpawnAtTheTemplatePoseAndAtTheSceneRoot)
{
    auto* child = Engine::ObjectPool::Spawn(effect, *parent);
    EXPECT_EQ(child->transform().localPosition(), Engine::Vector3(0, 2, 0));
    // Moves the copy off the template pose, so that the reuse below has to put it back at (0, 2,
    // 0).
    child->transform().SetLocalPosition({9, 9, 9});
    Engine::ObjectPool::Despawn(child);
    EXPECT_EQ(Engine::ObjectPool::Spawn(effect, *parent), child);
    EXPECT_EQ(child->transform().localPosition(), Engine::Vector3(0, 2, 0));

    auto* loose =
        Engine::ObjectPool::Spawn(effect, *scene, Engine::Vector3(3, 0, 0), Engine::Quaternion::identity());
    EXPECT_EQ(loose->transform().parent(), nullptr);
    EXPECT_EQ(loose->transform().position(), Engine::Vector3(3, 0, 0));
}

TEST_F(ObjectPoolTest, IdleCopyDestroyedWithItsParentIsNotHandedOut)
{
    auto* first = Engine::ObjectPool::Spawn(effect, *parent);
    Engine::ObjectPool::Despawn(first);
    Engine::Destroy(&parent->gameObject());
    runner.RunFrames(1);
    EXPECT_EQ(Engine::ObjectPool::IdleCount(effect, *scene), 0);
    auto* fresh = Engine::ObjectPool::Spawn(effect, *other);
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->activeSelf());
    EXPECT_EQ(fresh->transform().parent(), other);
}

// A scene unload takes copies that are out with it; the pool forgets them and makes new ones.
TEST_F(ObjectPoolTest, CopiesDestroyedWhileOutAreForgottenAndNeverHandedOut)
{
    for (int i = 0; i < 3; ++i)
    {
        Engine::ObjectPool::Spawn(effect, *parent);
    }
    Engine::Destroy(&parent->gameObject());
    runner.RunFrames(1);
    // The three dead copies are still tracked here; the next Spawn drops them and adds its own,
    // which gives 1.
    EXPECT_EQ(Engine::ObjectPool::TrackedCount(world), 3);

    auto* fresh = Engine::ObjectPool::Spawn(effect, *other);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(Engine::ObjectPool::TrackedCount(world), 1);
    Engine::ObjectPool::Despawn(fresh);
    EXPECT_EQ(Engine::ObjectPool::Spawn(effect, *other), fresh);
    EXPECT_TRUE(fresh->activeSelf());
    EXPECT_EQ(fresh->transform().parent(), other);
}

TEST_F(ObjectPoolTest, DespawnOfAnObjectThePoolDidNotMakeDestroysIt)
{
    auto* stranger = scene->CreateGameObject("Stranger");
    // The Ref reads null after the destruction, when the raw pointer can no longer be used.
    Engine::Ref<Engine::GameObject> ref(stranger);
    Engine::ObjectPool::Despawn(stranger);
    Engine::ObjectPool::Despawn(static_cast<Engine::GameObject*>(nullptr));
    runner.RunFrames(1);
    EXPECT_EQ(ref.Get(), nullptr);
}

// Journals the object's name as it is destroyed, which makes the order of destruction visible.
class Farewell : public Engine::Component
{
public:
    void OnDestroy() override { Note(gameObject().name().c_str()); }
};

// A replay destroys in the same order every run: pools in the order they first took a copy back,
// each in the order its copies came back.
TEST_F(ObjectPoolTest, ClearDestroysIdleCopiesInTheOrderTheyCameBackPoolByPool)
{
    std::vector<std::unique_ptr<Engine::Template>> templates;
    for (const char* name : {"Spark", "Smoke", "Flash"})
    {
        templates.push_back(std::make_unique<Engine::Template>(
            name, [](Engine::GameObject& root) { root.AddComponent<Farewell>(); }));
    }
    std::vector<Engine::GameObject*> out;
    // Takes Flash, Spark, Flash and Smoke; the running count added to the names makes them Flash1,
    // Spark2, Flash3 and Smoke4.
    for (int index : {2, 0, 2, 1})
    {
        out.push_back(Engine::ObjectPool::Spawn(*templates[static_cast<std::size_t>(index)], *parent));
        out.back()->SetName(out.back()->name() + std::to_string(out.size()));
    }
    // Returned in reverse: Smoke4, Flash3, Spark2, Flash1. The pools therefore rank Smoke, Flash,
    // Spark, and Flash1 is destroyed before Spark2 although it came back after it.
    for (int at : {3, 2, 1, 0})
    {
        Engine::ObjectPool::Despawn(out[static_cast<std::size_t>(at)]);
    }
    events.clear();
    Engine::ObjectPool::Clear(world);
    runner.RunFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"Smoke4", "Flash3", "Flash1", "Spark2"}));
    EXPECT_EQ(Engine::ObjectPool::TrackedCount(world), 0);
}

}  // namespace
