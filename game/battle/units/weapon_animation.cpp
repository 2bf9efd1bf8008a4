/*
 * Switches a flag on a weapon model's animator from the events of its weapon controller. Init
 * looks up the animator on the first call but subscribes on every call, since Unsubscribe drops
 * the handlers when the weapon is put away.
 */
#include "game/battle/units/weapon_animation.h"

#include "engine/anim/animator.h"
#include "game/battle/units/character.h"
#include "game/battle/units/unit_events.h"
#include "game/battle/units/weapon_controller.h"

namespace Ostrik
{

void WeaponAnimation::Init(WeaponController& weaponController)
{
    if (!IsInitialized)
    {
        Controller = &weaponController;
        WeaponAnimator = GetComponent<Engine::Animator>();
        IsInitialized = true;
    }
    Subscribe();
}

void MinigunAnimaiton::Subscribe()
{
    // Shown again without having been put away: one set of handlers, not two.
    _handlers.Clear();
    WeaponController& weapons = *Controller;
    Listen(weapons, weapons.OnReloadStarted, [this] { SetSpinning(false); }).AddTo(_handlers);
    // After a reload the barrels spin again only if the last OnAimChanged said the unit aims.
    Listen(weapons, weapons.OnReloadFinished, [this] { SetSpinning(_isAiming); }).AddTo(_handlers);
    Listen(weapons, weapons.OnAimChanged,
           [this](bool aiming)
           {
               _isAiming = aiming;
               SetSpinning(aiming);
           })
        .AddTo(_handlers);
}

void MinigunAnimaiton::Unsubscribe()
{
    // Putting away a model that was never shown does nothing.
    if (IsInitialized)
        _handlers.Clear();
}

void MinigunAnimaiton::SetSpinning(bool value)
{
    if (WeaponAnimator != nullptr)
        WeaponAnimator->SetBool(_attackAnimationName, value);
}

}  // namespace Ostrik
