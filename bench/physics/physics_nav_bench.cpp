// Queries on an arena of the game's size: 500 x 500, a few hundred walls and low walls, units.

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/physics/bench_arena.h"
#include "engine/math/random.h"
#include "engine/nav/nav_mesh_data.h"
#include "engine/physics/physics_world.h"

namespace
{

using namespace Engine;

// These numbers are bit positions as well as layer ids: the query masks are built with 1 << layer,
// so each must stay distinct and small enough to shift within an int.
constexpr int WallLayer = 8;
constexpr int LowWallLayer = 9;
constexpr int FloorLayer = 10;
constexpr int UnitLayer = 11;

// Holds the same boxes twice, as colliders and as nav mesh input. The geometry is kept after
// construction because the build and bake benchmarks feed it to NavMeshData again.
struct Arena
{
    PhysicsWorld physics;
    std::shared_ptr<const NavMeshData> nav;
    NavMeshGeometry geometry;

    Arena()
    {
        BenchArena::Build(
            [&](Vector3 center, Vector3 size, BenchArena::Block block)
            {
                // Any block that is neither Floor nor Wall falls through to LowWallLayer, so a new
                // kind of block would be counted as a low wall.
                const int layer = block == BenchArena::Block::Floor  ? FloorLayer
                                  : block == BenchArena::Block::Wall ? WallLayer
                                                                     : LowWallLayer;
                physics.CreateCollider(ColliderShape::Box({}, size),
                                       Pose{center, Quaternion::identity(), Vector3::one()}, layer);
                geometry.AddBox(center, size, block == BenchArena::Block::Floor);
            });
        // A fixed seed puts the 200 units in the same places on every run. They go into physics
        // only, so the nav mesh is built without them.
        Random random(8);
        for (int i = 0; i < 200; ++i)
        {
            const Vector3 feet{random.Range(-240.0f, 240.0f), 0, random.Range(-240.0f, 240.0f)};
            physics.CreateCollider(ColliderShape::Capsule({0, 1, 0}, 0.5f, 2),
                                   Pose{feet, Quaternion::identity(), Vector3::one()}, UnitLayer);
        }
        // Has to follow BenchArena::Build, since the mesh is made from whatever boxes geometry
        // holds at this point.
        nav = NavMeshData::Build(geometry);
    }
};

Arena& TheArena()
{
    // Built on the first call and shared by all benchmarks here. Each one fetches it before its
    // timing loop, so construction is not part of any figure.
    static Arena arena;
    return arena;
}

Vector3 RandomPoint(Random& random, float y)
{
    return {random.Range(-240.0f, 240.0f), y, random.Range(-240.0f, 240.0f)};
}

Vector3 RandomGroundDirection(Random& random)
{
    // The angle covers one full turn and y is 0, so the result has length 1 and callers can scale
    // it straight to a distance.
    const float a = random.Range(0.0f, 6.2831853f);
    return {std::cos(a), 0, std::sin(a)};
}

void BM_RayCast(benchmark::State& state)
{
    auto& arena = TheArena();
    Random random(1);
    // Bits 8 and 11, that is 256 + 2048 = 2304: rays are tested against walls and units, while low
    // walls and the floor are masked out.
    const int mask = (1 << WallLayer) | (1 << UnitLayer);
    for (auto _ : state)
    {
        RaycastHit hit;
        benchmark::DoNotOptimize(
            arena.physics.Raycast(RandomPoint(random, 1), RandomGroundDirection(random), hit, 30, mask));
    }
}
BENCHMARK(BM_RayCast);

void BM_SphereOverlap(benchmark::State& state)
{
    auto& arena = TheArena();
    Random random(2);
    const int mask = (1 << WallLayer) | (1 << LowWallLayer);
    for (auto _ : state)
        benchmark::DoNotOptimize(arena.physics.OverlapSphere(RandomPoint(random, 0.5f), 1, mask));
}
BENCHMARK(BM_SphereOverlap);

// A grenade's damage sweep: straight up from the blast, endless, every default layer.
void BM_SphereCastAll(benchmark::State& state)
{
    auto& arena = TheArena();
    // The sphere's centre starts at y 0.5 with radius 2.5, so at the outset it already spans
    // heights from -2 to 3.
    Random random(3);
    for (auto _ : state)
        benchmark::DoNotOptimize(arena.physics.SphereCastAll(RandomPoint(random, 0.5f), 2.5f, {0, 1, 0}));
}
BENCHMARK(BM_SphereCastAll);

void BM_NavPath(benchmark::State& state)
{
    auto& arena = TheArena();
    Random random(4);
    NavMeshPath path;
    for (auto _ : state)
    {
        // Start and end lie in opposite strips, so every query has to cross between 400 and 480
        // units along x.
        const Vector3 from{random.Range(-240.0f, -200.0f), 0, random.Range(-240.0f, 240.0f)};
        const Vector3 to{random.Range(200.0f, 240.0f), 0, random.Range(-240.0f, 240.0f)};
        benchmark::DoNotOptimize(arena.nav->CalculatePath(from, to, NavMeshAreas::AllAreas, path));
    }
    // Both counters are set after the loop: corners describes the last path calculated, not an
    // average over the iterations.
    state.counters["polygons"] = arena.nav->polygonCount();
    state.counters["corners"] = static_cast<double>(path.corners().size());
}
BENCHMARK(BM_NavPath);

// What a zombie or a bot mostly asks: a target some 40 units away.
void BM_NavPathNear(benchmark::State& state)
{
    auto& arena = TheArena();
    Random random(6);
    NavMeshPath path;
    for (auto _ : state)
    {
        // The target is not clamped to the range of the starts: from x = 230, heading along +x, it
        // lands at x = 270.
        const Vector3 from = RandomPoint(random, 0);
        benchmark::DoNotOptimize(arena.nav->CalculatePath(from, from + RandomGroundDirection(random) * 40,
                                                          NavMeshAreas::AllAreas, path));
    }
}
BENCHMARK(BM_NavPathNear);

void BM_NavRaycast(benchmark::State& state)
{
    auto& arena = TheArena();
    Random random(5);
    NavMeshHit hit;
    for (auto _ : state)
    {
        const Vector3 from = RandomPoint(random, 0);
        const Vector3 to = from + RandomGroundDirection(random) * 10;
        benchmark::DoNotOptimize(arena.nav->Raycast(from, to, hit, NavMeshAreas::AllAreas));
    }
}
BENCHMARK(BM_NavRaycast);

void BM_NavMeshBuild(benchmark::State& state)
{
    auto& arena = TheArena();
    for (auto _ : state)
        benchmark::DoNotOptimize(NavMeshData::Build(arena.geometry));
}
// Iterations(1) fixes each run at one build instead of letting the library pick a count that fills
// its minimum time.
BENCHMARK(BM_NavMeshBuild)->Unit(benchmark::kMillisecond)->Iterations(1);

// What a scene load pays once the arena is baked: read the bake, check it, hand it to Detour.
void BM_NavMeshLoadBaked(benchmark::State& state)
{
    auto& arena = TheArena();
    // Key and bake are made once, outside the loop, so the timing covers LoadBaked alone. The key
    // given to LoadBaked must be the one passed to Bake.
    const std::uint64_t key = NavMeshData::BakeKey(arena.geometry);
    const std::string baked = arena.nav->Bake(key);
    for (auto _ : state)
    {
        auto loaded = NavMeshData::LoadBaked(baked, key);
        if (!loaded)
            state.SkipWithError("the bake did not load");
        benchmark::DoNotOptimize(loaded);
    }
    state.counters["bytes"] = static_cast<double>(baked.size());
}
BENCHMARK(BM_NavMeshLoadBaked)->Unit(benchmark::kMillisecond);

// The same from the file, with the arena's key computed from its geometry, as at scene load.
void BM_NavMeshLoadOrBakeFromFile(benchmark::State& state)
{
    auto& arena = TheArena();
    const auto file = std::filesystem::temp_directory_path() / "ostrik_bench_arena.navbake";
    // This untimed call comes first because the loop accepts nothing but Loaded, which needs a
    // bake already in place at this path.
    NavMeshData::LoadOrBake(arena.geometry, {}, file);
    for (auto _ : state)
    {
        // Reset for each iteration, so the check below judges this call's result and not the
        // previous one's.
        NavMeshData::BakeSource source{};
        benchmark::DoNotOptimize(NavMeshData::LoadOrBake(arena.geometry, {}, file, &source));
        if (source != NavMeshData::BakeSource::Loaded)
            state.SkipWithError("the bake was not used");
    }
    std::filesystem::remove(file);
}
BENCHMARK(BM_NavMeshLoadOrBakeFromFile)->Unit(benchmark::kMillisecond);

}  // namespace
