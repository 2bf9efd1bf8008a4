#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/rx/disposable.h"
#include "engine/tween/tween.h"

namespace Engine
{
class Transform;
}

namespace Ostrik
{

class Character;

// The battle camera rig: follows the user's player from above with a smoothed lag, pulls the camera
// back when the main weapon reaches farther, and jolts it when the player is hit. Its yaw also tells
// the HUD and the input how to turn screen directions into ground directions.
class CameraController : public Engine::Component
{
public:
    struct CameraConfig
    {
        // Where the rig sits relative to the player: x and z turned by the yaw, y added upward.
        Engine::Vector3 Offset;
        float MinHeight = 15.0f;
        float HeightMultiplier = 1.2f;
        float HeightSwitchTime = 0.5f;
        // Tilt away from straight down, degrees.
        float Angle = 0.0f;
        // Yaw of the view, degrees.
        float Rotation = 0.0f;
        // The rig covers (20 - CameraSmoothness) x frame time of the remaining way each frame.
        float CameraSmoothness = 0.0f;
        // The weapon range the camera distance is set for before a player is bound.
        float RangePreview = 0.0f;
        // The hit shake.
        float Duration = 0.0f;
        float Force = 0.0f;
        float Frequency = 0.0f;
    };

    // Set on the scene object: the camera (a child of the rig) and the configurations, of which the
    // first is used.
    Engine::Transform* CameraTransform = nullptr;
    std::vector<CameraConfig> Configs;

    void Init(Character& player);
    // The yaw of the active configuration; 0 without one.
    float Rotation() const;
    // Starts a shake unless one is running.
    void ShakeCamera(float duration, float force, float frequency);
    bool IsShaking() const noexcept { return static_cast<bool>(_shakeRoutine); }

    // The camera's local position in the rig for a weapon range.
    static Engine::Vector3 Placement(const CameraConfig& config, float range);

    // Refuses to start without a configuration.
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    const CameraConfig* Config() const { return Configs.empty() ? nullptr : &Configs.front(); }
    Engine::Routine Shake(float duration, float force, float frequency);

    Engine::RoutineHandle _shakeRoutine;
    Engine::Ref<Engine::Transform> _target;
    Engine::Ref<Character> _player;
    Engine::EventConnection _hit = 0;
    Engine::TweenHandle _heightTween;
    Engine::Disposables _disposables;
};

}  // namespace Ostrik
