/*
 * Turns the left stick into an offset from the player and keeps the marker there. OnMoveInput
 * stores the offset and starts the fades when the stick changes; LateUpdate adds the stored offset
 * to the player's current position, so the marker follows even while the stick is held still.
 * Construct has to run before Init, which subscribes to the input and the battle's end.
 */
#include "game/battle/units/move_direction_point.h"

#include "engine/core/transform.h"
#include "game/battle/units/battle_input.h"
#include "game/battle/units/camera_controller.h"
#include "game/battle/units/participant.h"
#include "game/battle/units/sprite_alpha.h"
#include "game/core/shared/vector_extensions.h"

namespace Ostrik
{

void MoveDirectionPoint::Construct(IBattleInput* gameUI, CameraController* cameraController,
                                   const IEndBattleObserver* endBattleObserver)
{
    _gameUI = gameUI;
    // Stays null for an input that isn't an engine object; Input() then relies on the plain
    // pointer alone.
    _gameUILife = dynamic_cast<Engine::Object*>(gameUI);
    _cameraController = cameraController;
    _endBattleObserver = endBattleObserver;
}

IBattleInput* MoveDirectionPoint::Input() const
{
    // An identity without a live object means the input was a scene object and is gone.
    if (_gameUI == nullptr || (_gameUILife.Identity() != nullptr && !_gameUILife))
        return nullptr;
    return _gameUI;
}

void MoveDirectionPoint::Init(Participant& player)
{
    _targetTransform = &player.transform();
    if (IBattleInput* input = Input())
        _moveInput =
            input->LeftStickDirectionChanged().Add([this](Engine::Vector2 move) { OnMoveInput(move); });
    if (_moveDirectionPoint != nullptr)
        SetSpriteAlpha(*_moveDirectionPoint, 0.0f);
    if (_endBattleObserver != nullptr)
        // Only the component goes: the marker stays where it is.
        _endBattleObserver->OnBattleFinish()
            .Subscribe([this](Engine::Unit) { Engine::Destroy(this); })
            .AddTo(_disposables);
}

void MoveDirectionPoint::OnMoveInput(Engine::Vector2 input)
{
    const CameraController* camera = _cameraController.Get();
    const float yaw = camera != nullptr ? camera->Rotation() : 0.0f;
    // Turns the stick's direction by the camera's yaw, so it is read relative to the view; without
    // a camera the yaw is 0.
    const Engine::Vector3 v = VectorExtensions::ToVector3(VectorExtensions::Rotate(input, -yaw));
    if (v.IsZero())
    {
        if (_isMoving)
            Fade(0.0f, _hideTime);
        _isMoving = false;
        // It fades out where the last input put it.
        _offset = _lastMoveDir * _maxDistanceFromTarget;
        return;
    }
    // Fades start only on the change between rest and movement, or each small stick change would
    // restart them.
    if (!_isMoving)
        Fade(1.0f, ShowSeconds);
    _isMoving = true;
    _lastMoveDir = v;
    // A stick pushed part-way puts the marker closer.
    _offset = v * _maxDistanceFromTarget;
}

void MoveDirectionPoint::Fade(float alpha, float seconds)
{
    // Stops the running fade first, so a push during the fade-out doesn't leave two tweens writing
    // the same alpha.
    _tween.Kill();
    if (_moveDirectionPoint != nullptr)
        _tween = FadeSprite(*_moveDirectionPoint, alpha, seconds, gameObject());
}

void MoveDirectionPoint::LateUpdate()
{
    if (Engine::Transform* target = _targetTransform.Get())
        transform().SetPosition(target->position() + _offset + Engine::Vector3(0.0f, Lift, 0.0f));
}

void MoveDirectionPoint::OnDestroy()
{
    // The handler captures this component, so it has to be removed from an input that outlives it.
    if (IBattleInput* input = Input(); input != nullptr && _moveInput != 0)
        input->LeftStickDirectionChanged().Remove(_moveInput);
    _moveInput = 0;
    _disposables.Dispose();
}

}  // namespace Ostrik
