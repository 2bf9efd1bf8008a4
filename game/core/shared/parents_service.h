#pragma once

#include "engine/core/component.h"

namespace Engine
{
class Transform;
}

namespace Ostrik
{

// The battle scene's parents of spawned objects, set by the scene.
class ParentsService final : public Engine::Component
{
public:
    struct Parents
    {
        Engine::Transform* players = nullptr;
        Engine::Transform* zombies = nullptr;
        Engine::Transform* collectables = nullptr;  // pickups of the spawners and the death loot
        Engine::Transform* bullets = nullptr;       // projectiles and grenade bodies
        Engine::Transform* vfx = nullptr;           // muzzle flashes, impacts, character effects
        Engine::Transform* other = nullptr;         // target circles
    };

    // Scene configuration.
    void Configure(const Parents& parents) { _parents = parents; }

    Engine::Transform* Players() const noexcept { return _parents.players; }
    Engine::Transform* Zombies() const noexcept { return _parents.zombies; }
    Engine::Transform* Collectables() const noexcept { return _parents.collectables; }
    Engine::Transform* Bullets() const noexcept { return _parents.bullets; }
    Engine::Transform* Vfx() const noexcept { return _parents.vfx; }
    Engine::Transform* Other() const noexcept { return _parents.other; }

private:
    Parents _parents;
};

}  // namespace Ostrik
