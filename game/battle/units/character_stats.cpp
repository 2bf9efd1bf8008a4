/*
 * Computes a unit's modifiable numbers and its on/off permissions from a base and a list of mods.
 * Adding a mod returns a pointer that the caller keeps in order to remove that mod later, and each
 * change recomputes the result and informs observers.
 */
#include "game/battle/units/character_stats.h"

#include <algorithm>

#include "engine/math/mathf.h"
#include "game/data/documents.h"

namespace Ostrik
{

CharacterParameter::CharacterParameter(float initialValue)
    : _value(initialValue), _observable(initialValue), _intObservable(Engine::Mathf::RoundToInt(initialValue))
{
}

ParameterModPtr CharacterParameter::AddPercentMod(float value)
{
    auto mod = std::make_shared<const ParameterMod>(value);
    _mods.push_back(mod);
    Recompute();
    return mod;
}

void CharacterParameter::RemovePercentMod(const ParameterModPtr& mod)
{
    // Mods are matched by pointer, so two with equal values remain separate.
    const auto it = std::find(_mods.begin(), _mods.end(), mod);
    if (it == _mods.end())
        return;
    _mods.erase(it);
    Recompute();
}

// Starts from the base every time, so removing a mod leaves no rounding residue. Mods multiply:
// base 100 with values 1.2 and 0.5 gives 60.
void CharacterParameter::Recompute()
{
    float value = _value;
    for (const auto& mod : _mods)
        value = value * mod->Value();
    _observable.SetValue(value);
    _intObservable.SetValue(Engine::Mathf::RoundToInt(value));
}

RestrictionModPtr StateParameter::AddMod(bool value)
{
    auto mod = std::make_shared<const RestrictionMod>(value);
    _restrictionMods.push_back(mod);
    Recompute();
    return mod;
}

void StateParameter::RemoveMod(const RestrictionModPtr& mod)
{
    const auto it = std::find(_restrictionMods.begin(), _restrictionMods.end(), mod);
    if (it != _restrictionMods.end())
        _restrictionMods.erase(it);
    Recompute();
}

// One false mod is enough to forbid, and with no mods the state is true. If two effects each
// forbid attacking, removing one leaves it forbidden.
void StateParameter::Recompute()
{
    const bool value = std::none_of(_restrictionMods.begin(), _restrictionMods.end(),
                                    [](const auto& m) { return !m->Value(); });
    if (value == _value)
        return;
    _value = value;
    OnValueChanged.Invoke(value);
}

// Health starts full; _health reads MaxHealth, so MaxHealth must stay declared before it in the
// class.
CharacterStats::CharacterStats(float maxHealth, float maxArmor, float moveSpeed, float damageMultiplier)
    : MaxHealth(maxHealth),
      MaxArmor(maxArmor),
      MoveSpeed(moveSpeed),
      _health(MaxHealth.IntValue()),
      _baseDamageMultiplier(damageMultiplier)
{
}

CharacterStats::CharacterStats(const Data::CharacterStats& stats)
    : CharacterStats(static_cast<float>(stats.health), static_cast<float>(stats.maxArmor),
                     static_cast<float>(stats.speed), stats.damage)
{
}

CharacterStats::CharacterStats(const IHeroStats& hero)
    : CharacterStats(hero.Health(), hero.MaxArmor(), hero.Speed(), hero.DamageMultiplier())
{
}

}  // namespace Ostrik
