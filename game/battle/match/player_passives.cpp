/*
 * Turns a hero's passives into effects on its participant. Percentage bonuses go straight into the
 * character's stats, while conditional passives become Condition objects that the base character
 * takes over. The stat table and the switch below both depend on their enums, so a new enum member
 * needs a matching entry here.
 */
#include <array>

#include "game/battle/match/player.h"
#include "game/battle/units/melee_weapon.h"
#include "game/battle/units/passives.h"
#include "game/battle/units/weapon_controller.h"

// The participant's side of its hero's passives.
namespace Ostrik
{

namespace
{
// The stat each passive parameter raises, by `PassiveParameter` value.
constexpr std::array<CharacterParameter CharacterStats::*, 6> kPassiveStats{
    &CharacterStats::MoveSpeed,
    &CharacterStats::ExperienceMultiplier,
    &CharacterStats::AttackSpeedMultiplier,
    &CharacterStats::AttackRangeMultiplier,
    &CharacterStats::CritChanceMultiplier,
    &CharacterStats::CritDamageMultiplier,
};
}  // namespace

// The enum value is the table index, so entries must stay in enum order: value 2 raises
// AttackSpeedMultiplier. A value outside the six entries makes at() throw std::out_of_range.
void Player::AddPercentMod(PassiveParameter parameter, float percent)
{
    (Stats()->*kPassiveStats.at(static_cast<std::size_t>(parameter))).AddPercentMod(percent);
}

void Player::AddCondition(PassiveCondition condition, const PassiveValues& values)
{
    Engine::Random& random = world().random();
    std::shared_ptr<Condition> passive;
    switch (condition)
    {
        case PassiveCondition::PeriodicalTreatment:
            passive = std::make_shared<Passives::PeriodicalTreatment>(values[0], values[1], values[2]);
            break;
        case PassiveCondition::SlowdownEnemyWhenDealingDamage:
            passive =
                std::make_shared<Passives::SlowdownEnemyWhenDealingDamage>(values[0], values[1], random);
            break;
        case PassiveCondition::KillerCritDamage:
            passive = std::make_shared<Passives::KillerCritDamage>(values[0]);
            break;
        case PassiveCondition::MeleeWeaponDamage:
            passive = std::make_shared<Passives::MeleeWeaponDamage>(values[0], random);
            break;
        case PassiveCondition::DeadlyHealing:
            passive = std::make_shared<Passives::DeadlyHealing>(values[0]);
            break;
    }
    // The switch has no default, so an unlisted condition arrives here as null and throws before
    // the character receives anything.
    if (passive == nullptr)
        throw Engine::ArgumentOutOfRangeException("Passive condition is not configured");
    // The qualified name is needed because this class's own AddCondition hides the base one.
    Character::AddCondition(std::move(passive));
}

void Player::AddVampirismPercent(int points)
{
    // Points add up: 5 and then 10 raise the percentage by 15.
    Stats()->VampirismPercent += points;
}

void Player::CollectMeleeWeapon(const Data::MeleeWeapon& weapon)
{
    if (WeaponController() != nullptr)
        WeaponController()->CollectWeapon(MeleeWeapon::Create(weapon, GD(), world(), _layers));
}

}  // namespace Ostrik
