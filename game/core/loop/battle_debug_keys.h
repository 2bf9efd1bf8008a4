#pragma once

#include "engine/di/lifecycle.h"

namespace Engine
{
class World;
}

namespace Ostrik
{

// Development builds: the right-bracket key flips the battle's effects switch in the frame it goes
// down; the battle's context ticks it. Two presses bring every effect back.
class BattleDebugKeys final : public Engine::ITickable
{
public:
    BattleDebugKeys(Engine::World& world, bool& isNsfcDisabled)
        : _world(world), _isNsfcDisabled(isNsfcDisabled)
    {
    }

    void Tick() override;

private:
    Engine::World& _world;
    bool& _isNsfcDisabled;
};

}  // namespace Ostrik
