/*
 * Picks a landing place by turning area coordinates into a world position and probing spots ever
 * farther around it until one is clear of walls and pickups and close to the nav mesh.
 */
#include "game/battle/match/player_spawn_area.h"

#include "engine/core/world.h"
#include "engine/math/random.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/physics.h"

namespace Ostrik
{

Engine::Vector3 PlayerSpawnArea::GetSpawnPosition(Engine::Vector2 position)
{
    Engine::Random& random = world().random();
    if (position.IsZero())
    {
        position.x = random.Range(-0.5f, 0.5f);
        position.y = random.Range(-0.5f, 0.5f);
    }
    // With a width of 40, x = 0.25 lands 10 units along world x from the object. Its rotation
    // plays no part.
    const Engine::Vector3 base =
        transform().position() + Engine::Vector3(position.x * _width, 0.0f, position.y * _height);
    Engine::Vector3 offset;
    // The first try is the drop point itself, as offset starts at zero. Try 3 lies 1 unit away,
    // and the last lies 49.5 units away.
    for (int k = 1; k <= Candidates; ++k)
    {
        const Engine::Vector3 candidate = base + offset;
        if (IsFree(candidate))
            return candidate;
        // Each try half a unit farther out than the last, in a new direction.
        offset = RandomGroundDirection() * (static_cast<float>(k) * CandidateStep);
    }
    return base + RandomGroundDirection() * FallbackDistance;
}

bool PlayerSpawnArea::IsFree(Engine::Vector3 point)
{
    const int mask = _layers.Walls().value | _layers.CollectableMask.value;
    if (!Engine::Physics::Of(world()).OverlapSphere(point, FreeRadius, mask).empty())
        return false;
    Engine::NavMeshHit hit;
    return Engine::NavMesh::Of(world()).SamplePosition(point, hit, NavMeshDistance,
                                                       Engine::NavMesh::AllAreas);
}

Engine::Vector3 PlayerSpawnArea::RandomGroundDirection()
{
    Engine::Random& random = world().random();
    const float x = random.Range(-1.0f, 1.0f);
    const float z = random.Range(-1.0f, 1.0f);
    // Unit length makes the caller's factor the exact distance.
    return Engine::Vector3(x, 0.0f, z).normalized();
}

}  // namespace Ostrik
