/*
 * Plays a match on the engine, with State building the arena and its population and Frame
 * advancing the world by one frame. Units walk between random goals and spawn pooled bullets in
 * FixedUpdate, bullets trace their path and damage zombies, and zombies chase and bite units in
 * Update. They meet through one Shared, which lists both sides and holds the counters that Hash
 * and the accessors read. Positions are drawn from the world's generator, so the order of the
 * draws is part of the replayed result.
 */
#include "bench/match/synthetic_match.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "bench/physics/bench_arena.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/headless_runner.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/io/object_pool.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"

namespace Synthetic
{
namespace
{

using namespace Engine;

constexpr int WallLayer = 8;
constexpr int LowWallLayer = 9;
constexpr int FloorLayer = 10;
constexpr int UnitLayer = 11;
constexpr int ZombieLayer = 12;
constexpr int PickupLayer = 13;
constexpr int BulletLayer = 14;

class Walker;
class Zombie;

// What the components have in common. The lists don't own their entries; a killed unit or zombie
// is moved and healed, not destroyed, so the pointers stay good throughout the match.
struct Shared
{
    int shots = 0;
    int kills = 0;
    int collected = 0;
    float reach = 240.0f;  // spawn points and goals lie within this of the centre
    std::vector<Walker*> units;
    std::vector<Zombie*> zombies;
    Scene* scene = nullptr;
    const Template* bullet = nullptr;

    // The braces fix the order of the two draws, x before z. As arguments in parentheses their
    // order would be up to the compiler, and builds could place things differently.
    Vector3 RandomPoint(Random& random) const
    {
        return {random.Range(-reach, reach), 0, random.Range(-reach, reach)};
    }
};

// A pooled projectile. The Walker that spawns it fills in shared, direction and left, since an
// instance may come back from an earlier flight.
class Bullet : public Component
{
public:
    Shared* shared = nullptr;
    Vector3 direction;
    // Distance the bullet may still travel, not time.
    float left = 0.0f;

    void Awake() override { _body = GetComponent<Rigidbody>(); }
    void FixedUpdate() override;

private:
    Rigidbody* _body = nullptr;
};

class Walker : public Component
{
public:
    explicit Walker(Shared& shared) : _shared(shared) {}
    int health = 100;

    void Awake() override { _body = GetComponent<Rigidbody>(); }
    void Start() override { _goal = _shared.RandomPoint(world().random()); }
    void FixedUpdate() override;
    // A unit at zero health is healed and moved within the same call. Its goal and cooldown carry
    // over, so it walks on from the new place towards the old goal.
    void Hit(int damage)
    {
        health -= damage;
        if (health <= 0)
        {
            health = 100;
            transform().SetPosition(_shared.RandomPoint(world().random()));
        }
    }

private:
    Shared& _shared;
    Rigidbody* _body = nullptr;
    Vector3 _goal;
    float _cooldown = 0.0f;
};

// Chases the nearest unit through its NavMeshAgent. The target is chosen again only when _replan
// runs out, so between choices the agent heads for where the unit stood then.
class Zombie : public Component
{
public:
    explicit Zombie(Shared& shared) : _shared(shared) {}
    int health = 60;

    void Awake() override { _agent = GetComponent<NavMeshAgent>(); }
    void Update() override
    {
        const float dt = time().deltaTime();
        _replan -= dt;
        _bite -= dt;
        if (_replan <= 0.0f)
        {
            // The random part spreads the replans of different zombies over time, so their path
            // requests don't keep falling on the same frame.
            _replan = 1.0f + world().random().Range(0.0f, 0.5f);
            _target = Nearest();
            if (_target != nullptr)
                _agent->SetDestination(_target->transform().position());
        }
        // Compares squared distances: 2.25 is a reach of 1.5. The cooldown of 0.5 limits a zombie
        // to about two bites a second, and twenty bites of 5 bring a unit down from 100.
        if (_target != nullptr && _bite <= 0.0f &&
            (_target->transform().position() - transform().position()).sqrMagnitude() < 2.25f)
        {
            _bite = 0.5f;
            _target->Hit(5);
        }
    }
    void Hit(int damage)
    {
        health -= damage;
        if (health > 0)
            return;
        ++_shared.kills;
        health = 60;
        _agent->Warp(_shared.RandomPoint(world().random()));
        // Makes the next Update pick a target from the new place before it tests for a bite.
        _replan = 0.0f;
    }

private:
    Walker* Nearest() const
    {
        Walker* best = nullptr;
        float bestDistance = 0.0f;
        for (Walker* unit : _shared.units)
        {
            const float d = (unit->transform().position() - transform().position()).sqrMagnitude();
            // The strict comparison keeps the earlier unit on a tie, so the choice follows list
            // order.
            if (best == nullptr || d < bestDistance)
            {
                best = unit;
                bestDistance = d;
            }
        }
        return best;
    }

    Shared& _shared;
    NavMeshAgent* _agent = nullptr;
    Walker* _target = nullptr;
    float _replan = 0.0f;
    float _bite = 0.0f;
};

class Pickup : public Component
{
public:
    explicit Pickup(Shared& shared) : _shared(shared) {}
    void OnTriggerEnter(Collider& other) override
    {
        // Zombies and bullets can touch the trigger too, but only units collect.
        if (other.gameObject().layer() != UnitLayer)
            return;
        ++_shared.collected;
        Vector3 next = _shared.RandomPoint(world().random());
        next.y = 0.5f;
        transform().SetPosition(next);
    }

private:
    Shared& _shared;
};

void Bullet::FixedUpdate()
{
    const float step = 40.0f * time().fixedDeltaTime();
    const Vector3 at = transform().position();
    RaycastHit hit;
    // The ray covers just this step's travel, so a thin wall can't be skipped between two
    // positions. Low walls are left out of the mask and don't stop bullets.
    if (Physics::Of(world()).Raycast(at, direction, hit, step, (1 << WallLayer) | (1 << ZombieLayer)))
    {
        // A wall has no Zombie, so there the bullet only despawns. Hits of 25 take a zombie from
        // 60 to 35, 10 and then -15, a kill on the third.
        if (hit.collider != nullptr)
            if (auto* zombie = hit.collider->GetComponent<Zombie>())
                zombie->Hit(25);
        ObjectPool::Despawn(&gameObject());
        return;
    }
    left -= step;
    if (left <= 0.0f)
    {
        ObjectPool::Despawn(&gameObject());
        return;
    }
    _body->MovePosition(at + direction * step);
}

void Walker::FixedUpdate()
{
    const float dt = time().fixedDeltaTime();
    const Vector3 at = transform().position();
    Vector3 toGoal = _goal - at;
    toGoal.y = 0.0f;
    const float distance = toGoal.magnitude();
    // Picking a new goal within 1 unit also keeps the division below away from zero. Otherwise the
    // unit moves 6 units a second: at distance 3 and a step of 0.02 s, the factor is 0.12 / 3 =
    // 0.04.
    if (distance < 1.0f)
        _goal = _shared.RandomPoint(world().random());
    else
        _body->MovePosition(at + toGoal * (std::min(distance, 6.0f * dt) / distance));

    _cooldown -= dt;
    if (_cooldown > 0.0f)
        return;
    Zombie* aim = nullptr;
    // Starting from the squared range means that only zombies closer than 20 can be chosen. With
    // none there the cooldown stays spent, and the search runs again on the next step.
    float best = 20.0f * 20.0f;
    for (Zombie* zombie : _shared.zombies)
    {
        const float d = (zombie->transform().position() - at).sqrMagnitude();
        if (d < best)
        {
            best = d;
            aim = zombie;
        }
    }
    if (aim == nullptr)
        return;
    _cooldown = 0.25f;
    Vector3 direction = aim->transform().position() - at;
    direction.y = 0.0f;
    // The muzzle sits one unit up and one unit ahead. As direction has no height, the bullet flies
    // level, at the height of the zombies' capsule centres.
    const Vector3 muzzle = at + Vector3(0, 1, 0) + direction.normalized();
    auto* bullet = ObjectPool::Spawn<Bullet>(*_shared.bullet, *_shared.scene, muzzle, Quaternion::identity());
    bullet->shared = &_shared;
    bullet->direction = direction.normalized();
    bullet->left = 25.0f;
    ++_shared.shots;
}

// FNV-1a over raw bytes. Each byte is mixed into the result so far, so the same data in another
// order gives another hash.
void Fold(std::uint64_t& hash, const void* data, std::size_t size)
{
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i)
    {
        hash ^= p[i];
        hash *= 1099511628211ull;
    }
}

// Hashes the bits of the floats, so even the smallest drift in a position shows.
void Fold(std::uint64_t& hash, Vector3 v)
{
    const float xyz[3] = {v.x, v.y, v.z};
    Fold(hash, xyz, sizeof(xyz));
}

}  // namespace

// Member order matters: members are destroyed in reverse, so the world and its components go
// before the Shared they refer to. The template's lambda captures this, so a State must stay at
// one address.
struct Match::State
{
    Shared shared;
    World world;
    HeadlessRunner runner{world, 1.0 / 60.0};
    Template bullet{"Bullet", [this](GameObject& root)
                    {
                        root.SetLayer(BulletLayer);
                        root.AddComponent<SphereCollider>()->SetRadius(0.1f);
                        root.AddComponent<Rigidbody>()->SetIsKinematic(true);
                        root.AddComponent<Bullet>()->shared = &shared;
                    }};

    explicit State(const MatchOptions& options) : world(WorldOptions{.seed = options.seed})
    {
        Scene& scene = world.sceneManager().CreateScene("Battle");
        shared.scene = &scene;
        shared.bullet = &bullet;
        // Keeps spawns and goals 10 units inside the outer walls: a half of 250 gives 240.
        shared.reach = options.arenaHalf - 10.0f;
        NavMeshGeometry geometry;
        // Each block becomes both a collider and navigation geometry, so that paths and physics
        // agree on the arena.
        BenchArena::Build(
            [&](Vector3 center, Vector3 size, BenchArena::Block block)
            {
                auto* go = scene.CreateGameObject(block == BenchArena::Block::Floor ? "Floor" : "Wall");
                go->SetLayer(block == BenchArena::Block::Floor  ? FloorLayer
                             : block == BenchArena::Block::Wall ? WallLayer
                                                                : LowWallLayer);
                go->transform().SetPosition(center);
                go->AddComponent<BoxCollider>()->SetSize(size);
                geometry.AddBox(center, size, block == BenchArena::Block::Floor);
            },
            options.arenaHalf, options.walls);
        // With no path the mesh is built in memory, which is what ReplayOptions leads to.
        NavMesh::Of(world).SetData(options.navBake.empty()
                                       ? NavMeshData::Build(geometry)
                                       : NavMeshData::LoadOrBake(geometry, {}, options.navBake));

        Random& random = world.random();
        // Units, zombies and pickups draw from one generator in turn. Changing the order or a
        // count shifts the later positions and so the replay hash.
        for (int i = 0; i < options.units; ++i)
        {
            auto* go = scene.CreateGameObject("Unit");
            go->SetLayer(UnitLayer);
            go->transform().SetPosition(shared.RandomPoint(random));
            go->AddComponent<CapsuleCollider>()->SetCenter({0, 1, 0});
            go->AddComponent<Rigidbody>()->SetIsKinematic(true);
            shared.units.push_back(go->AddComponent<Walker>(shared));
        }
        for (int i = 0; i < options.zombies; ++i)
        {
            auto* go = scene.CreateGameObject("Zombie");
            go->SetLayer(ZombieLayer);
            go->transform().SetPosition(shared.RandomPoint(random));
            go->AddComponent<CapsuleCollider>()->SetCenter({0, 1, 0});
            go->AddComponent<Rigidbody>()->SetIsKinematic(true);
            go->AddComponent<NavMeshAgent>()->SetSpeed(3.0f);
            shared.zombies.push_back(go->AddComponent<Zombie>(shared));
        }
        for (int i = 0; i < options.pickups; ++i)
        {
            auto* go = scene.CreateGameObject("Pickup");
            go->SetLayer(PickupLayer);
            Vector3 at = shared.RandomPoint(random);
            at.y = 0.5f;
            go->transform().SetPosition(at);
            auto* sphere = go->AddComponent<SphereCollider>();
            sphere->SetRadius(1.0f);
            sphere->SetIsTrigger(true);
            go->AddComponent<Pickup>(shared);
        }
    }
};

// ReplayHash belongs to these values together with ReplayFrames, so changing one of them calls for
// a new pinned hash.
MatchOptions ReplayOptions()
{
    MatchOptions options;
    options.seed = 11;
    options.arenaHalf = 40.0f;
    options.walls = 24;
    options.units = 4;
    options.zombies = 12;
    options.pickups = 8;
    return options;
}

Match::Match(const MatchOptions& options) : _state(std::make_unique<State>(options)) {}
// Defined here because unique_ptr needs the complete State to delete it, and the header only
// declares that type.
Match::~Match() = default;

void Match::Frame()
{
    _state->runner.RunFrames(1);
}

std::uint64_t Match::Hash() const
{
    std::uint64_t hash = 14695981039346656037ull;
    const Shared& s = _state->shared;
    for (const Walker* unit : s.units)
    {
        Fold(hash, unit->transform().position());
        Fold(hash, &unit->health, sizeof(unit->health));
    }
    // Zombies follow units, each list in creation order, and this order is part of the pinned
    // hash.
    for (const Zombie* zombie : s.zombies)
    {
        Fold(hash, zombie->transform().position());
        Fold(hash, &zombie->health, sizeof(zombie->health));
    }
    const int counters[3] = {s.shots, s.kills, s.collected};
    Fold(hash, counters, sizeof(counters));
    return hash;
}

int Match::shots() const
{
    return _state->shared.shots;
}
int Match::kills() const
{
    return _state->shared.kills;
}
int Match::collected() const
{
    return _state->shared.collected;
}
World& Match::world()
{
    return _state->world;
}

}  // namespace Synthetic
