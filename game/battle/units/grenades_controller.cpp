/*
 * Manages a stock of one grenade type from aiming to throwing. StartAiming waits out a delay
 * before aiming begins, Update then publishes the landing offset and turns the player toward it,
 * and both ways of throwing end in ThrowAt, which spends one grenade. StopAiming also cancels a
 * delay that is still running, so a quick press and release never starts the aim.
 */
#include "game/battle/units/grenades_controller.h"

#include <algorithm>

#include "engine/core/exceptions.h"
#include "engine/core/transform.h"
#include "game/battle/units/character.h"
#include "game/battle/units/target_controller.h"
#include "game/core/shared/coroutines.h"
#include "game/data/registry/game_data.h"

namespace Ostrik
{

// More of the selected type adds to the stock within 0 to MaxCount, so 4 plus 3 gives 6. Another
// type replaces the selection, and the old count is not carried over.
void GrenadesController::AddGrenades(GrenadeId grenadeId, int count)
{
    const std::string& id = EnumExtensions::GameDataId(grenadeId);
    if (_selectedGrenade != nullptr && _selectedGrenade->Id == id)
    {
        _count.SetValue(std::clamp(_count.Value() + count, 0, MaxCount));
        return;
    }
    Character* player = _player.Get();
    const auto gd = player != nullptr ? player->GD() : nullptr;
    // Thrown before anything is changed, so the previous selection and count survive the failure.
    if (gd == nullptr || _grenadeFactory == nullptr)
        throw Engine::InvalidOperationException("Grenades need the game data and the grenade factory");
    _selectedGrenade = _grenadeFactory->Create(gd->GetGrenade(id));
    _count.SetValue(std::clamp(count, 0, MaxCount));
    OnGrenadeSelect.Invoke(_selectedGrenade);
}

void GrenadesController::StartAiming()
{
    if (_count.Value() == 0)
        return;
    // Pressing again restarts the delay, so two pending starts never run side by side.
    StopRoutine(_delayedAiming);
    _delayedAiming = StartRoutine(Coroutines::Wait(AimingDelay,
                                                   [this]
                                                   {
                                                       _isAiming = true;
                                                       _delayedAiming = {};
                                                       OnAimStart.Invoke();
                                                   }));
}

void GrenadesController::StopAiming()
{
    if (_isAiming)
    {
        // Listeners run while IsAiming is still true. If aiming had not begun, no stop event is
        // sent.
        OnAimStop.Invoke();
        if (Character* player = _player.Get())
            player->LookDir = Engine::Vector3::zero();
    }
    _isAiming = false;
    StopRoutine(_delayedAiming);
    _delayedAiming = {};
}

void GrenadesController::Update()
{
    Character* player = _player.Get();
    if (!_isAiming || player == nullptr || _selectedGrenade == nullptr)
        return;
    const float range = _selectedGrenade->Range;
    Engine::Vector3 offset;
    // Without a stick direction the aim falls on the current target, provided it is within range.
    if (_aimDir.IsZero())
    {
        const TargetController* targeting = player->TargetController();
        const Character* target = targeting != nullptr ? targeting->Target() : nullptr;
        if (target != nullptr)
        {
            const Engine::Vector3 toTarget = target->transform().position() - transform().position();
            if (toTarget.magnitude() <= range)
                offset = toTarget;
        }
    }
    else
    {
        // The length of the direction scales the throw: 0.5 with a range of 8 lands 4 units away.
        offset = _aimDir * range;
    }
    _targetPositionOffset.SetValue(offset);
    player->LookDir = offset;
}

void GrenadesController::ThrowDirection(Engine::Vector3 dir)
{
    // Comes before the checks, so releasing the stick ends the aim even when nothing is thrown.
    // Without a direction or a target in range, no grenade is spent.
    StopAiming();
    if (_count.Value() == 0 || _selectedGrenade == nullptr)
        return;
    const float range = _selectedGrenade->Range;
    const Engine::Vector3 position = transform().position();
    if (!dir.IsZero())
    {
        ThrowAt(position + dir * range);
        return;
    }
    Character* player = _player.Get();
    TargetController* targeting = player != nullptr ? player->TargetController() : nullptr;
    const Character* target = targeting != nullptr ? targeting->GetTarget(range) : nullptr;
    if (target != nullptr && Engine::Vector3::Distance(target->transform().position(), position) <= range)
        ThrowAt(target->transform().position());
}

void GrenadesController::ThrowPosition(Engine::Vector3 position)
{
    ThrowAt(position);
}

void GrenadesController::ThrowAt(Engine::Vector3 position)
{
    // Needed for ThrowPosition, which does not stop the aim itself. After ThrowDirection it sends
    // no second stop event.
    StopAiming();
    Character* player = _player.Get();
    if (_count.Value() == 0 || _selectedGrenade == nullptr || player == nullptr)
        return;
    // Spent even when it cannot leave the hand (not loaded yet, effects switched off).
    _count.SetValue(_count.Value() - 1);
    // The result is not read, so OnThrow follows whether or not a grenade was launched.
    _selectedGrenade->Throw(*player, position);
    OnThrow.Invoke();
}

}  // namespace Ostrik
