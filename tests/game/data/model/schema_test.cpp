/*
 * Pins the schema table that describes the document types: its order, ids, names, single flags,
 * member kinds, secondary keys, plurals and labels. The tests walk DocumentSchemas(), gather what
 * they find in sets, maps or counters, and compare that with fixed lists and totals. Adding,
 * removing or renaming a type or member therefore means updating the figures here too. Some checks
 * address entries by index, such as 13 for Hero and 22 for MeleeWeapon, so a type inserted earlier
 * in the order shifts them.
 */
#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "game/data/documents.h"
#include "game/data/schema.h"

namespace Ostrik::Data
{
namespace
{

TEST(SchemaTest, HoldsTheSeventyFourTypesInAscendingSchemaIdOrder)
{
    const auto schemas = DocumentSchemas();
    // Asserted, not just expected, because the checks after the loop index up to 73 and would read
    // past the end of a shorter table.
    ASSERT_EQ(schemas.size(), 74u);
    // Sets drop duplicates, so reaching 74 entries in each after the loop proves that no id and no
    // name occurs twice.
    std::set<std::string_view> ids, names;
    for (std::size_t i = 0; i < schemas.size(); ++i)
    {
        ids.insert(schemas[i].schemaId);
        names.insert(schemas[i].name);
        EXPECT_EQ(schemas[i].schemaId.size(), 24u);
        if (i > 0)
        {
            // Comparing neighbours strictly is enough to prove the whole table ascending; the
            // type's name is printed to show where the order breaks.
            EXPECT_LT(schemas[i - 1].schemaId, schemas[i].schemaId) << schemas[i].name;
        }
        // Stops here on a type without members, since the next lines read members[0].
        ASSERT_FALSE(schemas[i].members.empty());
        // Id comes first in each type; the member totals below rely on it when they take
        // members[0] as the id.
        EXPECT_EQ(schemas[i].members[0].name, "Id");
        EXPECT_TRUE(schemas[i].members[0].required);
    }
    EXPECT_EQ(ids.size(), 74u);
    EXPECT_EQ(names.size(), 74u);
    EXPECT_EQ(schemas[0].name, "HealPerPlayerKillLevelUpBonus");
    EXPECT_EQ(schemas[13].name, "Hero");
    EXPECT_EQ(schemas[45].name, "WeaponAnimationSetEntity");
    EXPECT_EQ(schemas[73].name, "TrialSettings");
    // The table and the constant on the class hold the same id separately, so they must be kept in
    // step.
    EXPECT_EQ(schemas[13].schemaId, Hero::SchemaId);
}

TEST(SchemaTest, SingleDocumentTypes)
{
    std::set<std::string_view> single;
    for (const auto& schema : DocumentSchemas())
        if (schema.single)
            single.insert(schema.name);
    // The order of this list is free because the set sorts it; a type missing from either side
    // fails the comparison.
    const std::set<std::string_view> expected{"ShopSettings",
                                              "DeathLootSettings",
                                              "ProjectSettings",
                                              "MatchmakingSettings",
                                              "AISettings",
                                              "CollectablesSettings",
                                              "BattleRewardSettings",
                                              "HeroesSetting",
                                              "LevelUpBonusesChanceSettings",
                                              "TrialSettings",
                                              "CritChanceLevelUpBonus",
                                              "DecelerationEnemyLevelUpBonus",
                                              "VampirismLevelUpBonus",
                                              "GrenadeLevelUpBonus",
                                              "AttackSpeedLevelUpBonus",
                                              "SpeedLevelUpBonus",
                                              "DamageToZombieLevelUpBonus",
                                              "WeaponRangeLevelUpBonus",
                                              "DamageReductionLevelUpBonus",
                                              "StunChanceLevelUpBonus",
                                              "HealPerPlayerKillLevelUpBonus",
                                              "RandomWeaponLevelUpBonus",
                                              "AmmoLevelUpBonus",
                                              "ArmorPercentLevelUpBonus",
                                              "DamageLevelUpBonus",
                                              "ExperienceLevelUpBonus",
                                              "RegenerationLevelUpBonus",
                                              "BattleRoyaleConfig",
                                              "LevelExperienceProgression",
                                              "Dash",
                                              "ZombieSpawner",
                                              "WheelOfLuck",
                                              "TrophiesRoad",
                                              "UserLevels",
                                              "ProjectData"};
    EXPECT_EQ(single, expected);
    // The classes carry the flag as well as the table, so one single and one ordinary type are
    // compared with it.
    EXPECT_TRUE(HeroesSetting::IsSingle);
    EXPECT_FALSE(Hero::IsSingle);
}

TEST(SchemaTest, MemberTotalsPerKind)
{
    std::map<MemberKind, int> total;
    int textIds = 0, enumerationIds = 0;
    for (const auto& schema : DocumentSchemas())
    {
        for (const auto& member : schema.members)
            ++total[member.kind];
        // The comparison adds 1 or 0, counting the types whose id is of that kind. The totals 72
        // and 2 make 74, so each type has either a text id or an enumeration id.
        textIds += schema.members[0].kind == MemberKind::Text;
        enumerationIds += schema.members[0].kind == MemberKind::PickList;
    }
    EXPECT_EQ(total[MemberKind::Text], 100);
    // These 72 ids are part of the 100 text members, which leaves 28 that are not ids.
    EXPECT_EQ(textIds, 72);
    // Every class also keeps its hash in one more int field: 136 + 74 = 210.
    EXPECT_EQ(total[MemberKind::Integer] + 74, 210);
    EXPECT_EQ(total[MemberKind::Number], 68);
    EXPECT_EQ(total[MemberKind::Logical], 5);
    EXPECT_EQ(total[MemberKind::NullableLogical], 1);
    EXPECT_EQ(total[MemberKind::PickList], 11);
    // Also part of a total above: 2 of the 11 pick lists are ids, 9 are other members.
    EXPECT_EQ(enumerationIds, 2);
    EXPECT_EQ(total[MemberKind::LocalizedText], 13);
    EXPECT_EQ(total[MemberKind::Reference], 45);
    EXPECT_EQ(total[MemberKind::ReferenceCollection], 2);
    EXPECT_EQ(total[MemberKind::Document], 27);
    EXPECT_EQ(total[MemberKind::DocumentCollection], 16);
}

TEST(SchemaTest, SecondaryKeysLabelsAndPlurals)
{
    // Pairs of type and member, because a member name such as Address is a key in several types.
    std::set<std::pair<std::string_view, std::string_view>> keys;
    std::map<std::string_view, std::string_view> plural;
    for (const auto& schema : DocumentSchemas())
    {
        plural[schema.name] = schema.plural;
        // The key flag marks keys other than the id: Id does not appear in the expected list.
        for (const auto& member : schema.members)
            if (member.key)
                keys.insert({schema.name, member.name});
    }
    const std::set<std::pair<std::string_view, std::string_view>> expectedKeys{
        {"Portrait", "Address"},    {"Item", "Name"},
        {"Icon", "Address"},        {"HeroPassive", "Type"},
        {"VfxPrefab", "Address"},   {"Sound", "Address"},
        {"HeroLevelCost", "Level"}, {"GrenadePrefab", "Address"},
        {"Product", "ProductId"}};
    EXPECT_EQ(keys, expectedKeys);
    // Plurals follow the spelling rules and not the dictionary: Hero only gains an s, x and sh
    // take es, a y after a consonant becomes ies, and a name already ending in s, such as
    // ShopSettings, stays as it is.
    EXPECT_EQ(plural["Hero"], "Heros");
    EXPECT_EQ(plural["Box"], "Boxes");
    EXPECT_EQ(plural["Dash"], "Dashes");
    EXPECT_EQ(plural["Currency"], "Currencies");
    EXPECT_EQ(plural["LevelUpBonusColorEntity"], "LevelUpBonusColorEntities");
    EXPECT_EQ(plural["ShopSettings"], "ShopSettings");
    EXPECT_EQ(plural["WheelOfLuck"], "WheelOfLucks");
    int selfNamed = 0;
    // Counts the names that equal their own plural, as ShopSettings does.
    for (const auto& [name, list] : plural)
        selfNamed += name == list;
    EXPECT_EQ(selfNamed, 32);

    const auto meleeWeapon = DocumentSchemas()[22];
    // If the order of the table shifts, the test stops here instead of reading members of another
    // type.
    ASSERT_EQ(meleeWeapon.name, "MeleeWeapon");
    // Only the first letter is lowered to make the field name, so AIPriority becomes aIPriority,
    // while the label keeps the capitals.
    EXPECT_EQ(meleeWeapon.members[15].field, "aIPriority");
    EXPECT_EQ(meleeWeapon.members[15].label, "AIPriority");
    EXPECT_EQ(meleeWeapon.members[5].label, "Animation Speed Multplier");
}

}  // namespace
}  // namespace Ostrik::Data
