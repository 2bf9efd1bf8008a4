#pragma once

#include <optional>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace Engine
{
class World;
}

namespace Ostrik
{
class CameraController;
}

namespace Ostrik::UI
{

// The battle camera as the HUD reads it: the view's yaw that turns screen pushes into ground
// directions, where the rig stands, and where a world point shows on the screen.
class IHudCamera
{
public:
    virtual ~IHudCamera() = default;
    // Degrees; 0 without a camera.
    virtual float Yaw() const = 0;
    virtual Engine::Vector3 RigPosition() const = 0;
    // Screen pixels; none when nothing draws the world.
    virtual std::optional<Engine::Vector2> ScreenPoint(Engine::Vector3 world) const = 0;
};

// The battle scene's rig (which may be absent) and the world's main camera.
class BattleHudCamera final : public IHudCamera
{
public:
    BattleHudCamera(Engine::World& world, const CameraController* rig) : _world(world), _rig(rig) {}

    float Yaw() const override;
    Engine::Vector3 RigPosition() const override;
    std::optional<Engine::Vector2> ScreenPoint(Engine::Vector3 world) const override;

private:
    Engine::World& _world;
    const CameraController* _rig;
};

// A push in screen axes turned by minus the yaw (degrees) into ground axes (x, z as x, y).
Engine::Vector2 TurnByYaw(Engine::Vector2 push, float yaw);

}  // namespace Ostrik::UI
