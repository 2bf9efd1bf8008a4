/*
 * Turns a fixed table of factories into bonus objects, sorts them into pools and draws a level's
 * cards from those pools. The constructor runs each factory once with the battle's context; a
 * bonus with no positive weight is kept only in the full list and cannot be drawn. A draw takes a
 * fresh copy of a pool, filtered by what the player can use at that moment, and makes a weighted
 * choice with the world's random generator. The bonus objects are shared, so the same instance can
 * be handed to several players. The world must outlive the service, because disposal still goes
 * through it.
 */
#include "game/battle/match/level_up_bonus_service.h"

#include <array>
#include <functional>
#include <string>

#include "engine/core/debug.h"
#include "engine/core/exceptions.h"
#include "engine/core/world.h"
#include "game/battle/match/level_up_bonuses.h"
#include "game/battle/match/player.h"
#include "game/battle/match/weighted_draw.h"
#include "game/battle/units/weapon_controller.h"
#include "game/data/registry/game_data.h"

namespace Ostrik
{

namespace
{
using Chances = Data::LevelUpBonusesChanceSettings;
using Make = std::function<LevelUpBonusPtr(const LevelUpBonusContext&, const Chances&)>;

// Covers the bonuses that need only a kind, one document and a weight. The document getter and the
// weight are kept as member pointers and applied when the factory runs, so the static table holds
// no reference to one battle's game data.
template <class Bonus, class Document>
Make Stat(LevelUpBonusKind kind, const Document& (Data::GameData::*document)() const,
          const std::int32_t Chances::*weight)
{
    return [=](const LevelUpBonusContext& c, const Chances& chances)
    { return std::make_shared<Bonus>(kind, ((*c.gameData).*document)(), chances.*weight); };
}
template <class Bonus>
Make FromData(const std::int32_t Chances::*weight)
{
    return [=](const LevelUpBonusContext& c, const Chances& chances)
    { return std::make_shared<Bonus>(*c.gameData, chances.*weight); };
}
// For bonuses that need more than game data, such as the world, the layers or the weapon factory.
template <class Bonus>
Make FromContext(const std::int32_t Chances::*weight)
{
    return [=](const LevelUpBonusContext& c, const Chances& chances)
    { return std::make_shared<Bonus>(c, chances.*weight); };
}

// The seventeen bonuses in the order they are built and walked in a draw.
const std::array<Make, 17>& Table()
{
    using K = LevelUpBonusKind;
    using GD = Data::GameData;
    // The pools inherit this order, so moving a row can change which bonus a given random value
    // selects. Keep the array size equal to the number of rows: a missing row would leave an empty
    // function, which throws when the constructor calls it.
    static const std::array<Make, 17> table{
        FromData<AmmoBonus>(&Chances::ammoChance),
        FromData<ArmorBonus>(&Chances::armorPercentChance),
        FromData<GreanadeBonus>(&Chances::grenadeChance),
        FromContext<RandomWeaponBonus>(&Chances::randomWeaponChance),
        Stat<AttackSpeedBonus>(K::AttackSpeedBonus, &GD::AttackSpeedLevelUpBonus,
                               &Chances::attackSpeedChance),
        Stat<CritChanceBonus>(K::CritChanceBonus, &GD::CritChanceLevelUpBonus, &Chances::critChanceChance),
        Stat<DamageBonus>(K::DamageBonus, &GD::DamageLevelUpBonus, &Chances::damageChance),
        Stat<DamageReductionBonus>(K::DamageReductionBonus, &GD::DamageReductionLevelUpBonus,
                                   &Chances::damageRedutionChance),
        Stat<DamageToZombieBonus>(K::DamageToZombieBonus, &GD::DamageToZombieLevelUpBonus,
                                  &Chances::damageToZombieChance),
        Stat<DecelerationEnemyBonus>(K::DecelerationEnemyBonus, &GD::DecelerationEnemyLevelUpBonus,
                                     &Chances::decelerationEnemyChance),
        FromData<HealPerPlayerKillBonus>(&Chances::healPerPlayerKillChance),
        Stat<RecievedExpBonus>(K::RecievedExpBonus, &GD::ExperienceLevelUpBonus, &Chances::experienceChance),
        FromContext<RegenerationBonus>(&Chances::regenerationChance),
        Stat<SpeedBonus>(K::SpeedBonus, &GD::SpeedLevelUpBonus, &Chances::speedChance),
        FromContext<StunChanceBonus>(&Chances::stunChance),
        FromData<VampirismBonus>(&Chances::vampirismChance),
        Stat<WeaponRangeBonus>(K::WeaponRangeBonus, &GD::WeaponRangeLevelUpBonus,
                               &Chances::weaponRangeChance),
    };
    return table;
}
}  // namespace

LevelUpBonusService::LevelUpBonusService(std::shared_ptr<const IGameDataSource> gameDataService,
                                         const RangeWeapon::Factory* rangeWeaponFactory, Engine::World& world,
                                         Layers layers)
    : _world(world)
{
    // This context ends with the constructor, so a bonus that needs it later has to keep its own
    // copy, as RandomWeaponBonus does.
    const LevelUpBonusContext context{gameDataService->GD(), rangeWeaponFactory, &world, layers};
    const Chances& chances = context.gameData->LevelUpBonusesChanceSettings();
    for (const Make& make : Table())
    {
        LevelUpBonusPtr bonus = make(context, chances);
        // A weight of 0 keeps the bonus out of both pools, but it still enters the full list
        // below, so Dispose reaches it.
        if (bonus->Chance() > 0)
            (bonus->IsPassive() ? _passiveBonuses : _consumableBonuses).push_back(bonus);
        _all.push_back(std::move(bonus));
    }
    if (_passiveBonuses.size() < 2)
        Engine::Debug::LogError(
            "Level-up bonuses: " + std::to_string(_passiveBonuses.size()) +
            " passive bonuses with a weight above 0, an offer needs 2; levels offer fewer cards");
    if (_consumableBonuses.empty())
        Engine::Debug::LogError(
            "Level-up bonuses: no consumable bonus has a weight above 0; levels offer fewer cards");
}

LevelUpBonusService::~LevelUpBonusService()
{
    Dispose();
}

void LevelUpBonusService::Dispose()
{
    // Walks the full list and not the pools, because a stun bonus with weight 0 has loaded its
    // effect too. A repeated call, such as the destructor's after an explicit one, finds the
    // address already cleared.
    for (const LevelUpBonusPtr& bonus : _all)
        if (auto* stun = dynamic_cast<StunChanceBonus*>(bonus.get()))
            stun->Dispose();
}

std::vector<LevelUpBonusPtr> LevelUpBonusService::Pool(const Participant& player, bool isPassive) const
{
    // Passives are not filtered by the player's state. The result is a copy, which lets
    // GetRandomBonuses erase from it without touching the member.
    if (isPassive)
        return _passiveBonuses;
    const WeaponController* weapons = player.WeaponController();
    // A unit without a weapon controller counts as holding no gun, so it is not offered
    // ammunition.
    const bool holdsRange = weapons != nullptr && weapons->RangeWeapon().Value() != nullptr;
    const CharacterStats& stats = *player.Stats();
    // Armour 100 with a maximum of 100 drops the armour bonus, while 99 keeps it. Armour 0 with a
    // maximum of 0 counts as full as well.
    const bool fullArmor = static_cast<float>(stats.Armor().Value()) == stats.MaxArmor.Value();
    std::vector<LevelUpBonusPtr> pool;
    for (const LevelUpBonusPtr& bonus : _consumableBonuses)
    {
        if (bonus->Kind() == LevelUpBonusKind::AmmoBonus && !holdsRange)
            continue;
        if (bonus->Kind() == LevelUpBonusKind::ArmorBonus && fullArmor)
            continue;
        pool.push_back(bonus);
    }
    return pool;
}

LevelUpBonusPtr LevelUpBonusService::Draw(const std::vector<LevelUpBonusPtr>& pool)
{
    const auto chosen =
        WeightedDraw(_world.random(), pool, [](const LevelUpBonusPtr& b) { return b->Chance(); });
    // The draw yields an index into this very pool, or nothing, which becomes null for the caller
    // to handle.
    return chosen ? pool[*chosen] : nullptr;
}

LevelUpBonusPtr LevelUpBonusService::GetRandomBonus(Participant& player, bool isPassive)
{
    LevelUpBonusPtr bonus = Draw(Pool(player, isPassive));
    if (bonus == nullptr)
        throw Engine::InvalidOperationException("Bonus not found");
    return bonus;
}

LevelUpBonusSet LevelUpBonusService::GetRandomBonuses(Participant& player)
{
    std::vector<LevelUpBonusPtr> passives = Pool(player, true);
    // The three draws use the same generator one after another, so their order affects the cards a
    // given random state produces.
    LevelUpBonusPtr first = Draw(passives);
    // The second card from the passives without the first: as if drawn again until it differs.
    std::erase(passives, first);
    // With weights 5, 3 and 2 and the 5 drawn first, the second card is chosen between 3 and 2,
    // out of a total of 5.
    LevelUpBonusPtr second = first != nullptr ? Draw(passives) : nullptr;
    LevelUpBonusPtr third = Draw(Pool(player, false));

    LevelUpBonusSet cards;
    std::size_t count = 0;
    // Found cards move up to close gaps: with a single passive the consumable takes the second
    // place and the third stays empty. A card's place therefore does not tell its kind.
    for (const LevelUpBonusPtr& card : {first, second, third})
        if (card != nullptr)
            cards[count++] = card;
    return cards;
}

}  // namespace Ostrik
