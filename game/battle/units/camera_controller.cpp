/*
 * Splits the view between two transforms: the rig trails the player in LateUpdate, while its child
 * camera keeps a local offset that sets height and tilt. A new main weapon range tweens that
 * offset, and a hit shakes it. The camera is then turned toward the rig each frame, after the rig
 * has moved. Init binds the player and subscribes to both sources; OnDestroy undoes this.
 */
#include "game/battle/units/camera_controller.h"

#include <cmath>

#include "engine/core/exceptions.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/tween/tweens.h"
#include "game/battle/units/character.h"
#include "game/battle/units/presentation_random.h"
#include "game/battle/units/target_controller.h"

namespace Ostrik
{

// The distance grows with range but not below MinHeight. With a minimum of 15 and a multiplier of
// 1.2, range 10 gives 15 and range 20 gives 24. At 24, an Angle of 0 yields (0, 24, 0) and 30
// degrees about (0, 20.8, -12).
Engine::Vector3 CameraController::Placement(const CameraConfig& config, float range)
{
    const float m = std::max(config.MinHeight, config.HeightMultiplier * range);
    const float a = config.Angle * Engine::Mathf::Deg2Rad;
    return {0.0f, m * std::cos(a), -m * std::sin(a)};
}

float CameraController::Rotation() const
{
    const CameraConfig* config = Config();
    return config != nullptr ? config->Rotation : 0.0f;
}

void CameraController::Start()
{
    const CameraConfig* config = Config();
    if (config == nullptr)
        throw Engine::InvalidOperationException("The battle camera needs a configuration");
    if (CameraTransform != nullptr)
        CameraTransform->SetLocalPosition(Placement(*config, config->RangePreview));
}

void CameraController::Init(Character& player)
{
    _target = &player.transform();
    _player = &player;
    _hit = player.OnGetDamage.Add(
        [this](Character&, const DamageInfo&)
        {
            if (const CameraConfig* config = Config())
                ShakeCamera(config->Duration, config->Force, config->Frequency);
        });
    if (TargetController* targeting = player.TargetController())
        targeting->MainWeaponRange()
            .Subscribe(
                [this](float range)
                {
                    const CameraConfig* config = Config();
                    if (config == nullptr || CameraTransform == nullptr)
                        return;
                    // Ending the running tween first keeps two of them from pulling the camera to
                    // different heights.
                    _heightTween.Kill();
                    _heightTween = Engine::Tweens::MoveLocal(*CameraTransform, Placement(*config, range),
                                                             config->HeightSwitchTime)
                                       .SetLink(gameObject());
                })
            .AddTo(_disposables);
}

void CameraController::OnDestroy()
{
    // The player can outlive the rig, and its damage handler captures this.
    if (Character* player = _player.Get())
        player->OnGetDamage.Remove(_hit);
    _disposables.Dispose();
}

void CameraController::LateUpdate()
{
    const CameraConfig* config = Config();
    if (const Engine::Transform* target = _target.Get(); target != nullptr && config != nullptr)
    {
        // The yaw is negated because the formula below turns x toward z, while a positive yaw
        // turns z toward x. With a Rotation of 90, an offset of (0, y, -10) becomes (-10, y, 0),
        // behind a view along +x.
        const float a = -config->Rotation * Engine::Mathf::Deg2Rad;
        const Engine::Vector3 o = config->Offset;
        const Engine::Vector3 turned{o.x * std::cos(a) - o.z * std::sin(a), o.y,
                                     o.x * std::sin(a) + o.z * std::cos(a)};
        const Engine::Vector3 wanted = target->position() + turned;
        // With a smoothness of 10 and a frame of 0.02 s, k is 0.2, a fifth of the remaining way.
        // The clamp stops a long frame from overshooting; a smoothness of 20 or more leaves the
        // rig still.
        const float k = Engine::Mathf::Clamp01((20.0f - config->CameraSmoothness) * time().deltaTime());
        const Engine::Vector3 position = transform().position();
        transform().SetPosition(position + (wanted - position) * k);
    }
    if (CameraTransform != nullptr)
        CameraTransform->LookAt(transform().position());
}

void CameraController::ShakeCamera(float duration, float force, float frequency)
{
    // The handle doubles as the running flag, so a hit during a shake neither restarts nor
    // prolongs it.
    if (_shakeRoutine || CameraTransform == nullptr)
        return;
    _shakeRoutine = StartRoutine(Shake(duration, force, frequency));
}

Engine::Routine CameraController::Shake(float duration, float force, float frequency)
{
    float elapsed = 0.0f;
    const Engine::Vector3 remembered = CameraTransform->localPosition();
    const Engine::Vector2 start = PresentationRandom(world()).insideUnitCircle() * frequency;
    while (elapsed < duration)
    {
        const float k = Engine::Mathf::Clamp01(elapsed / duration);
        // The sample point slides from a random start to the origin as k goes from 0 to 1, so
        // neighbouring frames get related noise values instead of unrelated jumps.
        const Engine::Vector2 at = start * (1.0f - k);
        const float n = Engine::Mathf::PerlinNoise(at.x, at.y);
        // Each frame adds to the current position, so the offsets build up; the remembered
        // position clears them at the end.
        CameraTransform->SetLocalPosition(CameraTransform->localPosition() +
                                          Engine::Vector3(0.0f, 0.0f, n * force));
        elapsed += time().deltaTime();
        co_await Engine::SkipFrame();
    }
    CameraTransform->SetLocalPosition(remembered);
    // Clearing the handle lets the next hit start a shake.
    _shakeRoutine = {};
}

}  // namespace Ostrik
