/*
 * Keeps one slot for a range weapon and one for a melee weapon, with the weapon in hand held apart
 * from both. Aim direction, slots, ammunition, auto-targeting and reload progress live in reactive
 * properties that are handed out read-only, so outside code changes them through the methods here,
 * while single happenings go out as events. A zombie hands over its weapon with CollectWeapon and
 * then calls StartAttack. The reload ring waits for OnWeaponChange and then follows
 * ReloadProgress.
 */
#pragma once

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/math/vector3.h"
#include "engine/rx/disposable.h"
#include "engine/rx/reactive_property.h"
#include "game/battle/units/condition.h"
#include "game/battle/units/melee_weapon.h"
#include "game/battle/units/range_weapon.h"
#include "game/battle/units/unit_services.h"
#include "game/battle/units/weapon_services.h"

namespace Engine
{
class AudioSource;
class MeshRenderer;
class Transform;
}  // namespace Engine

namespace Ostrik
{

class WeaponAnimation;
class WeaponModel;

// Holds a unit's range and melee weapon and its ammunition, equips one, runs the attack sequence,
// turns the unit toward what it aims at and fires the current weapon in the physics step.
class WeaponController : public Engine::Component, public ICharacterPart
{
public:
    // Set on the unit's template.
    std::vector<WeaponModel*> Models;
    Engine::AudioSource* WeaponAudioSource = nullptr;
    Engine::Transform* WeaponHolder = nullptr;
    Engine::Transform* HandForHolder = nullptr;

    // The reload ring answers this by reading CurrentWeapon() and not the argument, so the new
    // weapon must already be current when the event is raised.
    Engine::Event<Weapon&> OnWeaponChange;
    Engine::Event<Weapon&> OnMeleeWeaponChange;
    Engine::Event<Weapon&> OnRangeWeaponChange;
    Engine::Event<Weapon&> OnWeaponSwitch;
    Engine::Event<Weapon&> OnWeaponCollected;
    Engine::Event<float> OnReloadProgressChange;
    Engine::Event<> OnAttack;
    Engine::Event<> OnReloadStarted;
    Engine::Event<> OnReloadFinished;
    Engine::Event<int> OnAmmoCollected;
    Engine::Event<bool> OnAimChanged;

    // Only the pointer is kept, so the service stays owned by the caller and must outlive its use
    // here.
    void Construct(const IWeaponAudio* audioService) { _audioService = audioService; }
    void Init(Character& character) override;

    // Taken by value so that a caller can move its pointer in, as Zombie::TakeWeapon does before
    // it calls StartAttack.
    void CollectWeapon(std::shared_ptr<Weapon> weapon);
    void CollectAmmo(int value);
    void SetAmmo(int value);
    void SwitchWeapon();
    void SelectRangeWeapon();
    void SelectMelleeWeapon();
    void StartAttack();
    void StopAttack(bool force);
    void SetAimDir(Engine::Vector3 value) { _aimDir.SetValue(value); }
    // The flag starts true, so the first call turns auto-targeting off.
    void SwitchAutoAiming() { _isAutoTargetEnabled.SetValue(!_isAutoTargetEnabled.Value()); }
    std::vector<Engine::MeshRenderer*> GetCurrentWeaponRenderers() const;
    // Looks at the two slots alone and says nothing about which weapon is in hand.
    bool HasBothWeapons() const { return _rangeWeapon.Value() != nullptr && _meleeWeapon.Value() != nullptr; }

    // A reference to the member itself: after a change of weapon it shows the new one. Copy the
    // pointer to hold on to a weapon, and allow for null before the first one is set.
    const std::shared_ptr<Weapon>& CurrentWeapon() const noexcept { return _currentWeapon; }
    Character* GetCharacter() const noexcept { return _character; }
    // The reference is to a member, so it is valid only as long as this component lives.
    const Engine::ReadOnlyReactiveProperty<Engine::Vector3>& AimDir() const { return _aimDir; }
    const Engine::ReadOnlyReactiveProperty<std::shared_ptr<Ostrik::RangeWeapon>>& RangeWeapon() const
    {
        return _rangeWeapon;
    }
    const Engine::ReadOnlyReactiveProperty<std::shared_ptr<Ostrik::MeleeWeapon>>& MeleeWeapon() const
    {
        return _meleeWeapon;
    }
    const Engine::ReadOnlyReactiveProperty<int>& Ammo() const { return _ammo; }
    const Engine::ReadOnlyReactiveProperty<bool>& IsAutoTargetEnabled() const { return _isAutoTargetEnabled; }
    // The reload ring takes 0 as no reload and other values as a share of the circle, so 0.25
    // draws 90 degrees.
    const Engine::ReadOnlyReactiveProperty<float>& ReloadProgress() const { return _reloadProgress; }
    float Range() const;
    Engine::Transform* ShootPoint() const noexcept { return _shootPoint; }
    Engine::Vector3 EstimatedEnemyPosition() const noexcept { return _estimatedEnemyPosition; }
    bool IsAttacking() const noexcept { return _isAttack; }

    // The aim ahead of a moving target: length h / range clamped to 0..1; none (zero) out of reach.
    Engine::Vector3 LeadDirection();

    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void SetWeapon(const std::shared_ptr<Weapon>& weapon);
    // The animation on the model of `weapon`, if it has one.
    WeaponAnimation* AnimationOf(const Weapon& weapon) const;
    void BindShotSounds(Ostrik::RangeWeapon& weapon);
    Engine::Routine AttackRoutine();
    void OnOwnAttack();
    void Rotate();
    void Attack();
    void PlayOnce(const Ostrik::Data::Sound* sound);

    std::shared_ptr<Weapon> _currentWeapon;
    Engine::ReactiveProperty<Engine::Vector3> _aimDir{Engine::Vector3::zero()};
    Engine::Transform* _shootPoint = nullptr;
    bool _isAttack = false;
    bool _isAiming = false;
    bool _isAttackCompleted = true;
    ConditionGroupId _shootDecelerationConditionId;
    Character* _character = nullptr;
    Engine::RoutineHandle _attackRoutine;
    Engine::ReactiveProperty<std::shared_ptr<Ostrik::RangeWeapon>> _rangeWeapon;
    Engine::ReactiveProperty<std::shared_ptr<Ostrik::MeleeWeapon>> _meleeWeapon;
    Engine::ReactiveProperty<int> _ammo{0};
    bool _isPlayer = false;
    Engine::Vector3 _estimatedEnemyPosition;
    Engine::ReactiveProperty<bool> _isAutoTargetEnabled{true};
    Engine::ReactiveProperty<float> _reloadProgress{0.0f};
    const IWeaponAudio* _audioService = nullptr;

    struct ReloadHandlers
    {
        Engine::EventConnection progress = 0;
        Engine::EventConnection started = 0;
        Engine::EventConnection finished = 0;
    } _reloadHandlers;
    // Held apart from the collection below, so it can be ended without ending the other
    // subscriptions.
    Engine::Disposable _shotSound;
    Engine::Disposables _disposables;
};

}  // namespace Ostrik
