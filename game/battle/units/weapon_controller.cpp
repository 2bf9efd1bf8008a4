/*
 * Keeps a unit's ranged and melee weapon, shows the current one and turns aiming into attacks.
 * Collecting or switching goes through SetWeapon, which moves the reload handlers, the visible
 * model, the shoot point and, for a ranged weapon, the shot sounds. StartAttack opens an attack in
 * a routine; each FixedUpdate then lets Rotate set the character's LookDir before Attack uses it.
 * A successful attack raises OnAttack, which the controller also hears itself to close the attack.
 * Init has to come before StartAttack, because the character is used there without a null check.
 */
#include "game/battle/units/weapon_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/transform.h"
#include "engine/math/guid_generator.h"
#include "engine/math/mathf.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/render/renderer.h"
#include "game/battle/units/battle_math.h"
#include "game/battle/units/character.h"
#include "game/battle/units/conditions.h"
#include "game/battle/units/participant.h"
#include "game/battle/units/target_controller.h"
#include "game/battle/units/weapon_animation.h"
#include "game/battle/units/weapon_model.h"
#include "game/battle/units/zombie.h"

namespace Ostrik
{

namespace
{
// An attack aims for 0.1 s before hits are allowed, then waits up to 0.3 s more for the first one,
// 0.4 s in all.
constexpr float kAimSeconds = 0.1f;
constexpr float kFirstAttackSeconds = 0.3f;
// Largest angle between body and look direction at which an attack may start; a shot needs a
// closer match than a blow.
constexpr float kMeleeFacingDegrees = 10.0f;
constexpr float kRangeFacingDegrees = 3.0f;

}  // namespace

void WeaponController::Awake()
{
    if (WeaponHolder != nullptr && HandForHolder != nullptr)
    {
        // With the world position not kept and the local pose reset, the holder sits exactly on
        // the hand.
        WeaponHolder->SetParent(HandForHolder, false);
        WeaponHolder->SetLocalPosition(Engine::Vector3::zero());
        WeaponHolder->SetLocalRotation(Engine::Quaternion::identity());
    }
    // One id per controller: each slowdown it adds after a shot carries this id together with the
    // Refresh mode.
    const auto bytes = Engine::NewGuidBytes(world().random());
    _shootDecelerationConditionId = Ostrik::Data::Guid::FromBytes(bytes.data());
}

void WeaponController::Init(Character& character)
{
    _character = &character;
    // FixedUpdate relies on this flag for its static_cast to Participant.
    _isPlayer = dynamic_cast<Participant*>(&character) != nullptr;
    const auto death = character.OnDeath.Add(
        [this](const DeathInfo&)
        {
            if (WeaponAudioSource != nullptr)
                WeaponAudioSource->Stop();
        });
    // Takes the death handler off when the controller goes. The character may be gone before that,
    // so it is held by a Ref and not by the raw pointer.
    Engine::Disposable(
        [death, ref = Engine::Ref<Character>(&character)]
        {
            if (Character* alive = ref.Get())
                alive->OnDeath.Remove(death);
        })
        .AddTo(_disposables);
    OnAttack.Add([this] { OnOwnAttack(); });
    _ammo
        .Subscribe(
            [this](int ammo)
            {
                // An empty ranged weapon is put away only while it is in hand; if ammo reaches 0
                // while the melee weapon is current, nothing changes.
                if (ammo == 0 && _currentWeapon != nullptr && _currentWeapon == _rangeWeapon.Value())
                    SwitchWeapon();
            })
        .AddTo(_disposables);
}

void WeaponController::OnDestroy()
{
    _shotSound.Dispose();
    _disposables.Dispose();
}

float WeaponController::Range() const
{
    if (_currentWeapon == nullptr)
        return 0.0f;
    if (_currentWeapon == _meleeWeapon.Value())
        return _currentWeapon->Range;
    // Only ranged weapons are scaled by the stat: Range 10 with a multiplier of 1.5 reaches 15,
    // while a melee weapon keeps its own range.
    return _currentWeapon->Range * _character->Stats()->AttackRangeMultiplier.Value();
}

void WeaponController::CollectWeapon(std::shared_ptr<Weapon> weapon)
{
    if (weapon == nullptr)
        throw Engine::ArgumentNullException("weapon");
    if (auto range = std::dynamic_pointer_cast<Ostrik::RangeWeapon>(weapon))
    {
        // A second copy of the held weapon counts as ammo only: with 12 rounds left and an
        // initialAmmo of 30 the unit has 42. The held object stays, and neither SetWeapon nor
        // OnWeaponCollected runs.
        if (const auto& held = _rangeWeapon.Value(); held != nullptr && held->Id == range->Id)
        {
            CollectAmmo(held->Data().initialAmmo);
            return;
        }
        // A different weapon replaces the count instead of adding to it: 7 rounds left and an
        // initialAmmo of 30 give 30. The count is set first, so whoever observes _rangeWeapon
        // already sees the new ammo.
        _ammo.SetValue(range->Data().initialAmmo);
        // The old one goes once nothing else (a pickup) holds it; its assets go with it.
        _rangeWeapon.SetValue(range);
    }
    else if (auto melee = std::dynamic_pointer_cast<Ostrik::MeleeWeapon>(weapon))
    {
        _meleeWeapon.SetValue(melee);
    }
    // A newly collected weapon becomes the current one at once, whatever the unit held before.
    SetWeapon(weapon);
    OnWeaponCollected.Invoke(*weapon);
}

void WeaponController::CollectAmmo(int value)
{
    _ammo.SetValue(_ammo.Value() + value);
    OnAmmoCollected.Invoke(value);
}

void WeaponController::SetAmmo(int value)
{
    _ammo.SetValue(value);
}

void WeaponController::SwitchWeapon()
{
    // The sound stops even when there is no second weapon and the call ends without a switch.
    if (WeaponAudioSource != nullptr)
        WeaponAudioSource->Stop();
    if (!HasBothWeapons())
        return;
    if (_currentWeapon == _rangeWeapon.Value())
        SetWeapon(_meleeWeapon.Value());
    else
        SetWeapon(_rangeWeapon.Value());
    // Comes after the change events SetWeapon raised. The two Select methods below do not raise
    // it.
    OnWeaponSwitch.Invoke(*_currentWeapon);
}

void WeaponController::SelectRangeWeapon()
{
    if (_rangeWeapon.Value() != nullptr && _currentWeapon != _rangeWeapon.Value())
        SetWeapon(_rangeWeapon.Value());
}

void WeaponController::SelectMelleeWeapon()
{
    if (_meleeWeapon.Value() != nullptr && _currentWeapon != _meleeWeapon.Value())
        SetWeapon(_meleeWeapon.Value());
}

// Makes `weapon`, which must not be null, the current one. The old weapon's handlers come off
// before the new ones go on, so setting the same weapon again still leaves one set.
void WeaponController::SetWeapon(const std::shared_ptr<Weapon>& weapon)
{
    if (_currentWeapon != nullptr)
    {
        // Looked up through _currentWeapon, so this has to happen before that member is
        // overwritten.
        if (WeaponAnimation* animation = AnimationOf(*_currentWeapon))
            animation->Unsubscribe();
        _currentWeapon->OnReloadProgressChange.Remove(_reloadHandlers.progress);
        _currentWeapon->OnReloadStarted.Remove(_reloadHandlers.started);
        _currentWeapon->OnReloadFinished.Remove(_reloadHandlers.finished);
    }
    _reloadHandlers.progress = weapon->OnReloadProgressChange.Add(
        [this](float progress)
        {
            OnReloadProgressChange.Invoke(progress);
            _reloadProgress.SetValue(progress);
        });
    _reloadHandlers.started = weapon->OnReloadStarted.Add([this] { OnReloadStarted.Invoke(); });
    _reloadHandlers.finished = weapon->OnReloadFinished.Add([this] { OnReloadFinished.Invoke(); });
    _currentWeapon = weapon;

    WeaponModel* shown = nullptr;
    // Hides every model, including the one in use, and picks the first whose id matches the
    // weapon.
    for (WeaponModel* model : Models)
    {
        model->gameObject().SetActive(false);
        if (shown == nullptr && EnumExtensions::GameDataId(model->Id) == weapon->Id)
            shown = model;
    }
    if (shown != nullptr)
    {
        // A model without a ShootPoint child shoots from its own origin.
        Engine::Transform* point = shown->transform().Find("ShootPoint");
        _shootPoint = point != nullptr ? point : &shown->transform();
        shown->gameObject().SetActive(true);
        if (auto* animation = shown->GetComponent<WeaponAnimation>())
            animation->Init(*this);
    }
    else
    {
        // A unit without a model for the weapon shoots from itself.
        _shootPoint = &transform();
    }

    if (auto range = std::dynamic_pointer_cast<Ostrik::RangeWeapon>(weapon))
    {
        if (WeaponAudioSource != nullptr)
            WeaponAudioSource->Stop();
        // The event for the weapon's kind comes first, the general OnWeaponChange last; by then
        // the model and the shoot point are already the new weapon's.
        OnRangeWeaponChange.Invoke(*weapon);
        BindShotSounds(*range);
    }
    else
    {
        OnMeleeWeaponChange.Invoke(*weapon);
    }
    OnWeaponChange.Invoke(*weapon);
}

// Connects the weapon's shots to the audio source. A weapon with a loop sound plays start, loop
// and end as ShootLoop changes; one without plays a single sound per shot. The binding survives a
// switch to melee and is replaced when a ranged weapon is set again.
void WeaponController::BindShotSounds(Ostrik::RangeWeapon& weapon)
{
    // One binding at a time: however often the weapons were switched, a shot sounds once.
    _shotSound.Dispose();
    auto clip = [this](const Ostrik::Data::Sound* sound) -> Engine::AudioClipPtr
    { return sound != nullptr && _audioService != nullptr ? _audioService->GetClip(*sound) : nullptr; };
    const Ostrik::Data::RangeWeapon& data = weapon.Data();
    const Engine::AudioClipPtr single = clip(data.SingleShootSound());
    const Engine::Ref<Engine::AudioSource> source(WeaponAudioSource);
    // Weak, so that the sound handlers do not keep a replaced weapon and its assets alive.
    const std::weak_ptr<Ostrik::RangeWeapon> bound =
        std::static_pointer_cast<Ostrik::RangeWeapon>(weapon.shared_from_this());
    // False once another ranged weapon has taken the slot; the handlers below then drop their own
    // subscription and play nothing.
    auto stillHeld = [this, bound] { return !bound.expired() && _rangeWeapon.Value() == bound.lock(); };

    if (const Ostrik::Data::Sound* loop = data.LoopSound())
    {
        const Engine::AudioClipPtr start = clip(data.StartSound());
        const Engine::AudioClipPtr end = clip(data.EndSound());
        if (auto* s = source.Get())
        {
            s->SetClip(clip(loop));
            s->SetLoop(true);
        }
        // Skip(1) drops the first value delivered, so only later changes of the loop make a sound.
        _shotSound = weapon.ShootLoop().Skip(1).Subscribe(
            [this, source, start, end, single, stillHeld](bool looping)
            {
                if (!stillHeld())
                {
                    _shotSound.Dispose();
                    return;
                }
                Engine::AudioSource* s = source.Get();
                if (s == nullptr)
                    return;
                if (looping)
                {
                    // The loop clip plays on the source itself and the start sound is laid over
                    // it; without a start sound the single shot is used.
                    s->Play();
                    if (const auto& first = start != nullptr ? start : single)
                        s->PlayOneShot(first);
                }
                else
                {
                    s->Stop();
                    if (end != nullptr)
                        s->PlayOneShot(end);
                }
            });
    }
    else
    {
        _shotSound = weapon.Shoot.Subscribe(
            [this, source, single, stillHeld]
            {
                if (!stillHeld())
                {
                    _shotSound.Dispose();
                    return;
                }
                if (auto* s = source.Get(); s != nullptr && single != nullptr)
                    s->PlayOneShot(single);
            });
    }
}

void WeaponController::StartAttack()
{
    // Refused while an earlier attack is still open, so repeated calls cannot stack routines
    // before the first hit or the timeout.
    if (_currentWeapon == nullptr || !_isAttackCompleted || !_character->Stats()->IsCanAttack.Value())
        return;
    _attackRoutine = StartRoutine(AttackRoutine());
}

// Runs one attack opening: aim at 0 s, hits allowed from 0.1 s, and at 0.4 s the attack counts as
// completed even if nothing was hit or fired. If the unit is still aiming then, _isAttack stays
// set and FixedUpdate goes on attacking.
Engine::Routine WeaponController::AttackRoutine()
{
    _isAiming = true;
    _isAttackCompleted = false;
    OnAimChanged.Invoke(true);
    co_await Engine::Wait(kAimSeconds);
    _isAttack = true;
    co_await Engine::Wait(kFirstAttackSeconds);
    // Already true here if OnOwnAttack closed the attack during the wait.
    if (!_isAttackCompleted)
    {
        _isAttackCompleted = true;
        // This routine is ending: StopAttack must not stop it from inside.
        _attackRoutine = {};
        if (!_isAiming)
            StopAttack(false);
    }
}

void WeaponController::OnOwnAttack()
{
    _isAttackCompleted = true;
    // Carries out a stop that was asked for before the first hit and had to wait for it.
    if (!_isAiming)
        StopAttack(false);
}

// Ends the attack, or only notes the wish to end it. If aiming is released at 0.05 s, an unforced
// call clears _isAiming and returns; the attack still opens at 0.1 s and is closed by its first
// hit or at 0.4 s.
void WeaponController::StopAttack(bool force)
{
    _isAiming = false;
    if (!_isAttackCompleted && !force)
        return;
    if (_attackRoutine)
    {
        StopRoutine(_attackRoutine);
        _attackRoutine = {};
    }
    if (WeaponAudioSource != nullptr)
        WeaponAudioSource->Stop();
    _isAttack = false;
    // A zero LookDir means there is no direction to face, and FixedUpdate does not attack with it.
    if (_character != nullptr)
        _character->LookDir = Engine::Vector3::zero();
    OnAimChanged.Invoke(false);
}

void WeaponController::FixedUpdate()
{
    if (_character == nullptr || _character->IsDied())
        return;
    const std::shared_ptr<Weapon> range = _rangeWeapon.Value();
    const std::shared_ptr<Weapon> melee = _meleeWeapon.Value();
    // Both weapons step, also the one not in hand and also while the unit may not attack, so this
    // stands before the checks below.
    if (range != nullptr)
        range->PhysicsStep(*this);
    if (melee != nullptr)
        melee->PhysicsStep(*this);
    if (!_character->Stats()->IsCanAttack.Value())
        return;
    // While a participant aims a grenade the weapon neither turns the unit nor attacks.
    if (_isPlayer)
        if (const auto* grenades = static_cast<Participant*>(_character)->GrenadesController;
            grenades != nullptr && grenades->IsAiming())
            return;
    const bool meleeCurrent = _currentWeapon != nullptr && _currentWeapon == _meleeWeapon.Value();
    // A melee weapon follows its target without any aiming; a ranged one only during an attack.
    // Turning comes before the attack so that Attack sees this step's LookDir.
    if (_isAiming || !_isAttackCompleted || meleeCurrent)
        Rotate();
    if (_isAttack && !BattleMath::IsZero(_character->LookDir))
        Attack();
}

// Sets LookDir for this step. A ranged weapon takes the lead direction or, with auto-targeting
// off, the player's own aim; a melee weapon looks at the target in both modes, but only within
// Range().
void WeaponController::Rotate()
{
    Ostrik::TargetController* targeting = _character->TargetController();
    Character* target = targeting != nullptr ? targeting->Target() : nullptr;
    const bool autoTarget = _isAutoTargetEnabled.Value();
    // With auto-targeting off a missing target is no reason to stop, because _aimDir does not
    // depend on one.
    if (target == nullptr && autoTarget)
    {
        _character->LookDir = Engine::Vector3::zero();
        return;
    }
    if (_currentWeapon != nullptr && _currentWeapon == _rangeWeapon.Value())
    {
        if (_isAiming || !_isAttackCompleted)
            _character->LookDir = autoTarget ? LeadDirection() : _aimDir.Value();
        else
            _character->LookDir = Engine::Vector3::zero();
        return;
    }
    const Engine::Vector3 position = _character->transform().position();
    if (target != nullptr && Engine::Vector3::Distance(target->transform().position(), position) <= Range())
        _character->LookDir = target->transform().position() - position;
    else
        _character->LookDir = Engine::Vector3::zero();
}

// Aims where the target will be when the bullet arrives. The result is flat, and its length is the
// share of the weapon's range that the distance takes up, from 0 to 1. As a side effect it stores
// the estimated point for Attack.
Engine::Vector3 WeaponController::LeadDirection()
{
    Ostrik::TargetController* targeting = _character->TargetController();
    Character* target = targeting != nullptr ? targeting->Target() : nullptr;
    const auto& weapon = _rangeWeapon.Value();
    const Engine::Vector3 p = _character->transform().position();
    if (target == nullptr || weapon == nullptr ||
        Engine::Vector3::Distance(target->transform().position(), p) > Range())
    {
        // Zero marks that there is no estimate; Attack then fires along LookDir.
        _estimatedEnemyPosition = Engine::Vector3::zero();
        return Engine::Vector3::zero();
    }
    const Engine::Vector3 t = target->transform().position();
    const Engine::Vector3 s = _shootPoint != nullptr ? _shootPoint->position() : p;
    const float flight = Engine::Vector3::Distance(t, s) / weapon->BulletSpeed;
    // Stays 0 for a target that is neither kind below, which is then aimed at where it stands.
    float speed = 0.0f;
    if (const auto* player = dynamic_cast<const Participant*>(target))
        speed = player->MoveController != nullptr ? player->MoveController->CurrentSpeed() : 0.0f;
    else if (dynamic_cast<const Zombie*>(target) != nullptr && target->NavMeshAgent() != nullptr)
        speed = target->NavMeshAgent()->velocity().magnitude();
    // Assumes the target keeps moving the way it faces: 10 units away with BulletSpeed 20 the
    // flight takes 0.5 s, so at speed 4 the point lies 2 units ahead of it.
    const Engine::Vector3 e = t + target->transform().forward() * (flight * speed);
    _estimatedEnemyPosition = e;
    const Engine::Vector3 h{e.x - p.x, 0.0f, e.z - p.z};
    const float length = h.magnitude();
    // A point straight above or below the unit has no flat direction; the check avoids dividing by
    // almost zero.
    const Engine::Vector3 dir = length > 1e-5f ? h / length : Engine::Vector3::zero();
    // Divides by the unscaled range: 6 units at Range 12 give length 0.5. With a range multiplier
    // the distance can exceed Range, and the clamp keeps the length at 1.
    return dir * Engine::Mathf::Clamp01(length / weapon->Range);
}

void WeaponController::PlayOnce(const Ostrik::Data::Sound* sound)
{
    if (sound == nullptr || _audioService == nullptr || WeaponAudioSource == nullptr)
        return;
    if (const Engine::AudioClipPtr clip = _audioService->GetClip(*sound))
        WeaponAudioSource->PlayOneShot(clip);
}

// Tries one attack with the current weapon. If the weapon's own Attack returns false, OnAttack is
// not raised, so an open attack keeps waiting for a real one.
void WeaponController::Attack()
{
    if (_currentWeapon == nullptr)
        return;
    const Engine::Vector3 forward = _character->transform().forward();
    const Engine::Vector3 look = _character->LookDir;
    Engine::Transform& shootPoint = _shootPoint != nullptr ? *_shootPoint : transform();
    if (const auto& melee = _meleeWeapon.Value(); melee != nullptr && _currentWeapon == melee)
    {
        // The body may still be turning towards LookDir; the attack waits for a later step.
        if (BattleMath::Angle(look, forward) >= kMeleeFacingDegrees)
            return;
        if (melee->Attack(*_character, shootPoint, look))
        {
            PlayOnce(melee->Data().AttackSound());
            OnAttack.Invoke();
        }
        return;
    }
    const auto range = _rangeWeapon.Value();
    if (range == nullptr || _currentWeapon != range)
        return;
    const bool autoTarget = _isAutoTargetEnabled.Value();
    // Only auto-aimed shots wait for the body to turn; with manual aim the shot leaves at once
    // along the aim.
    if (autoTarget && BattleMath::Angle(look, forward) >= kRangeFacingDegrees)
        return;
    Engine::Vector3 direction = look;
    if (autoTarget && !BattleMath::IsZero(_estimatedEnemyPosition))
    {
        const Engine::Vector3 s = shootPoint.position();
        // LookDir is measured from the character, but the bullet starts at the shoot point, so the
        // direction is taken anew from there. With the unit at the origin, the shoot point at x =
        // 1 and the estimate at (1, 0, 10), it becomes (0, 0, 10) instead of slanting.
        direction = {_estimatedEnemyPosition.x - s.x, 0.0f, _estimatedEnemyPosition.z - s.z};
    }
    if (!range->Attack(*_character, shootPoint, direction))
        return;
    const Ostrik::Data::RangeWeapon& data = range->Data();
    // A time of 0 means no slowdown. The multiplier is stored as a positive number and negated
    // here: 0.3 becomes a speed change of -0.3.
    if (data.shootDecelerationTime != 0.0f)
        _character->AddCondition(std::make_shared<MoveSpeedCondition>(
            -data.shootDecelerationMultiplier, data.shootDecelerationTime, ConditionApplyMode::Refresh,
            _shootDecelerationConditionId));
    OnAttack.Invoke();
}

// Null both when no model matches the weapon and when the matching model has no animation, so
// callers check the result.
WeaponAnimation* WeaponController::AnimationOf(const Weapon& weapon) const
{
    for (WeaponModel* model : Models)
        if (EnumExtensions::GameDataId(model->Id) == weapon.Id)
            return model->GetComponent<WeaponAnimation>();
    return nullptr;
}

std::vector<Engine::MeshRenderer*> WeaponController::GetCurrentWeaponRenderers() const
{
    // An empty list, here or when no model matches, makes WeaponBlinkVfx::Setup return without a
    // glow.
    if (_currentWeapon == nullptr)
        return {};
    for (WeaponModel* model : Models)
        if (EnumExtensions::GameDataId(model->Id) == _currentWeapon->Id)
            return model->GetComponentsInChildren<Engine::MeshRenderer>(true);
    return {};
}

}  // namespace Ostrik
