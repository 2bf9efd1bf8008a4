#pragma once

#include "engine/core/routine.h"
#include "engine/math/random.h"
#include "engine/rx/disposable.h"
#include "game/battle/units/condition.h"

namespace Ostrik
{
class Character;
class Participant;
class DeathInfo;
class DamageInfo;
class Weapon;
}  // namespace Ostrik

// The hero passives that act during a battle: conditions that last for the whole battle and react to
// the events of their unit. A stopped passive (at death or at the battle's end) lets go of its unit's
// events and its routine, so it no longer acts.
namespace Ostrik::Passives
{

// Shared by the five: never runs out, never merges; the subscriptions end with the passive.
class BattlePassive : public Condition
{
public:
    void Stop() override;

protected:
    BattlePassive() : Condition(0.0f, ConditionApplyMode::New, {}) {}
    // Only players get passives; Start subscribes only on one.
    Participant* PlayerUnit() const;

    Engine::Disposables _subscriptions;
};

// Heals a share of the maximum health for every player killed.
class DeadlyHealing final : public BattlePassive
{
public:
    explicit DeadlyHealing(float value) : _value(value / 100.0f) {}
    void Start() override;
    void Player_OnEnemyKilled(const DeathInfo& info);

private:
    float _value;
};

// Every kill, zombies too, raises the critical damage by a percentage for the rest of the battle.
class KillerCritDamage final : public BattlePassive
{
public:
    explicit KillerCritDamage(float value) : _value(value) {}
    void Start() override;
    void Player_OnEnemyKilled(const DeathInfo& info);

private:
    float _value;
};

// More damage while a melee weapon is the current weapon.
class MeleeWeaponDamage final : public BattlePassive
{
public:
    MeleeWeaponDamage(float value, Engine::Random& random);
    void Start() override;
    void OnWeaponChange(Weapon& weapon);

private:
    float _value;
    ConditionGroupId _conditionId;
    std::shared_ptr<Condition> _damageBuff;
};

// Heals a share of the maximum health every `interval` seconds, starting `timer` seconds after the
// start and after every hit taken.
class PeriodicalTreatment final : public BattlePassive
{
public:
    PeriodicalTreatment(float timer, float value, float interval)
        : _timer(timer), _value(value / 100.0f), _interval(interval)
    {
    }
    void Start() override;
    void Stop() override;
    void OnGetDamage(Character& unit, const DamageInfo& info);

private:
    void RestartHeals();

    float _timer;
    float _value;
    float _interval;
    Engine::RoutineHandle _healRoutine;
};

// Slows every unit its player hits for a while; further hits refresh the slowdown.
class SlowdownEnemyWhenDealingDamage final : public BattlePassive
{
public:
    SlowdownEnemyWhenDealingDamage(float duration, float value, Engine::Random& random);
    void Start() override;
    void OnDealingDamage(Character& unit, const DamageInfo& info);

private:
    float _value;
    float _duration;
    ConditionGroupId _conditionId;
};

}  // namespace Ostrik::Passives
