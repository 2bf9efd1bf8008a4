#pragma once

#include <string_view>

#include "engine/core/component.h"
#include "engine/rx/disposable.h"

namespace Engine
{
class Animator;
}

namespace Ostrik
{

class WeaponController;

// The small animation of a weapon model on a unit, driven by the unit's weapon controller while
// that weapon is shown.
class WeaponAnimation : public Engine::Component
{
public:
    WeaponController* Controller = nullptr;
    // The model's own animator, found at the first Init.
    Engine::Animator* WeaponAnimator = nullptr;
    bool IsInitialized = false;

    // The weapon controller shows this model.
    void Init(WeaponController& weaponController);
    virtual void Unsubscribe() = 0;
    virtual void Subscribe() = 0;
};

// The minigun's barrels spin while the unit aims and stop while it reloads.
class MinigunAnimaiton : public WeaponAnimation
{
public:
    static constexpr std::string_view _attackAnimationName = "IsAttack";

    void Unsubscribe() override;
    void Subscribe() override;

private:
    void SetSpinning(bool value);

    bool _isAiming = false;
    Engine::Disposables _handlers;
};

}  // namespace Ostrik
