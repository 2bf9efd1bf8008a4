#pragma once

#include "game/data/documents.h"

#include <array>

namespace Ostrik
{

// The stats of a battle participant that a passive raises by a percentage.
enum class PassiveParameter : int
{
    MoveSpeed = 0,
    ExperienceMultiplier = 1,
    AttackSpeedMultiplier = 2,
    AttackRangeMultiplier = 3,
    CritChanceMultiplier = 4,
    CritDamageMultiplier = 5,
};

// The conditions a passive puts on its participant for the whole battle.
enum class PassiveCondition : int
{
    PeriodicalTreatment = 0,             // (first heal after A s, B % of max health, every C s)
    SlowdownEnemyWhenDealingDamage = 1,  // (A s, B %)
    KillerCritDamage = 2,                // (A % per kill)
    MeleeWeaponDamage = 3,               // (A %)
    DeadlyHealing = 4,                   // (A % of max health per player kill)
};

using PassiveValues = std::array<float, 3>;

// What a passive needs of the battle participant it is activated on; the battle's player implements it.
class IPassiveTarget
{
public:
    virtual ~IPassiveTarget() = default;
    // A percent modifier that stays for the battle.
    virtual void AddPercentMod(PassiveParameter parameter, float percent) = 0;
    virtual void AddCondition(PassiveCondition condition, const PassiveValues& values) = 0;
    virtual void AddVampirismPercent(int points) = 0;
    // Builds a melee weapon from the document and has the participant collect it.
    virtual void CollectMeleeWeapon(const Data::MeleeWeapon& weapon) = 0;
};

}  // namespace Ostrik
