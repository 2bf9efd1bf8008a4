/*
 * Holds the effects that need more than one percent modifier on a stat: periodic healing, stun
 * chance, stun and vampirism. Start and Stop overrides call the base first, so listeners of
 * OnStart and OnStop run before the stats change. Merges pass the newcomer through SameKind, which
 * throws on a foreign type before anything is altered. Where a merge is not overridden the base
 * applies: Refresh only restarts the time, and ModifyCondition throws.
 */
#include "game/battle/units/conditions.h"

#include "engine/core/time.h"
#include "engine/io/object_pool.h"
#include "engine/math/mathf.h"
#include "game/battle/units/character.h"

namespace Ostrik
{

RegenerationBuff::RegenerationBuff(float duration, float value, float cooldown, ConditionApplyMode applyMode,
                                   ConditionGroupId groupId)
    : Condition(duration, applyMode, groupId), _buffValue(value / 100.0f), _cooldown(cooldown)
{
}

void RegenerationBuff::PhysicsStep()
{
    Condition::PhysicsStep();
    Character* character = GetCharacter();
    if (character == nullptr)
        return;
    _timer += character->time().fixedDeltaTime();
    if (_timer >= _cooldown)
    {
        // Subtracting instead of zeroing carries the excess over: with a 1 s cooldown and the
        // timer at 1.25, 0.25 stays for the next heal. A step heals at most once, however long it
        // was.
        _timer -= _cooldown;
        Regenerate();
    }
}

void RegenerationBuff::Regenerate()
{
    Character* character = GetCharacter();
    // The share was turned into a fraction in the constructor: a value of 5 is 0.05, which heals
    // 10 at a maximum health of 200. The maximum is read at each heal, so modifiers on it count at
    // once.
    const float amount = _buffValue * character->Stats()->MaxHealth.Value();
    character->ChangeHealth(Engine::Mathf::RoundToInt(amount), character, nullptr);
}

void RegenerationBuff::ModifyCondition(Condition& other)
{
    // Only the share grows, such as 0.05 and 0.03 to 0.08; the cooldown, the running timer and the
    // time left stay as they were.
    _buffValue += SameKind(*this, other)._buffValue;
}

StunChanceCondition::StunChanceCondition(float duration, std::int32_t chance, ConditionApplyMode applyMode,
                                         ConditionGroupId groupId)
    : Condition(duration, applyMode, groupId), _chance(chance)
{
}

void StunChanceCondition::Start()
{
    Condition::Start();
    if (CharacterStats* stats = UnitStats())
        stats->StunChance.AddPercentMod(static_cast<float>(_chance));
}

void StunChanceCondition::ModifyCondition(Condition& other)
{
    SameKind(*this, other);
    if (CharacterStats* stats = UnitStats())
        stats->StunChance.AddPercentMod(static_cast<float>(_chance));
}

StunCondition::StunCondition(float duration, std::shared_ptr<const Engine::Template> vfxTemplate,
                             ConditionApplyMode applyMode, ConditionGroupId groupId)
    : Condition(duration, applyMode, groupId), _vfxTemplate(std::move(vfxTemplate))
{
}

void StunCondition::Start()
{
    Condition::Start();
    AddStun();
}

void StunCondition::Stop()
{
    Condition::Stop();
    RemoveStun();
}

void StunCondition::Refresh(Condition& other)
{
    SameKind(*this, other);
    Condition::Refresh(other);
    // The old pair must go first: AddStun overwrites both handles, and a restriction whose handle
    // is lost could no longer be lifted by this condition.
    RemoveStun();
    AddStun();
}

void StunCondition::AddStun()
{
    Character* character = GetCharacter();
    if (character == nullptr)
        return;
    _attackMod = character->Stats()->IsCanAttack.AddMod(false);
    _controlMod = character->Stats()->IsCanControl.AddMod(false);
    if (!_vfxHelper && _vfxTemplate && _vfxTemplate->valid())
        _vfxHelper = Engine::ObjectPool::Spawn(*_vfxTemplate, character->transform());
}

void StunCondition::RemoveStun()
{
    if (CharacterStats* stats = UnitStats())
    {
        stats->IsCanAttack.RemoveMod(_attackMod);
        stats->IsCanControl.RemoveMod(_controlMod);
    }
    _attackMod.reset();
    _controlMod.reset();
    // Outside the stats check, so the effect still goes back to the pool when the unit is gone but
    // the effect object is not.
    if (Engine::GameObject* vfx = _vfxHelper.Get())
        Engine::ObjectPool::Despawn(vfx);
    _vfxHelper.Reset();
}

VampirismCondition::VampirismCondition(std::int32_t value, float duration, ConditionApplyMode applyMode,
                                       ConditionGroupId groupId)
    : Condition(duration, applyMode, groupId), _value(value)
{
}

void VampirismCondition::Start()
{
    Condition::Start();
    if (CharacterStats* stats = UnitStats())
        stats->VampirismPercent += _value;
}

void VampirismCondition::Stop()
{
    Condition::Stop();
    if (CharacterStats* stats = UnitStats())
        stats->VampirismPercent -= _value;
}

void VampirismCondition::Refresh(Condition& other)
{
    auto& newcomer = SameKind(*this, other);
    Condition::Refresh(other);
    // Swaps this condition's share and leaves the others' alone: a total of 15 with 10 from here
    // and a newcomer of 20 gives 25. _value has to follow, as Stop subtracts it.
    if (CharacterStats* stats = UnitStats())
        stats->VampirismPercent = stats->VampirismPercent - _value + newcomer._value;
    _value = newcomer._value;
}

}  // namespace Ostrik
