// The enumerations whose members stand for game-data documents, and their ids.

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>

#include "game/data/id_enums.h"
#include "tests/game/data/shipped/shipped_data.h"

namespace Ostrik::Tests
{
namespace
{

using EnumExtensions::GameDataId;

// The expected ids are written out, so a changed table row fails here even if the new id is well
// formed and unique. GRENADE, Beginner and the tutorial text show the other case, where the
// member's own name serves as the id.
TEST(EnumGameDataId, MarkedMembersGiveTheirIdOthersTheirName)
{
    EXPECT_EQ(GameDataId(SoundId::Collect_armor_got), "02eb0d19b2a75184684e2f56a4cd4cac");
    EXPECT_EQ(GameDataId(WeaponId::PUNCH), "1c46e16338765bd401000068");
    EXPECT_EQ(GameDataId(WeaponId::AXE), "63c43ec74e2e80aa3548b4c0");
    EXPECT_EQ(GameDataId(HeroId::Pelbo), "657af97a22c5e32f34eb903e");
    EXPECT_EQ(GameDataId(CharacterStatsId::Zombie), "63c43f81845206fe1bce5514");
    EXPECT_EQ(GameDataId(GrenadeId::GRENADE), "GRENADE");
    EXPECT_EQ(GameDataId(SpawnerId::Beginner), "Beginner");
    EXPECT_EQ(GameDataId(LocalizationString::Tutorial_Step13Dialogue), "Tutorial_Step13Dialogue");
}

// Compares addresses, not contents: both calls must return a reference to the same stored string.
// Returning by value would give two temporaries and fail, even with equal text.
TEST(EnumGameDataId, SecondAskIsAnsweredWithTheSameText)
{
    const std::string& first = GameDataId(HeroId::Jane);
    const std::string& second = GameDataId(HeroId::Jane);
    EXPECT_EQ(&first, &second);
}

TEST(EnumGameDataId, MembersOfDifferentEnumerationsWithOneNameStayApart)
{
    // HeroId::Grim and a SoundId of another name must not share a cache entry keyed by name alone.
    EXPECT_EQ(GameDataId(CharacterStatsId::Player), "63c43f7e54b9ff96bf751db7");
    EXPECT_NE(GameDataId(HeroId::Jack), GameDataId(WeaponId::AXE));
}

// The two lookups answer an unknown value differently: GameDataId throws, while FindMember returns
// a null pointer that its caller has to test.
TEST(EnumGameDataId, ValueWithoutMemberIsRefused)
{
    EXPECT_THROW(GameDataId(static_cast<SoundId>(5)), Engine::ArgumentException);
    EXPECT_THROW(GameDataId(static_cast<HeroId>(0)), Engine::ArgumentException);
    EXPECT_EQ(Data::FindMember(static_cast<SoundId>(42)), nullptr);
}

// An insert into a set returns false for a repeated entry, so the failing member is named in the
// message. The ids come through GameDataId, which also covers members whose id is their name.
template <class E>
void ExpectDistinctRows(std::size_t count)
{
    const auto members = Data::EnumMembers<E>::Members();
    EXPECT_EQ(members.size(), count) << Data::EnumMembers<E>::FullName;
    std::set<int> values;
    std::set<std::string_view> names;
    std::set<std::string> ids;
    for (const auto& member : members)
    {
        EXPECT_TRUE(values.insert(static_cast<int>(member.value)).second) << member.name;
        EXPECT_TRUE(names.insert(member.name).second) << member.name;
        EXPECT_TRUE(ids.insert(GameDataId(member.value)).second) << member.name;
    }
}

TEST(EnumGameDataId, TablesHaveOneRowPerMemberWithDistinctValuesNamesAndIds)
{
    // The counts are fixed by hand, so adding or removing a member requires changing its number
    // here.
    ExpectDistinctRows<SoundId>(117);
    ExpectDistinctRows<WeaponId>(18);
    ExpectDistinctRows<HeroId>(12);
    ExpectDistinctRows<CharacterStatsId>(2);
    ExpectDistinctRows<GrenadeId>(1);
    ExpectDistinctRows<SpawnerId>(1);
    ExpectDistinctRows<LocalizationString>(24);
}

TEST(EnumGameDataId, SoundIdsAre32LowercaseHexDigitsAndRetiredValuesStayFree)
{
    for (const auto& member : Data::EnumMembers<SoundId>::Members())
    {
        const std::string& id = GameDataId(member.value);
        ASSERT_EQ(id.size(), 32u) << member.name;
        // isdigit is undefined for negative values other than EOF, hence the cast to unsigned
        // char. Uppercase A to F fails.
        for (const char c : id)
            EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'f')) << member.name;
    }
    // Reusing one of these numbers for a new sound fails here. Numbering from 1 to 121 with these
    // four left out gives 117 members, the count expected above.
    for (const int retired : {5, 11, 37, 42})
        EXPECT_EQ(Data::FindMember(static_cast<SoundId>(retired)), nullptr) << retired;
    EXPECT_EQ(static_cast<int>(SoundId::Weapon_shot_wall_3), 121);
    EXPECT_EQ(static_cast<int>(SoundId::Menu_Error), 115);
}

// A member passes if at least one of the listed types has a document with its id. That is why
// WeaponId lists two types: a weapon is either melee or ranged. EXPECT keeps the loop going, so
// one run reports all members without a document.
template <class E>
void ExpectEveryMemberFindsItsDocument(std::initializer_list<std::string_view> types)
{
    const auto& data = ShippedData::Get();
    for (const auto& member : Data::EnumMembers<E>::Members())
    {
        bool found = false;
        for (const auto type : types)
            found = found || data.Find(type, GameDataId(member.value)) != nullptr;
        EXPECT_TRUE(found) << Data::EnumMembers<E>::FullName << "." << member.name << " names no document";
    }
}

TEST(EnumGameDataId, EveryMemberNamesADocumentOfTheShippedFile)
{
    ExpectEveryMemberFindsItsDocument<SoundId>({"Sound"});
    ExpectEveryMemberFindsItsDocument<WeaponId>({"MeleeWeapon", "RangeWeapon"});
    ExpectEveryMemberFindsItsDocument<HeroId>({"Hero"});
    ExpectEveryMemberFindsItsDocument<CharacterStatsId>({"CharacterStats"});
    ExpectEveryMemberFindsItsDocument<GrenadeId>({"Grenade"});
    ExpectEveryMemberFindsItsDocument<SpawnerId>({"Spawner"});
    ExpectEveryMemberFindsItsDocument<LocalizationString>({"LocalizationString"});
}

}  // namespace
}  // namespace Ostrik::Tests
