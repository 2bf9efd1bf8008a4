// What the game reads from the shipped file without testing it first: owners of items, the heroes'
// passives, asset addresses, the battle's lists and weights.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <tuple>

#include "game/data/id_enums.h"
#include "tests/game/data/shipped/shipped_data.h"

namespace Ostrik::Tests
{
namespace
{

using nlohmann::json;

// Takes the first document of the type and doesn't check that it is the only one. With no document
// at all, at(0) throws and ends the calling test. The result refers to the json behind the entry's
// pointer, not to a copy.
const json& Single(std::string_view type)
{
    return *ShippedData::Get().OfType(type, true).at(0)->json;
}

// Turns the Id into text through IdText, the same way the nested ids of granted items are read
// below, so both can serve as keys of one map.
std::string Id(const json& document)
{
    return ShippedData::IdText(document.at("Id"));
}

// Works in two directions: the owners first fill ownedAs with the items they hold, then the items
// and grants are looked up in it. The lookups must come after all three owner loops, or items
// whose owner wasn't visited yet would fail.
TEST(ShippedContent, EveryItemBelongsToOneOwnerOfItsType)
{
    const auto& data = ShippedData::Get();
    // Unscoped with an int base, so the values pass as plain ints to own and compare directly with
    // the Type number in the file.
    enum : int
    {
        Character = 1,
        Currency = 2,
        Card = 3,
        Box = 4
    };
    std::map<std::string, int> ownedAs;  // item id -> the type its owner gives it
    const auto own = [&](const json& item, int type, const std::string& owner)
    {
        // emplace leaves an existing entry alone and returns false, so an item named by two owners
        // fails even when both give it the same type.
        EXPECT_TRUE(ownedAs.emplace(Id(item), type).second)
            << "item " << Id(item) << " owned twice (" << owner << ")";
        EXPECT_EQ(item.at("Type").get<int>(), type) << "item " << Id(item) << " of " << owner;
    };
    // A hero owns two items, itself and its card, and the two must carry different types: 1 for
    // Item and 3 for CardItem.
    for (const auto* hero : data.OfType("Hero"))
    {
        own(hero->json->at("Item"), Character, hero->where);
        own(hero->json->at("CardItem"), Card, hero->where);
    }
    for (const auto* currency : data.OfType("Currency"))
        own(currency->json->at("Item"), Currency, currency->where);
    for (const auto* box : data.OfType("Box"))
        own(box->json->at("Item"), Box, box->where);

    for (const auto* item : data.OfType("Item"))
        EXPECT_TRUE(ownedAs.contains(Id(*item->json))) << item->where << " has no hero, currency or box";
    // A grant must point to an item that some owner claimed above, and hand out at least one of
    // it.
    for (const auto* granted : data.OfType("ItemWithQuantity"))
    {
        EXPECT_TRUE(ownedAs.contains(ShippedData::IdText(granted->json->at("Item").at("Id"))))
            << granted->where;
        EXPECT_GT(granted->json->at("Quantity").get<int>(), 0) << granted->where;
    }

    std::set<int> currencyTypes;
    for (const auto* currency : data.OfType("Currency"))
        currencyTypes.insert(currency->json->at("CurrencyType").get<int>());
    // Compares whole sets, so a missing type fails and so does an added one, while two currencies
    // of one type collapse into a single entry. Type 3 must not appear here; the shop test below
    // treats it as real money.
    EXPECT_EQ(currencyTypes, (std::set<int>{1, 2, 4, 5})) << "soft, hard, energy and common cards";
}

// Starts from the HeroId members, not from the Hero documents, so a member without a document
// fails while a document without a member goes unnoticed here.
TEST(ShippedContent, EveryHeroHasThreePassivesOfItsOwnFamily)
{
    const auto& data = ShippedData::Get();
    std::map<int, std::string> typeNames;
// The included list expands this macro once per enumerator, inside the function body, as an if
// statement. Comparing the enumeration's name as text keeps just the PassiveType rows, giving a
// map from number to name.
#define OSTRIK_ENUMERATOR(Enum, Name, Value)      \
    if (std::string_view(#Enum) == "PassiveType") \
        typeNames[Value] = #Name;
#include "game/data/model/schema/documents.def"

    std::set<std::string> used;
    for (const auto& member : Data::EnumMembers<HeroId>::Members())
    {
        const json* hero = data.Find("Hero", EnumExtensions::GameDataId(member.value));
        // ASSERT, since the pointer is dereferenced next. It leaves the whole test, so later
        // heroes aren't examined after a missing one.
        ASSERT_NE(hero, nullptr) << member.name;
        const auto& passives = hero->at("Passives");
        ASSERT_EQ(passives.size(), 3u) << member.name;
        for (const auto& reference : passives)
        {
            const std::string id = reference.at("Id").get<std::string>();
            const json* passive = data.Find("HeroPassive", id);
            ASSERT_NE(passive, nullptr) << id;
            const std::string& type = typeNames.at(passive->at("Type").get<int>());
            // The family is read from the end of the enumerator's name: for HeroId::Jane the
            // passive's type must be named something ending in Jane. A number without a
            // PassiveType enumerator already throws at typeNames.at.
            EXPECT_TRUE(type.ends_with(member.name)) << member.name << " has the passive " << type;
            EXPECT_TRUE(used.insert(id).second) << id << " belongs to two heroes";
        }
    }
    // Twelve heroes with three passives each give 36 distinct ids. Adding a hero changes this
    // number as well as the HeroId count in the enumeration tests.
    EXPECT_EQ(used.size(), 36u);
}

TEST(ShippedContent, PassivesHaveTheValuesTheirEffectReadsAndReachableRarities)
{
    const auto& settings = Single("HeroesSetting");
    for (const auto* passive : ShippedData::Get().OfType("HeroPassive"))
    {
        const json& p = *passive->json;
        const int type = p.at("Type").get<int>();
        // Periodical treatment reads three values, the slowdown two, the others one.
        const std::set<int> treatment{1, 7, 13, 16, 19, 34}, slowdown{2, 18};
        // Type 7 needs exactly three values, type 18 two and type 5 one. A surplus value fails
        // just as a missing one does, so a new passive type that reads several values has to join
        // one of the sets.
        const std::size_t values = treatment.contains(type) ? 3 : slowdown.contains(type) ? 2 : 1;
        EXPECT_EQ(p.at("PassiveValues").size(), values) << Id(p);
        const int maxLevel = p.at("MaxLevel").get<int>();
        EXPECT_GT(maxLevel, 1) << Id(p);
        // A rarity level outside 1 to MaxLevel could not be reached by upgrading: with a maximum
        // of 10, level 11 fails.
        for (const char* rarity : {"RareLevel", "EpicLevel", "LegendaryLevel"})
        {
            EXPECT_GE(p.at(rarity).get<int>(), 1) << Id(p) << " " << rarity;
            EXPECT_LE(p.at(rarity).get<int>(), maxLevel) << Id(p) << " " << rarity;
        }
        // Neighbouring rarities may share a level here, unlike the hero rarities below: 3, 3, 5
        // passes and 3, 2, 5 fails.
        EXPECT_LE(p.at("RareLevel").get<int>(), p.at("EpicLevel").get<int>()) << Id(p);
        EXPECT_LE(p.at("EpicLevel").get<int>(), p.at("LegendaryLevel").get<int>()) << Id(p);
    }
    EXPECT_GT(settings.at("BasePassiveUpgradeCost").get<int>(), 0);
}

TEST(ShippedContent, HeroLevelsAreAllPricedAndRaritiesAscend)
{
    const auto& settings = Single("HeroesSetting");
    const int maxLevel = settings.at("MaxLevel").get<int>();
    const auto& costs = settings.at("LevelUpgradeCosts");
    // Entry L prices the upgrade from level L, so every level below the maximum needs one.
    ASSERT_GE(static_cast<int>(costs.size()), maxLevel);
    // Entry 0 is not looked at. With a maximum of 30 the loop reads entries 1 to 29, which the
    // size check above guarantees, as operator[] on a const json array doesn't check its index.
    for (int level = 1; level < maxLevel; ++level)
        EXPECT_GT(costs[static_cast<std::size_t>(level)].at("Money").get<int>(), 0) << level;
    // Starting from 1 with strict comparisons puts RareLevel at 2 or more and ChromaticLevel at 5
    // or more, so MaxLevel must be at least 5 for the four rarities to fit.
    int previous = 1;
    for (const char* rarity : {"RareLevel", "EpicLevel", "LegendaryLevel", "ChromaticLevel"})
    {
        EXPECT_GT(settings.at(rarity).get<int>(), previous) << rarity;
        EXPECT_LE(settings.at(rarity).get<int>(), maxLevel) << rarity;
        previous = settings.at(rarity).get<int>();
    }
    for (const auto* hero : ShippedData::Get().OfType("Hero"))
        EXPECT_EQ(hero->json->at("StartLevel").get<int>(), 1) << hero->where;
}

TEST(ShippedContent, AssetsFollowTheAddressScheme)
{
    const auto& data = ShippedData::Get();
    for (const auto& [type, folder] : std::map<std::string, std::string>{{"Sound", "Sounds/"},
                                                                         {"Icon", "Icons/"},
                                                                         {"Portrait", "Portraits/"},
                                                                         {"VfxPrefab", "Vfx/"},
                                                                         {"GrenadePrefab", "Prefabs/"}})
        for (const auto* asset : data.OfType(type))
        {
            const std::string address = asset->json->at("Address").get<std::string>();
            // The size comparison rejects an address that is just the folder, such as "Sounds/"
            // with no name after it.
            EXPECT_TRUE(address.starts_with(folder) && address.size() > folder.size())
                << asset->where << " " << address;
            EXPECT_EQ(address.find_first_of(" \\"), std::string::npos) << address;
        }
    // Sounds follow a stricter rule than the prefix: the address is the folder plus the member's
    // exact name, so SoundId::Menu_Error needs "Sounds/Menu_Error". Renaming a member means
    // changing its address too.
    for (const auto& member : Data::EnumMembers<SoundId>::Members())
        EXPECT_EQ(
            data.Find("Sound", EnumExtensions::GameDataId(member.value))->at("Address").get<std::string>(),
            "Sounds/" + std::string(member.name));
}

TEST(ShippedContent, ProjectLinksAreSecureWebAddressesAndBothLanguagesAreListed)
{
    const auto& links = Single("ProjectData");
    for (const char* link : {"PrivacyPolicyLink", "TermsOfUseLink"})
        EXPECT_TRUE(links.at(link).get<std::string>().starts_with("https://")) << link;
    const auto& project = Single("ProjectSettings");
    EXPECT_EQ(project.at("PrimaryLanguage").get<std::string>(), "en-US");
    // An exact comparison of the joined text, so the order and the semicolon matter, not just the
    // languages present.
    EXPECT_EQ(project.at("Languages").get<std::string>(), "en-US;ru-RU");
}

TEST(ShippedContent, LevelUpOffersCanAlwaysBeFilled)
{
    const auto& weights = Single("LevelUpBonusesChanceSettings");
    // Pairs each bonus document type with the field holding its weight. The field names must match
    // the file's keys to the letter, odd spellings included, because at() throws on a key that
    // isn't there.
    const std::map<std::string, std::string> weightOf{
        {"AmmoLevelUpBonus", "AmmoChance"},
        {"ArmorPercentLevelUpBonus", "ArmorPercentChance"},
        {"GrenadeLevelUpBonus", "GrenadeChance"},
        {"RandomWeaponLevelUpBonus", "RandomWeaponChance"},
        {"AttackSpeedLevelUpBonus", "AttackSpeedChance"},
        {"CritChanceLevelUpBonus", "CritChanceChance"},
        {"DamageLevelUpBonus", "DamageChance"},
        {"DamageReductionLevelUpBonus", "DamageRedutionChance"},
        {"DamageToZombieLevelUpBonus", "DamageToZombieChance"},
        {"DecelerationEnemyLevelUpBonus", "DecelerationEnemyChance"},
        {"ExperienceLevelUpBonus", "ExperienceChance"},
        {"HealPerPlayerKillLevelUpBonus", "HealPerPlayerKillChance"},
        {"RegenerationLevelUpBonus", "RegenerationChance"},
        {"SpeedLevelUpBonus", "SpeedChance"},
        {"StunChanceLevelUpBonus", "StunChance"},
        {"VampirismLevelUpBonus", "VampirismChance"},
        {"WeaponRangeLevelUpBonus", "WeaponRangeChance"}};
    int passive = 0, consumable = 0;
    for (const auto& [type, weight] : weightOf)
    {
        // Read before the weight is tested, so a bonus switched off by a zero weight still needs
        // its document and its IsPassive flag.
        const bool isPassive = Single(type).at("BaseSettings").at("IsPassive").get<bool>();
        if (weights.at(weight).get<int>() <= 0)
            continue;
        // Ammo and armour may not apply to the player at hand, so they cannot be the only consumables.
        if (isPassive)
            ++passive;
        else if (type != "AmmoLevelUpBonus" && type != "ArmorPercentLevelUpBonus")
            ++consumable;
    }
    // Counts bonuses with a positive weight, whatever its size: weights of 1 and 500 each add one.
    EXPECT_GE(passive, 2);
    EXPECT_GE(consumable, 1);

    const auto& levels = Single("LevelExperienceProgression").at("Levels");
    ASSERT_GT(levels.size(), 1u);
    // The last level's Value is left unchecked. With 30 levels, entries 0 to 28 must be positive;
    // the size check before the loop ensures at least one is tested.
    for (std::size_t i = 0; i + 1 < levels.size(); ++i)
        EXPECT_GT(levels[i].at("Value").get<int>(), 0) << i;

    for (const auto& entry : Single("RandomWeaponLevelUpBonus").at("Weapons"))
    {
        // The bonus leaves out the weapons the player holds by comparing these ids with the weapon's.
        const char* member = entry.contains("MeleeWeapon") ? "MeleeWeapon" : "RangeWeapon";
        EXPECT_EQ(Id(entry), entry.at(member).at("Id").get<std::string>());
    }
}

TEST(ShippedContent, SpawnListsHoldWhatTheBattleReadsWithoutChecking)
{
    const auto& data = ShippedData::Get();
    EXPECT_FALSE(Single("ZombieSpawner").at("WavesSettings").empty());
    EXPECT_FALSE(Single("AISettings").at("WavesSettings").empty());
    for (const auto* spawner : data.OfType("Spawner"))
        EXPECT_FALSE(spawner->json->at("Waves").empty()) << spawner->where;
    for (const auto* wave : data.OfType("SpawnerWaveSettings"))
    {
        const json& w = *wave->json;
        // Written as "chance off, or settings present": a chance of 0 passes without
        // WeaponsSettings, a chance of 20 without them fails.
        EXPECT_TRUE(w.at("WeaponChance").get<int>() <= 0 || w.contains("WeaponsSettings")) << wave->where;
        EXPECT_TRUE(w.at("ConsumableChance").get<int>() <= 0 || w.contains("ConsumablesSettings"))
            << wave->where;
    }
    // The two bools add up as ints, so an entry with both weapons gives 2, one with neither gives
    // 0, and both fail.
    for (const auto* entry : data.OfType("WeaponSpawnSetting"))
        EXPECT_EQ(entry->json->contains("MeleeWeapon") + entry->json->contains("RangeWeapon"), 1)
            << entry->where;
    for (const auto* consumables : data.OfType("ConsumableSpawn"))
        EXPECT_TRUE(consumables->json->at("GreandesChance").get<int>() <= 0 ||
                    consumables->json->contains("GrenadeType"))
            << consumables->where;
    for (const auto* waves : data.OfType("ZombieSpawnerWaveSettings"))
        EXPECT_LE(waves->json->at("MinZombiesCount").get<int>(),
                  waves->json->at("MaxZombiesCount").get<int>());
}

TEST(ShippedContent, ZoneClosesOnTheArenaWithinAFewMinutes)
{
    const auto& zone = Single("BattleRoyaleConfig");
    const auto& waves = zone.at("Waves");
    ASSERT_FALSE(waves.empty());
    double radius = 250;  // half of the 500-wide arena
    int seconds = zone.at("StartDelay").get<int>();
    for (std::size_t i = 0; i < waves.size(); ++i)
    {
        // Each circle must be strictly smaller than the one before it, and the first smaller than
        // the arena's half width.
        EXPECT_LT(waves[i].at("Radius").get<double>(), radius) << i;
        radius = waves[i].at("Radius").get<double>();
        // Adds up one wave; the leading DisabledTime is skipped for the first. With StartDelay 10,
        // DisabledTime 5, WavesInterval 20 and Timer 30, the first wave takes 20 + 1 + 5 + 30 + 1
        // = 57 seconds and later ones 62, so three waves end at 191, inside the 180 to 360
        // allowed.
        seconds += (i > 0 ? zone.at("DisabledTime").get<int>() : 0) + zone.at("WavesInterval").get<int>() +
                   1 + zone.at("DisabledTime").get<int>() + waves[i].at("Timer").get<int>() + 1;
    }
    EXPECT_GE(seconds, 180);
    EXPECT_LE(seconds, 360);
    EXPECT_GT(zone.at("DamageToPlayers").get<double>(), 0);
    EXPECT_GT(zone.at("BotsCount").get<int>(), 0);
}

TEST(ShippedContent, WeaponsDifferInRangeRateAndDamage)
{
    // One set for both weapon kinds, so a melee weapon may not copy a ranged one either. A
    // difference in any one of the three values is enough.
    std::set<std::tuple<double, double, int>> profiles;
    const auto& data = ShippedData::Get();
    for (const char* type : {"RangeWeapon", "MeleeWeapon"})
        for (const auto* weapon : data.OfType(type))
        {
            const json& w = *weapon->json;
            EXPECT_GT(w.at("Damage").get<int>(), 0) << weapon->where;
            EXPECT_GT(w.at("AttackRate").get<double>(), 0) << weapon->where;
            EXPECT_TRUE(profiles
                            .emplace(w.at("Range").get<double>(), w.at("AttackRate").get<double>(),
                                     w.at("Damage").get<int>())
                            .second)
                << weapon->where << " duplicates another weapon";
        }
    for (const auto* weapon : data.OfType("RangeWeapon"))
    {
        const json& w = *weapon->json;
        EXPECT_GT(w.at("ClipSize").get<int>(), 0) << weapon->where;
        // The starting ammunition must fill at least one clip.
        EXPECT_GE(w.at("InitialAmmo").get<int>(), w.at("ClipSize").get<int>()) << weapon->where;
        // A weapon sounds either by a loop or by single shots.
        EXPECT_TRUE(w.contains("LoopSound") || w.contains("SingleShootSound")) << weapon->where;
    }
    std::set<int> sets;
    for (const auto* entity : data.OfType("WeaponAnimationSetEntity"))
        sets.insert(entity->json->at("Id").get<int>());
    // Twelve distinct integers with 1 as the lowest and 12 as the highest can only be 1 to 12
    // without a gap.
    EXPECT_EQ(sets.size(), 12u);
    EXPECT_EQ(*sets.begin(), 1);
    EXPECT_EQ(*sets.rbegin(), 12);
}

TEST(ShippedContent, ShopListsAndTrophyRoadMakeProgress)
{
    const auto& data = ShippedData::Get();
    for (const auto* lot : data.OfType("ShopLot"))
    {
        const json& product = lot->json->at("Product");
        const int category = lot->json->at("Category").get<int>();
        EXPECT_TRUE(category >= 1 && category <= 3) << lot->where;
        const int currency = product.at("CurrencyType").get<int>();
        // Real money goes through the store by its product id; everything else but a free lot has a price.
        if (currency == 3)
        {
            EXPECT_TRUE(product.at("ProductId").get<std::string>().starts_with("com.ostrik.")) << lot->where;
        }
        else if (!lot->json->at("IsFree").get<bool>())
        {
            EXPECT_GT(product.at("InGamePrice").get<double>(), 0) << lot->where;
        }
    }
    int points = 0;
    for (const auto& step : Single("TrophiesRoad").at("Steps"))
    {
        // Strictly rising from 0, so the first step needs at least 1 point and two steps at 10
        // points fail.
        EXPECT_GT(step.at("Points").get<int>(), points) << Id(step);
        points = step.at("Points").get<int>();
    }
    EXPECT_FALSE(Single("WheelOfLuck").at("Rewards").empty());
}

}  // namespace
}  // namespace Ostrik::Tests
