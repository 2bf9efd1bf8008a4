#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/battle/units/character.h"
#include "game/battle/units/character_stats.h"
#include "game/battle/units/condition.h"
#include "game/battle/units/layers.h"
#include "game/battle/units/level_up_bonus.h"
#include "game/battle/units/range_weapon.h"
#include "game/data/id_enums.h"

namespace Engine
{
class World;
}

namespace Ostrik
{

// What a bonus is built with besides its documents: one set for all bonuses of a battle.
struct LevelUpBonusContext
{
    std::shared_ptr<const Data::GameData> gameData;
    const RangeWeapon::Factory* rangeWeaponFactory = nullptr;
    Engine::World* world = nullptr;
    Layers layers;
};

// A percent modifier `_value` on one stat of the picking unit, for the rest of the battle; picks
// multiply. Ten bonuses are one of these, each on its own stat.
template <class Document, CharacterParameter CharacterStats::*Stat>
class StatLevelUpBonus final : public LevelUpBonus
{
public:
    StatLevelUpBonus(LevelUpBonusKind kind, const Document& document, std::int32_t chance)
        : LevelUpBonus(kind, *document.baseSettings, chance), _bonusValue(document._value)
    {
    }
    float BonusValue() const noexcept { return _bonusValue; }
    void Activate(Character& character) override { (character.Stats()->*Stat).AddPercentMod(_bonusValue); }

private:
    float _bonusValue;
};

using AttackSpeedBonus =
    StatLevelUpBonus<Data::AttackSpeedLevelUpBonus, &CharacterStats::AttackSpeedMultiplier>;
using CritChanceBonus = StatLevelUpBonus<Data::CritChanceLevelUpBonus, &CharacterStats::CritChanceMultiplier>;
using DamageBonus = StatLevelUpBonus<Data::DamageLevelUpBonus, &CharacterStats::CharacterDamageMultuplier>;
// The next three act on stats that start at 0, which a product of modifiers leaves at 0.
using DamageReductionBonus =
    StatLevelUpBonus<Data::DamageReductionLevelUpBonus, &CharacterStats::ReductionRecievedDamagePercent>;
using DecelerationEnemyBonus =
    StatLevelUpBonus<Data::DecelerationEnemyLevelUpBonus, &CharacterStats::DecelerationEnemyMultiplier>;
using DamageToZombieBonus =
    StatLevelUpBonus<Data::DamageToZombieLevelUpBonus, &CharacterStats::DamageZombieMultuplier>;
using RecievedExpBonus =
    StatLevelUpBonus<Data::ExperienceLevelUpBonus, &CharacterStats::ExperienceMultiplier>;
using SpeedBonus = StatLevelUpBonus<Data::SpeedLevelUpBonus, &CharacterStats::MoveSpeed>;
using WeaponRangeBonus =
    StatLevelUpBonus<Data::WeaponRangeLevelUpBonus, &CharacterStats::AttackRangeMultiplier>;

// Ammunition for the held gun: its document's initial ammunition.
class AmmoBonus final : public LevelUpBonus
{
public:
    AmmoBonus(const Data::GameData& gameData, std::int32_t chance);
    void Activate(Character& character) override;
};

class ArmorBonus final : public LevelUpBonus
{
public:
    ArmorBonus(const Data::GameData& gameData, std::int32_t chance);
    void Activate(Character& character) override;

private:
    std::int32_t _bonusValuePercent;
};

// Grenades of the document's kind, for a player.
class GreanadeBonus final : public LevelUpBonus
{
public:
    GreanadeBonus(const Data::GameData& gameData, std::int32_t chance);
    void Activate(Character& character) override;
    std::int32_t Count() const noexcept { return _count; }
    GrenadeId GrenadeKind() const noexcept { return _grenadeId; }

private:
    GrenadeId _grenadeId = GrenadeId::GRENADE;
    std::int32_t _count;
};

// One weapon, by a weighted draw among the settings that name no weapon the unit holds.
class RandomWeaponBonus final : public LevelUpBonus
{
public:
    RandomWeaponBonus(const LevelUpBonusContext& context, std::int32_t chance);
    void Activate(Character& character) override;

private:
    std::vector<const Data::WeaponSpawnSetting*> _weapons;
    LevelUpBonusContext _context;
};

// Heals for the player kills it makes, in whole points (halves to even).
class HealPerPlayerKillBonus final : public LevelUpBonus
{
public:
    HealPerPlayerKillBonus(const Data::GameData& gameData, std::int32_t chance);
    void Activate(Character& character) override;

private:
    float _bonusValue;
};

// A regeneration that a second pick adds its share to.
class RegenerationBonus final : public LevelUpBonus
{
public:
    RegenerationBonus(const LevelUpBonusContext& context, std::int32_t chance);
    void Activate(Character& character) override;

private:
    float _bonusValue;
    float _cooldown;
    ConditionGroupId _conditionId;
};

// A stun chance condition. Its stun effect is loaded when the bonus is built and let go once, when
// the bonus is disposed.
class StunChanceBonus final : public LevelUpBonus
{
public:
    StunChanceBonus(const LevelUpBonusContext& context, std::int32_t chance);
    ~StunChanceBonus() override;
    void Activate(Character& character) override;
    void Dispose();

private:
    float _bonusValue;
    float _duration;
    // Never set: every pick merges into one condition.
    ConditionGroupId _groupId = Data::Guid{};
    std::string _vfxAddress;
    Engine::World* _world = nullptr;
};

class VampirismBonus final : public LevelUpBonus
{
public:
    VampirismBonus(const Data::GameData& gameData, std::int32_t chance);
    void Activate(Character& character) override;

private:
    float _bonusValue;
};

}  // namespace Ostrik
