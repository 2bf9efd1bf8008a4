#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/event.h"
#include "engine/rx/reactive_property.h"

namespace Ostrik
{

namespace Data
{
class CharacterStats;
}

// One percent modifier: a factor of 1 + p / 100. Held by its owner as the handle to remove it by.
class ParameterMod
{
public:
    explicit ParameterMod(float value) : _value(value / 100.0f + 1.0f) {}
    float Value() const noexcept { return _value; }

private:
    float _value;
};

using ParameterModPtr = std::shared_ptr<const ParameterMod>;

// A stat: a fixed base times every modifier in force, multiplied left to right in single precision.
class CharacterParameter
{
public:
    explicit CharacterParameter(float initialValue);
    CharacterParameter(const CharacterParameter&) = delete;
    CharacterParameter& operator=(const CharacterParameter&) = delete;

    ParameterModPtr AddPercentMod(float value);
    // By identity; a handle not in force changes nothing.
    void RemovePercentMod(const ParameterModPtr& mod);

    float Value() const { return _observable.Value(); }
    std::int32_t IntValue() const { return _intObservable.Value(); }
    const Engine::ReadOnlyReactiveProperty<float>& Observable() const { return _observable; }
    const Engine::ReadOnlyReactiveProperty<std::int32_t>& IntObservable() const { return _intObservable; }

private:
    void Recompute();

    float _value;
    std::vector<ParameterModPtr> _mods;
    Engine::ReactiveProperty<float> _observable;
    Engine::ReactiveProperty<std::int32_t> _intObservable;
};

class RestrictionMod
{
public:
    explicit RestrictionMod(bool value) : _value(value) {}
    bool Value() const noexcept { return _value; }

private:
    bool _value;
};

using RestrictionModPtr = std::shared_ptr<const RestrictionMod>;

// A yes-or-no state: true unless a held restriction says false.
class StateParameter
{
public:
    explicit StateParameter(bool value) : _value(value) {}
    StateParameter(const StateParameter&) = delete;
    StateParameter& operator=(const StateParameter&) = delete;

    Engine::Event<bool> OnValueChanged;

    RestrictionModPtr AddMod(bool value);
    void RemoveMod(const RestrictionModPtr& mod);
    bool Value() const noexcept { return _value; }

private:
    void Recompute();

    std::vector<RestrictionModPtr> _restrictionMods;
    bool _value;
};

// What a player's stats start from: its hero's values at the hero's level.
class IHeroStats
{
public:
    virtual ~IHeroStats() = default;
    virtual float Health() const = 0;
    virtual float Speed() const = 0;
    virtual float DamageMultiplier() const = 0;
    virtual float MaxArmor() const = 0;
};

// A unit's stats. Numbers change only through percent modifiers and restrictions, except the two
// integers that are added to directly.
class CharacterStats
{
public:
    // A zombie's, from its stats document.
    explicit CharacterStats(const Data::CharacterStats& stats);
    // A player's, from its hero.
    explicit CharacterStats(const IHeroStats& hero);
    CharacterStats(const CharacterStats&) = delete;
    CharacterStats& operator=(const CharacterStats&) = delete;

    Engine::ReactiveProperty<std::int32_t>& Health() { return _health; }
    const Engine::ReactiveProperty<std::int32_t>& Health() const { return _health; }
    Engine::ReactiveProperty<std::int32_t>& Armor() { return _armor; }
    const Engine::ReactiveProperty<std::int32_t>& Armor() const { return _armor; }

    CharacterParameter AttackSpeedMultiplier{1.0f};
    CharacterParameter AttackRangeMultiplier{1.0f};
    CharacterParameter CritChanceMultiplier{1.0f};
    CharacterParameter CritDamageMultiplier{1.0f};
    CharacterParameter CharacterDamageMultuplier{1.0f};
    CharacterParameter ReductionRecievedDamagePercent{0.0f};
    CharacterParameter DamageZombieMultuplier{1.0f};
    CharacterParameter DecelerationEnemyMultiplier{0.0f};
    CharacterParameter ExperienceMultiplier{1.0f};
    std::int32_t PercentHealPerPlayerKill = 0;
    CharacterParameter MaxHealth;
    CharacterParameter MaxArmor;
    CharacterParameter MoveSpeed;
    CharacterParameter StunChance{0.0f};
    std::int32_t VampirismPercent = 0;
    StateParameter IsCanControl{true};
    StateParameter IsCanAttack{true};

    float DamageMultiplier() const { return _baseDamageMultiplier * CharacterDamageMultuplier.Value(); }

private:
    CharacterStats(float maxHealth, float maxArmor, float moveSpeed, float damageMultiplier);

    Engine::ReactiveProperty<std::int32_t> _health;
    Engine::ReactiveProperty<std::int32_t> _armor{0};
    float _baseDamageMultiplier;
};

}  // namespace Ostrik
