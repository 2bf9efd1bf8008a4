// The battle's per-step work: bullets in flight against units and walls, and target choice.
// Goal: 100 live bullets and 10 units in under 0.1 ms per fixed step.

#include <fstream>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/io/object_pool.h"
#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "game/battle/match/battle_templates.h"
#include "game/battle/match/map_grid_service.h"
#include "game/battle/match/player.h"
#include "game/battle/units/layers.h"
#include "game/battle/units/projectile.h"
#include "game/battle/units/target_controller.h"
#include "game/battle/units/weapon_controller.h"

namespace
{

using namespace Ostrik;

// Constant stats, shared by the ten units through one pointer, so no unit differs from another in
// what its hero gives it.
struct Hero final : IHeroStats
{
    float Health() const override { return 1.0e6f; }
    float Speed() const override { return 10.0f; }
    float DamageMultiplier() const override { return 1.0f; }
    float MaxArmor() const override { return 0.0f; }
};

// A walled 500 x 500 floor, ten units in a ring and a supply of bullets flying out from the middle.
struct Battle
{
    // Members are initialized in declaration order, and the world has to come first: the scene is
    // a reference into it and the grid takes its time.
    Engine::World world;
    Engine::Scene& scene = world.sceneManager().CreateScene("Bench");
    Layers layers = Layers::Load(OSTRIK_CONTENT_DIR "/battle/Layers.json");
    BattleTemplates templates = BattleTemplates::Load(OSTRIK_CONTENT_DIR "/battle/Templates.json");
    MapGridService grid{world.time()};
    std::vector<Player*> units;
    std::vector<Projectile*> bullets;
    // The fixed seed gives the same sequence of bullet headings in each run, which keeps results
    // comparable.
    Engine::Random random{11};
    double now = 0.0;

    Battle()
    {
        grid.Initialize();
        auto box = [&](Engine::Vector3 center, Engine::Vector3 size, const char* layer)
        {
            Engine::GameObject* o = scene.CreateGameObject(layer);
            o->SetLayer(Engine::LayerMask::NameToLayer(layer));
            o->transform().SetPosition(center);
            o->AddComponent<Engine::BoxCollider>()->SetSize(size);
        };
        // The floor's top lies at y = 0 (centre -0.5, half height 0.5). The walls cover 248 to 250
        // on their side, flush with the floor's edge, and the last two are 496 long to fit between
        // the first two. They reach from y = 0 to 3, so bullets fired at 1.2 meet them.
        box({0, -0.5f, 0}, {500, 1, 500}, "Floor");
        box({0, 1.5f, 249}, {500, 3, 2}, "Wall");
        box({0, 1.5f, -249}, {500, 3, 2}, "Wall");
        box({249, 1.5f, 0}, {2, 3, 496}, "Wall");
        box({-249, 1.5f, 0}, {2, 3, 496}, "Wall");
        const auto hero = std::make_shared<Hero>();
        for (int i = 0; i < 10; ++i)
        {
            // 0.628 is about a tenth of a full turn in radians, so ten units spread evenly over
            // the ring; unit 0 stands at (20, 0, 0).
            const float a = static_cast<float>(i) * 0.628f;
            auto* object = scene.Instantiate(*templates.Find("Prefabs/Player"),
                                             {20.0f * std::cos(a), 0, 20.0f * std::sin(a)},
                                             Engine::Quaternion::identity());
            auto* player = object->GetComponent<Player>();
            player->Construct(nullptr, nullptr, nullptr);
            player->TargetController()->Construct(&grid, layers);
            player->SetHero(hero);
            player->Init("Unit");
            grid.Add(*player);
            units.push_back(player);
        }
        // The units must exist by now, as Fire() passes units[0] to each bullet.
        for (int i = 0; i < 100; ++i)
            bullets.push_back(Fire());
        Step();
    }

    // Sends one pooled bullet from the middle in a random level direction; (cos a, 0, sin a) has
    // length 1. The callback just returns true, so the benchmark adds no hit handling of its own.
    Projectile* Fire()
    {
        const float a = random.Range(0.0f, 6.2831853f);
        auto* bullet = Engine::ObjectPool::Spawn<Projectile>(*templates.Find("Vfx/Bullet_Rifle"), scene,
                                                             Engine::Vector3{0, 1.2f, 0},
                                                             Engine::Quaternion::identity());
        bullet->Init(
            *units[0], {std::cos(a), 0, std::sin(a)}, 140.0f, 400.0f,
            [](Engine::GameObject*, Character*, Engine::Vector3) { return true; },
            layers.UnitMask | layers.WallMask);
        return bullet;
    }

    // Moves the virtual clock by one fixed step before the world steps, so simulated time follows
    // the number of steps and not the machine's speed.
    void Step()
    {
        now += world.time().fixedDeltaTime();
        world.virtualClock()->Advance(world.time().fixedDeltaTime());
        world.Step();
    }

    // Keeps a hundred in the air.
    void Refill()
    {
        // The loop variable is a reference to the stored pointer; with a copy, the new bullet
        // would never reach the vector.
        for (auto*& bullet : bullets)
            if (!bullet->InFlight())
                bullet = Fire();
    }
};

void BM_ProjectileStep(benchmark::State& state)
{
    Battle battle;
    for (auto _ : state)
    {
        // Spawning replacements is kept out of the measured time, which leaves the step alone.
        state.PauseTiming();
        battle.Refill();
        state.ResumeTiming();
        battle.Step();
    }
    state.SetLabel("100 bullets, 10 units, one fixed step per frame");
}
// In microseconds, the goal of 0.1 ms reads as 100.
BENCHMARK(BM_ProjectileStep)->Unit(benchmark::kMicrosecond);

void BM_GetTarget(benchmark::State& state)
{
    Battle battle;
    TargetController& targeting = *battle.units[0]->TargetController();
    // Candidates are gathered once, before the loop, so the timing covers the choice among them
    // and not the search for them.
    targeting.UpdateCandidates();
    for (auto _ : state)
        benchmark::DoNotOptimize(targeting.GetTarget(30.0f));
    state.SetLabel("10 candidates");
}
BENCHMARK(BM_GetTarget)->Unit(benchmark::kMicrosecond);

}  // namespace
