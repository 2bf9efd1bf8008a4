#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "game/data/documents.h"

namespace Ostrik
{

class Character;
class Participant;

// The bonuses a level-up may offer, in the order the bonus service builds them.
enum class LevelUpBonusKind : int
{
    AmmoBonus = 0,
    ArmorBonus = 1,
    GreanadeBonus = 2,
    RandomWeaponBonus = 3,
    AttackSpeedBonus = 4,
    CritChanceBonus = 5,
    DamageBonus = 6,
    DamageReductionBonus = 7,
    DamageToZombieBonus = 8,
    DecelerationEnemyBonus = 9,
    HealPerPlayerKillBonus = 10,
    RecievedExpBonus = 11,
    RegenerationBonus = 12,
    SpeedBonus = 13,
    StunChanceBonus = 14,
    VampirismBonus = 15,
    WeaponRangeBonus = 16,
};

// One level-up bonus card: what the card shows and what picking it does to a unit. One object per
// kind is shared by every player of a battle, so it keeps nothing per player.
class LevelUpBonus
{
public:
    virtual ~LevelUpBonus() = default;
    LevelUpBonus(const LevelUpBonus&) = delete;
    LevelUpBonus& operator=(const LevelUpBonus&) = delete;

    LevelUpBonusKind Kind() const noexcept { return _kind; }
    // In the language selected when the game data was built.
    const std::string& Name() const noexcept { return _name; }
    const std::string& IconAddress() const noexcept { return _iconAddress; }
    bool IsPassive() const noexcept { return _isPassive; }
    Data::LevelUpBonusColor CardBackgroundColor() const noexcept { return _cardBackgroundColor; }
    std::int32_t Chance() const noexcept { return _chance; }

    virtual void Activate(Character& character) = 0;

protected:
    // Reads the card from the bonus document's base settings; `chance` is the bonus's draw weight.
    LevelUpBonus(LevelUpBonusKind kind, const Data::LevelUpBonus& baseSettings, std::int32_t chance);

private:
    LevelUpBonusKind _kind;
    std::string _name;
    std::string _iconAddress;
    bool _isPassive = false;
    Data::LevelUpBonusColor _cardBackgroundColor{};
    std::int32_t _chance = 0;
};

using LevelUpBonusPtr = std::shared_ptr<LevelUpBonus>;
// The three cards offered for one level.
using LevelUpBonusSet = std::array<LevelUpBonusPtr, 3>;

// The draw of the cards for a level, as the level controller asks for it.
class ILevelUpBonusDraw
{
public:
    virtual ~ILevelUpBonusDraw() = default;
    virtual LevelUpBonusSet GetRandomBonuses(Participant& player) = 0;
};

}  // namespace Ostrik
