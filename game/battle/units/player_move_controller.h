#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "game/battle/units/unit_services.h"

namespace Ostrik
{

class Character;

// Moves and turns a unit each frame along the wanted direction: speeds up and brakes over fixed
// times, turns toward where it aims or else where it goes, and slides along the navigation mesh's
// edges. Only the direction of `Dir` counts: any non-zero length asks for full speed.
class PlayerMoveController : public Engine::Component, public IMoveSpeed
{
public:
    static constexpr float DefaultAimRotationModifier = 2.0f;
    static constexpr float DefaultAccelerationTime = 0.5f;
    static constexpr float DefaultDecelerationTime = 0.5f;

    // Set on the template.
    float AimRotationModifier = DefaultAimRotationModifier;
    float AccelerationTime = DefaultAccelerationTime;
    float DecelerationTime = DefaultDecelerationTime;

    // True when the speed rises from 0, false when it falls back to 0.
    Engine::Event<bool> OnMoveStateChanged;

    PlayerMoveController& Init(Character& character);
    // Bots stop in the frame their direction becomes zero.
    void SetAsAi() { DecelerationTime = 0.0f; }

    Engine::Vector3 Dir() const noexcept { return _dir; }
    void SetDir(Engine::Vector3 value) { _dir = value; }
    float CurrentSpeed() const override { return _currentSpeed; }
    Engine::Vector3 DelayedDir() const noexcept { return _delayedDir; }

    void Update() override;
    void OnDestroy() override;

private:
    void UpdateSpeed(float dt);
    void Turn(float dt);
    void Move(float dt);

    Engine::Ref<Character> _character;
    float _currentSpeed = 0.0f;
    Engine::Vector3 _delayedDir;
    Engine::Vector3 _dir;
    Engine::EventConnection _death = 0;
};

}  // namespace Ostrik
