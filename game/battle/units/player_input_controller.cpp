/*
 * Turns the HUD's stick and button events into calls on the controllers of the participant on the
 * same object. Start looks that participant up and Bind makes the connections, so Construct has to
 * come before Start: with no HUD, Bind marks the player as the user's own and stops there. Plain
 * events go through Listen, which keeps their removal in _unbind, while reactive subscriptions go
 * into _disposables. Unbind drops both sets, either when the battle finishes or when the component
 * is destroyed.
 */
#include "game/battle/units/player_input_controller.h"

#include <cmath>

#include "engine/math/mathf.h"
#include "game/battle/units/battle_input.h"
#include "game/battle/units/camera_controller.h"
#include "game/battle/units/grenades_controller.h"
#include "game/battle/units/participant.h"
#include "game/battle/units/player_move_controller.h"
#include "game/battle/units/skills_controller.h"
#include "game/battle/units/target_controller.h"
#include "game/battle/units/weapon_controller.h"
#include "game/core/shared/vector_extensions.h"

namespace Ostrik
{

// Rotates the stick vector by the negated yaw and lays it on the ground, screen y becoming z; its
// length stays the same. With a yaw of 90 and the stick straight up (0, 1), a is -90 degrees, so x
// = 0 - 1 * -1 = 1 and z = 0: up on the stick walks along +X.
Engine::Vector3 PlayerInputController::GroundDirection(Engine::Vector2 screen, float cameraRotation)
{
    const float a = -cameraRotation * Engine::Mathf::Deg2Rad;
    return {screen.x * std::cos(a) - screen.y * std::sin(a), 0.0f,
            screen.x * std::sin(a) + screen.y * std::cos(a)};
}

// Holds the event by reference for the later removal, so the event has to live until Unbind has
// run.
template <class... Args, class Handler>
void PlayerInputController::Listen(Engine::Event<Args...>& event, Handler&& handler)
{
    const Engine::EventConnection connection = event.Add(std::forward<Handler>(handler));
    _unbind.push_back([&event, connection] { event.Remove(connection); });
}

void PlayerInputController::Start()
{
    // Without a participant nothing is connected, which is why the handlers can use _player
    // without a null check.
    if (auto* player = GetComponent<Participant>())
        Bind(*player);
}

void PlayerInputController::Bind(Participant& player)
{
    _player = &player;
    player.SetAsOwnPlayer();
    if (_gameUi == nullptr)
        return;
    Listen(_gameUi->LeftStickDirectionChanged(),
           [this](Engine::Vector2 direction) { OnMoveInput(direction); });
    Listen(_gameUi->RangeAimingStick().OnDown, [this] { AttackStickPressed(true); });
    Listen(_gameUi->RangeAimingStick().OnUp, [this](Engine::Vector2) { AttackReleased(); });
    Listen(_gameUi->MeleeAimingStick().OnDown, [this] { AttackStickPressed(false); });
    Listen(_gameUi->MeleeAimingStick().OnUp, [this](Engine::Vector2) { AttackReleased(); });
    Listen(_gameUi->DashButton().OnDown,
           [this]
           {
               if (auto* skills = GetComponent<SkillsController>())
                   skills->Dash().Use();
           });
    Listen(_gameUi->GrenadeStick().OnDown,
           [this]
           {
               if (auto* grenades = GetComponent<GrenadesController>())
                   grenades->StartAiming();
           });
    Listen(_gameUi->GrenadeStick().OnDirChanged,
           [this](Engine::Vector2 dir)
           {
               if (auto* grenades = GetComponent<GrenadesController>())
                   grenades->ChangeAimDir(VectorExtensions::ToVector3(dir));
           });
    Listen(_gameUi->GrenadeStick().OnUp,
           [this](Engine::Vector2 dir)
           {
               if (auto* grenades = GetComponent<GrenadesController>())
                   grenades->ThrowDirection(VectorExtensions::ToVector3(dir));
           });
    // The aim goes out in two forms: the weapons get a ground vector, the targeting gets the raw
    // stick vector. Unlike the movement, neither is turned by the camera's yaw here.
    _gameUi->RangeAimingStick()
        .Dir()
        .Subscribe(
            [this](Engine::Vector2 dir)
            {
                if (WeaponController* weapons = _player->WeaponController())
                    weapons->SetAimDir(VectorExtensions::ToVector3(dir));
                if (TargetController* targeting = _player->TargetController())
                    targeting->SetAttackDirection(dir);
            })
        .AddTo(_disposables);
    if (_endBattleObserver != nullptr)
        _endBattleObserver->OnBattleFinish()
            .Subscribe([this](Engine::Unit) { BattleFinished(); })
            .AddTo(_disposables);
    // Runs after the handlers are connected, so an event raised during the HUD's Init reaches
    // them.
    _gameUi->Init(player);
    if (_cameraController != nullptr)
        _cameraController->Init(player);
}

void PlayerInputController::OnMoveInput(Engine::Vector2 direction)
{
    // The yaw is read when the stick reports a direction; the ground direction then stands until
    // the next report.
    const float yaw = _cameraController != nullptr ? _cameraController->Rotation() : 0.0f;
    if (auto* move = GetComponent<PlayerMoveController>())
        move->SetDir(GroundDirection(direction, yaw));
}

void PlayerInputController::AttackStickPressed(bool rangeStick)
{
    WeaponController* weapons = _player->WeaponController();
    if (weapons == nullptr)
        return;
    // The stick of one kind first puts away a held weapon of the other kind.
    const auto& current = weapons->CurrentWeapon();
    // With the melee weapon in hand, the range stick gives true and the melee stick false. With no
    // current weapon it is false for both, and the attack starts without a switch.
    const bool otherKind = current != nullptr && (rangeStick ? current == weapons->MeleeWeapon().Value()
                                                             : current == weapons->RangeWeapon().Value());
    if (otherKind)
        weapons->SwitchWeapon();
    weapons->StartAttack();
}

void PlayerInputController::AttackReleased()
{
    if (WeaponController* weapons = _player->WeaponController())
        weapons->StopAttack(false);
}

// Stops the movement and the attack before unbinding: once the handlers are gone, letting go of a
// stick no longer reaches the controllers.
void PlayerInputController::BattleFinished()
{
    if (auto* move = GetComponent<PlayerMoveController>())
        move->SetDir(Engine::Vector3::zero());
    AttackReleased();
    Unbind();
    Engine::Destroy(this);
}

void PlayerInputController::Unbind()
{
    for (const auto& unbind : _unbind)
        unbind();
    // Cleared because Unbind runs again from OnDestroy after a finished battle, and a connection
    // must not be removed twice.
    _unbind.clear();
    _disposables.Dispose();
}

void PlayerInputController::OnDestroy()
{
    Unbind();
}

}  // namespace Ostrik
