/*
 * Answers the HUD's questions from the battle rig and the world's main camera, with a zero yaw and
 * position when there is no rig.
 */
#include "game/ui/hud/hud_camera.h"

#include <cmath>

#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/render/camera.h"
#include "game/battle/units/camera_controller.h"

namespace Ostrik::UI
{

float BattleHudCamera::Yaw() const
{
    return _rig != nullptr ? _rig->Rotation() : 0.0f;
}

Engine::Vector3 BattleHudCamera::RigPosition() const
{
    return _rig != nullptr ? _rig->transform().position() : Engine::Vector3::zero();
}

std::optional<Engine::Vector2> BattleHudCamera::ScreenPoint(Engine::Vector3 world) const
{
    const Engine::Camera* camera = Engine::Camera::main(_world);
    if (camera == nullptr)
        return std::nullopt;
    const Engine::Vector3 screen = camera->WorldToScreenPoint(world);
    return Engine::Vector2(screen.x, screen.y);
}

// A plain 2D rotation by -yaw. At yaw 90 the push (0, 1), up the screen, becomes (1, 0), along
// ground x; passing -yaw undoes the turn.
Engine::Vector2 TurnByYaw(Engine::Vector2 push, float yaw)
{
    const float a = -yaw * Engine::Mathf::Deg2Rad;
    return {push.x * std::cos(a) - push.y * std::sin(a), push.x * std::sin(a) + push.y * std::cos(a)};
}

}  // namespace Ostrik::UI
