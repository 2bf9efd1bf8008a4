#pragma once

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/rx/disposable.h"
#include "engine/tween/tween.h"

namespace Engine
{
class SpriteRenderer;
class Transform;
}  // namespace Engine

namespace Ostrik
{

class CameraController;
class IBattleInput;
class IEndBattleObserver;
class Participant;

// For the user's own player: a ground marker ahead of the player in the direction of the move input,
// faded in while the input is held and out when it is released. It stops at the battle's end.
class MoveDirectionPoint : public Engine::Component
{
public:
    static constexpr float Lift = 0.2f;
    static constexpr float ShowSeconds = 0.03f;

    // Set on the template.
    Engine::SpriteRenderer* _moveDirectionPoint = nullptr;
    float _maxDistanceFromTarget = 1.0f;
    float _hideTime = 0.5f;

    // The camera and the battle end may be null (tests, a battle without an end). An input that is
    // a scene object may go before the marker (the user's own input goes with its participant).
    void Construct(IBattleInput* gameUI, CameraController* cameraController,
                   const IEndBattleObserver* endBattleObserver);
    void Init(Participant& player);

    Engine::Vector3 Offset() const noexcept { return _offset; }
    bool IsMoving() const noexcept { return _isMoving; }

    void LateUpdate() override;
    void OnDestroy() override;

private:
    void OnMoveInput(Engine::Vector2 input);
    void Fade(float alpha, float seconds);

    Engine::Ref<Engine::Transform> _targetTransform;
    Engine::Tween _tween;
    Engine::Vector3 _lastMoveDir;
    Engine::Vector3 _offset;
    bool _isMoving = false;
    IBattleInput* Input() const;

    IBattleInput* _gameUI = nullptr;
    // Set when the input is a scene object: it reads null once that object is gone.
    Engine::Ref<Engine::Object> _gameUILife;
    Engine::Ref<CameraController> _cameraController;
    const IEndBattleObserver* _endBattleObserver = nullptr;
    Engine::EventConnection _moveInput = 0;
    Engine::Disposables _disposables;
};

}  // namespace Ostrik
