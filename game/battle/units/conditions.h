#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/template.h"
#include "game/battle/units/character_stats.h"
#include "game/battle/units/condition.h"

namespace Engine
{
class GameObject;
}

namespace Ostrik
{

// A condition that multiplies one stat of its unit by (1 + value / 100) while in force. One
// instantiation per stat; each is its own type, so a group never mixes stats.
template <CharacterParameter CharacterStats::*Stat>
class PercentCondition : public Condition
{
public:
    PercentCondition(float value, float duration, ConditionApplyMode applyMode, ConditionGroupId groupId = {})
        : Condition(duration, applyMode, groupId), _value(value)
    {
    }

    float Value() const noexcept { return _value; }

    void Start() override
    {
        Condition::Start();
        if (CharacterStats* stats = UnitStats())
            _mod = (stats->*Stat).AddPercentMod(_value);
    }
    void Stop() override
    {
        Condition::Stop();
        if (CharacterStats* stats = UnitStats())
            (stats->*Stat).RemovePercentMod(_mod);
    }
    void Refresh(Condition& other) override
    {
        auto& newcomer = SameKind(*this, other);
        Condition::Refresh(other);
        _value = newcomer._value;
        if (CharacterStats* stats = UnitStats())
        {
            (stats->*Stat).RemovePercentMod(_mod);
            _mod = (stats->*Stat).AddPercentMod(_value);
        }
    }

private:
    float _value;
    ParameterModPtr _mod;
};

using AttackRangeCondition = PercentCondition<&CharacterStats::AttackRangeMultiplier>;
using AttackSpeedCondition = PercentCondition<&CharacterStats::AttackSpeedMultiplier>;
using CritChanceCondition = PercentCondition<&CharacterStats::CritChanceMultiplier>;
using CritDamageCondition = PercentCondition<&CharacterStats::CritDamageMultiplier>;
using DamageBuffCondition = PercentCondition<&CharacterStats::CharacterDamageMultuplier>;
using ExperienceCondition = PercentCondition<&CharacterStats::ExperienceMultiplier>;
using MoveSpeedCondition = PercentCondition<&CharacterStats::MoveSpeed>;

// Heals a share of the maximum health every `cooldown` seconds; merging adds the newcomer's share.
class RegenerationBuff : public Condition
{
public:
    RegenerationBuff(float duration, float value, float cooldown, ConditionApplyMode applyMode,
                     ConditionGroupId groupId = {});

    float BuffValue() const noexcept { return _buffValue; }
    void PhysicsStep() override;
    void ModifyCondition(Condition& other) override;

private:
    void Regenerate();

    float _buffValue;
    float _cooldown;
    float _timer = 0.0f;
};

// Adds a percent modifier to the stun chance at the start and one more at every merge; they stay.
class StunChanceCondition : public Condition
{
public:
    StunChanceCondition(float duration, std::int32_t chance, ConditionApplyMode applyMode,
                        ConditionGroupId groupId = {});

    void Start() override;
    void ModifyCondition(Condition& other) override;

private:
    std::int32_t _chance;
};

// Takes attack and control from the unit and shows the stun effect on it.
class StunCondition : public Condition
{
public:
    StunCondition(float duration, std::shared_ptr<const Engine::Template> vfxTemplate,
                  ConditionApplyMode applyMode, ConditionGroupId groupId = {});

    void Start() override;
    void Stop() override;
    void Refresh(Condition& other) override;

private:
    void AddStun();
    void RemoveStun();

    RestrictionModPtr _attackMod;
    RestrictionModPtr _controlMod;
    std::shared_ptr<const Engine::Template> _vfxTemplate;
    Engine::Ref<Engine::GameObject> _vfxHelper;
};

// Raises the unit's vampirism by a number of percentage points.
class VampirismCondition : public Condition
{
public:
    VampirismCondition(std::int32_t value, float duration, ConditionApplyMode applyMode,
                       ConditionGroupId groupId = {});

    void Start() override;
    void Stop() override;
    void Refresh(Condition& other) override;

private:
    std::int32_t _value;
};

}  // namespace Ostrik
