#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/math/vector2.h"
#include "engine/rx/disposable.h"

namespace Ostrik
{

class AimButton;
class CameraController;
class IBattleInput;
class IEndBattleObserver;
class Participant;

// On the user's player only: binds the HUD's move input, aiming sticks, grenade stick and dash button
// to the player's controllers, starts the HUD and the camera for it, and stops the player when the
// battle ends.
class PlayerInputController : public Engine::Component
{
public:
    // The camera and the battle end may be null (tests, a battle without an end).
    void Construct(IBattleInput* gameUi, CameraController* cameraController,
                   const IEndBattleObserver* endBattleObserver)
    {
        _gameUi = gameUi;
        _cameraController = cameraController;
        _endBattleObserver = endBattleObserver;
    }

    // The movement direction in screen axes turned once by the camera's yaw.
    static Engine::Vector3 GroundDirection(Engine::Vector2 screen, float cameraRotation);

    void Start() override;
    void OnDestroy() override;

private:
    void Bind(Participant& player);
    void Unbind();
    void OnMoveInput(Engine::Vector2 direction);
    void AttackStickPressed(bool rangeStick);
    void AttackReleased();
    void BattleFinished();
    template <class... Args, class Handler>
    void Listen(Engine::Event<Args...>& event, Handler&& handler);

    Participant* _player = nullptr;
    IBattleInput* _gameUi = nullptr;
    CameraController* _cameraController = nullptr;
    const IEndBattleObserver* _endBattleObserver = nullptr;
    // The HUD outlives the controller in the battle scene; these handlers leave it with the controller.
    std::vector<std::function<void()>> _unbind;
    Engine::Disposables _disposables;
};

}  // namespace Ostrik
