/*
 * Checks how documents are found in a loaded registry: by id, by a secondary key such as a name,
 * as the single document of a type, as whole lists and by schema. Most tests share a fixture whose
 * data set holds deliberate gaps and repeats, and two helpers check the exact text and parameter
 * name of errors. Expected results are often addresses, since a lookup must return the registry's
 * own object. The last tests build larger sets with repeated and nearly equal keys and compare the
 * answers with an independently computed result.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/debug.h"
#include "tests/game/data/registry/game_data_fixtures.h"

namespace Ostrik::Data
{
namespace
{

using Testing::WithCollections;

// An empty message stands for the null-argument error, whose text is not compared; any other
// message must match exactly. An exception of another type is not caught here and makes GoogleTest
// fail the test.
template <class Call>
void ExpectArgument(Call&& call, const std::string& message, const std::string& paramName)
{
    try
    {
        call();
        ADD_FAILURE() << "no error, expected: " << message;
    }
    catch (const Engine::ArgumentNullException& error)
    {
        // A null-argument error is a failure when the caller expected a message, even if the
        // parameter name matches.
        EXPECT_TRUE(message.empty()) << "null-argument error, expected: " << message;
        EXPECT_EQ(error.ParamName(), paramName);
    }
    catch (const Engine::ArgumentException& error)
    {
        // Placed after the null-argument handler, this one receives the remaining argument errors.
        // If an empty message was expected, the comparison fails here.
        EXPECT_EQ(error.Message(), message);
        EXPECT_EQ(error.ParamName(), paramName);
    }
}

// This kind of error is checked by its message alone, as there is no parameter name to compare.
template <class Call>
void ExpectInvalidOperation(Call&& call, const std::string& message)
{
    try
    {
        call();
        ADD_FAILURE() << "no error, expected: " << message;
    }
    catch (const Engine::InvalidOperationException& error)
    {
        EXPECT_EQ(error.Message(), message);
    }
}

// GoogleTest builds a new fixture object for each test, so every test loads its own registry.
class Lookups : public ::testing::Test
{
protected:
    // The set is uneven on purpose: ghost does not exist, two passives have type 28, two items are
    // called Coins, one item has no name, there are two Dash documents, and no TrialSettings.
    // Adding a document here changes the counts and error texts expected below.
    const std::unique_ptr<GameData> data = WithCollections(R"(
        "Hero": [{"Id": "grim", "Item": {"Id": "item_grim", "Name": "Grim"}, "Passives": [{"Id": "vampirism"}, {"Id": "ghost"}]}],
        "HeroPassive": [{"Id": "vampirism", "Type": 27, "MaxLevel": 5}, {"Id": "b_runner", "Type": 28},
                        {"Id": "a_runner", "Type": 28}],
        "Item": [{"Id": "coins", "Name": "Coins"}, {"Id": "z_coins", "Name": "Coins"}, {"Id": "nameless"}],
        "HeroLevelCost": [{"Id": "first", "Level": 0, "Money": 10}],
        "CharacterStats": [{"Id": "Player", "Health": 100}, {"Id": "Zombie", "Health": 50}],
        "LevelUpBonusColorEntity": [{"Id": 2}],
        "HeroesSetting": [{"Id": "settings", "MaxLevel": 30}],
        "Dash": [{"Id": "dash_a"}, {"Id": "dash_b"}],
        "Product": [{"Id": "pack", "ProductId": "com.ostrik.pack"}])");
};

TEST_F(Lookups, ByIdFindsEmbeddedDocumentsAndMatchesCaseExactly)
{
    // Compares addresses, so the lookup must return the item held by the hero and not an equal
    // one.
    EXPECT_EQ(&data->GetItem("item_grim"), data->GetHero("grim").Item());
    EXPECT_TRUE(data->HasItem("item_grim"));
    EXPECT_FALSE(data->HasItem("Item_grim"));
    // Find answers a miss with null, while Get on the next line raises an error that repeats the
    // id as it was asked for.
    EXPECT_EQ(data->FindHero("GRIM"), nullptr);
    ExpectArgument([&] { data->GetHero("Grim"); }, "Unable find Hero with Id 'Grim'.", "id");

    // Starts from an invalid address that is never dereferenced, so the null afterwards proves
    // that a failed try overwrites the output.
    const Hero* found = reinterpret_cast<const Hero*>(1);
    EXPECT_FALSE(data->TryGetHero("nobody", found));
    EXPECT_EQ(found, nullptr);
    EXPECT_TRUE(data->TryGetHero("grim", found));
    EXPECT_EQ(found, &data->GetHero("grim"));
}

// A null key is an error even for the forms that answer an unknown key with false or null.
TEST_F(Lookups, ANullIdRaisesInEveryForm)
{
    const Hero* hero = nullptr;
    const Item* item = nullptr;
    ExpectArgument([&] { data->GetHero(std::nullopt); }, "", "id");
    ExpectArgument([&] { data->HasHero(std::nullopt); }, "", "id");
    ExpectArgument([&] { data->FindHero(std::nullopt); }, "", "id");
    ExpectArgument([&] { data->TryGetHero(std::nullopt, hero); }, "", "id");
    ExpectArgument([&] { data->GetItemByName(std::nullopt); }, "", "name");
    ExpectArgument([&] { data->HasItemWithName(std::nullopt); }, "", "name");
    ExpectArgument([&] { data->FindItemByName(std::nullopt); }, "", "name");
    ExpectArgument([&] { data->TryGetItemByName(std::nullopt, item); }, "", "name");
    ExpectArgument([&] { data->GetProductByProductId(std::nullopt); }, "", "productId");
}

TEST_F(Lookups, EnumerationAndIntegerKeysNameTheValueInMessages)
{
    EXPECT_EQ(data->GetLevelUpBonusColorEntity(LevelUpBonusColor::Red).id, LevelUpBonusColor::Red);
    // The data set holds the colour with number 2 alone, so Purple is missing and is reported by
    // its name.
    ExpectArgument([&] { data->GetLevelUpBonusColorEntity(LevelUpBonusColor::Purple); },
                   "Unable find LevelUpBonusColorEntity with Id 'Purple'.", "id");
    // The number 99 has no enumerator, so the message falls back to the digits.
    ExpectArgument([&] { data->GetLevelUpBonusColorEntity(static_cast<LevelUpBonusColor>(99)); },
                   "Unable find LevelUpBonusColorEntity with Id '99'.", "id");
    // Level 0 is an ordinary key here and must not be taken for a missing value.
    EXPECT_EQ(data->GetHeroLevelCostByLevel(0).money, 10);
    ExpectArgument([&] { data->GetHeroLevelCostByLevel(7); }, "Unable find HeroLevelCost with Level '7'.",
                   "level");
    ExpectArgument([&] { data->GetHeroPassiveByType(PassiveType::CritChancePelbo); },
                   "Unable find HeroPassive with Type 'CritChancePelbo'.", "type");
}

TEST_F(Lookups, SecondaryKeysKeepTheLastInIdOrderAndLeaveNullKeysOut)
{
    // Both coins and z_coins have this name, and the later one in id order answers.
    EXPECT_EQ(data->GetItemByName("Coins").id, NullableString("z_coins"));
    // The file lists b_runner before a_runner, so taking the last in file order would give
    // a_runner. The answer b_runner shows that id order decides.
    EXPECT_EQ(data->GetHeroPassiveByType(PassiveType::RunSpeedMonday).id, NullableString("b_runner"));
    EXPECT_EQ(data->GetProductByProductId("com.ostrik.pack").id, NullableString("pack"));
    EXPECT_FALSE(data->HasItemWithName("coins"));
    ExpectArgument([&] { data->GetItemByName("coins"); }, "Unable find Item with Name 'coins'.", "name");
    // An item without a name is left out of the name lookup but is still found by its id.
    EXPECT_TRUE(data->HasItem("nameless"));
    int named = 0;
    // An item without a name is asked for by empty text, which finds nothing, so the comparison
    // with the item fails as it should.
    for (const auto& item : data->GetItems(false))
        named += data->FindItemByName(item->name.value_or("")) == item.get() ? 1 : 0;
    EXPECT_EQ(named, 2);  // item_grim and z_coins; coins is shadowed and nameless has no key
}

TEST_F(Lookups, SingleDocumentPropertiesCountTopLevelDocuments)
{
    EXPECT_EQ(data->HeroesSetting().maxLevel, 30);
    // Repeated reads must give the same object.
    EXPECT_EQ(&data->HeroesSetting(), &data->HeroesSetting());
    // Runs twice, because a failed read must raise the same error again and not leave a state
    // behind that changes the next one.
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        ExpectInvalidOperation(
            [&] { data->Dash(); },
            "There is a multiple variants of Dash document. Please remove the excess before using "
            "this property.");
        ExpectInvalidOperation(
            [&] { data->TrialSettings(); },
            "Unable to find TrialSettings document. Please create TrialSettings document before "
            "using this property.");
    }
    // Having two variants blocks the single-document property but not the lookup by id.
    EXPECT_EQ(data->GetDash("dash_b").id, NullableString("dash_b"));
}

TEST_F(Lookups, ListGettersHandOutTheRegistrysOwnLists)
{
    // The three root items come with true; false adds item_grim, which is embedded in the hero.
    EXPECT_EQ(data->GetItems(true).Count(), 3);
    EXPECT_EQ(data->GetItems(false).Count(), 4);
    EXPECT_TRUE(data->GetItems(false).IsSameList(data->GetItems(false)));
    // A type without documents gets the shared empty list, so callers never have to check for a
    // missing list.
    EXPECT_TRUE(data->GetBoxes(false).IsSameList(ReadOnlyList<std::shared_ptr<Box>>::Empty()));
    EXPECT_EQ(data->GetCurrencies(true).Count(), 0);
    EXPECT_EQ(data->GetLevelUpBonusColorEntities(false).Count(), 1);
}

// A string literal converts to bool before std::string; it must still reach the by-id getter.
TEST_F(Lookups, ATextIdNeverSelectsTheListGetterOfTheSameName)
{
    // Checked while compiling: decltype picks the overload without calling it, so a wrong choice
    // stops the build instead of failing at run time.
    static_assert(std::is_same_v<decltype(data->GetCharacterStats("Player")), const CharacterStats&>);
    static_assert(std::is_same_v<decltype(data->GetCharacterStats(false)),
                                 const ReadOnlyList<std::shared_ptr<CharacterStats>>&>);
    EXPECT_EQ(data->GetCharacterStats("Player").health, 100);
    EXPECT_EQ(data->GetCharacterStats(std::string("Zombie")).health, 50);
    EXPECT_EQ(data->GetCharacterStats(true).Count(), 2);
}

TEST_F(Lookups, ReferencesResolveThroughTheRegistryAndAMissingOneFailsAtEveryRead)
{
    const Hero& grim = data->GetHero("grim");
    // This member holds the unresolved references. Loading succeeded although ghost does not
    // exist, so a missing target is not noticed until it is read.
    const auto& passives = grim.passives;
    ASSERT_EQ(passives.Count(), 2);
    EXPECT_EQ(passives[0]->Value(), &data->GetHeroPassive("vampirism"));
    EXPECT_EQ(passives[0]->Value()->maxLevel, 5);
    // The second round shows that a failed resolution is not remembered as a null or an empty
    // result.
    for (int read = 0; read < 2; ++read)
    {
        ExpectArgument([&] { passives[1]->Value(); }, "Unable find HeroPassive with Id 'ghost'.", "id");
        // Reading the whole list fails because of the one missing entry, although vampirism
        // resolves by itself.
        ExpectArgument([&] { grim.Passives(); }, "Unable find HeroPassive with Id 'ghost'.", "id");
    }
}

TEST_F(Lookups, FindDocumentInternalMatchesSchemasExactlyAndConvertsIds)
{
    EXPECT_EQ(data->FindDocumentInternal("Hero", DataValue("grim")), &data->GetHero("grim"));
    // The same type answers under its schema id as well as under its name.
    EXPECT_EQ(data->FindDocumentInternal("3214d1630fa153e40d000044", DataValue("grim")),
              &data->GetHero("grim"));
    // The text 2 is converted to the number behind the enumeration id, as the plain number 2 is
    // below.
    EXPECT_EQ(data->FindDocument("LevelUpBonusColorEntity", DataValue("2")),
              &data->GetLevelUpBonusColorEntity(LevelUpBonusColor::Red));
    EXPECT_EQ(data->FindDocumentInternal("LevelUpBonusColorEntity", DataValue(2)),
              &data->GetLevelUpBonusColorEntity(LevelUpBonusColor::Red));

    // Neither case nor spaces are adjusted, and that holds for the schema id too, whose capital
    // letters make it unknown.
    for (const char* wrong : {"hero", " Hero", "", "3214D1630FA153E40D000044"})
        ExpectArgument([&] { data->FindDocumentInternal(wrong, DataValue("grim")); },
                       std::string("Unable find Schema with id '") + wrong + "'.", "schemaId");
    ExpectArgument([&] { data->FindDocumentInternal(std::nullopt, DataValue("grim")); }, "", "schemaId");

    const auto numbered = WithCollections(
        R"("Item": [{"Id": "42", "Name": "answer"}], "LevelUpBonusColorEntity": [{"Id": 0}])");
    // The conversion also works the other way: the number 42 finds the item whose id is the text
    // "42".
    EXPECT_EQ(numbered->FindDocumentInternal("Item", DataValue(42)), &numbered->GetItem("42"));
    // An empty value counts as 0 for an enumeration id and so finds None, whereas for a text id it
    // is a null argument.
    EXPECT_EQ(numbered->FindDocumentInternal("LevelUpBonusColorEntity", DataValue()),
              &numbered->GetLevelUpBonusColorEntity(LevelUpBonusColor::None));
    ExpectArgument([&] { numbered->FindDocumentInternal("Item", DataValue()); }, "", "id");
    // Text for an enumeration id must be digits here, so even the name of an existing enumerator
    // is refused.
    EXPECT_THROW(numbered->FindDocumentInternal("LevelUpBonusColorEntity", DataValue("Purple")),
                 Engine::FormatException);
    // Twenty digits are well formed but too large for the id, which gives a different error from
    // text that is no number.
    EXPECT_THROW(numbered->FindDocumentInternal("LevelUpBonusColorEntity", DataValue("99999999999999999999")),
                 Engine::OverflowException);
    // A map or a list cannot become an id, even if the map contains a matching Id member.
    EXPECT_THROW(numbered->FindDocumentInternal("Item", DataValue(DataMap{{"Id", "42"}})),
                 Engine::InvalidCastException);
    EXPECT_THROW(numbered->FindDocumentInternal("Item", DataValue(DataList{})), Engine::InvalidCastException);
}

// Ids are found by searching each type's sorted list: every stored id answers, the last of a
// repeated id in file order wins, and ids before, between or after the stored ones never answer.
TEST(LookupsById, EveryIdTheLastOfARepeatAndNothingElse)
{
    // The id c occurs three times with c3 last in the file, and the other ids stand out of order,
    // so the searches below work only if the list has been sorted. One icon has no id.
    const auto data = WithCollections(R"(
        "Icon": [{"Id": "m", "Path": "m1"}, {"Id": "c", "Path": "c1"}, {"Path": "none"}, {"Id": "x", "Path": "x1"},
                 {"Id": "c", "Path": "c2"}, {"Id": "a", "Path": "a1"}, {"Id": "c", "Path": "c3"}],
        "LevelUpBonusColorEntity": [{"Id": 5}, {"Id": 2}, {"Id": 4}])");
    // The misses lie before the first stored id, between neighbours and after the last one. The
    // text cc extends a stored id, and empty text must not find the icon that has none.
    const struct
    {
        const char* id;
        const char* path;  // null: not found
    } texts[] = {{"a", "a1"},    {"c", "c3"},    {"m", "m1"},    {"x", "x1"},
                 {"", nullptr},  {"0", nullptr}, {"b", nullptr}, {"d", nullptr},
                 {"n", nullptr}, {"z", nullptr}, {"cc", nullptr}};
    for (const auto& text : texts)
    {
        const Icon* found = data->FindIcon(std::string(text.id));
        ASSERT_EQ(found != nullptr, text.path != nullptr) << text.id;
        if (found != nullptr)
        {
            EXPECT_EQ(found->path, text.path) << text.id;
        }
        EXPECT_EQ(data->HasIcon(std::string(text.id)), text.path != nullptr) << text.id;
    }
    // Covers numbers below, between and above the stored 2, 4 and 5; the gap at 3 is the one
    // inside the range.
    for (int color = 0; color <= 7; ++color)
    {
        const bool stored = color == 2 || color == 4 || color == 5;
        const auto id = static_cast<LevelUpBonusColor>(color);
        const LevelUpBonusColorEntity* found = data->FindLevelUpBonusColorEntity(id);
        EXPECT_EQ(found != nullptr, stored) << color;
        if (found != nullptr)
        {
            EXPECT_EQ(found->id, id);
        }
    }
}

// Each type's list of all documents is in ordinal id order, documents without an id first and
// documents that share an id in file order, whatever the ids share: long starts, ends inside or past
// the first eight bytes that differ, zero bytes, bytes past ASCII. Short and long lists alike.
TEST(LookupsById, AllDocumentsInOrdinalIdOrderStableForRepeats)
{
    // The doubled backslash leaves the escape for the JSON reader, which turns it into a zero
    // byte. Such an id sorts after the plain icon_weapon_punch, of which it is a longer form, and
    // that plain id occurs three times to test stable order.
    const std::vector<std::string> few = {"icon_weapon_punch",
                                          "icon_killfeed_punch",
                                          "icon_weapon_machete",
                                          "icon_killfeed_machete",
                                          "icon_",
                                          "icon_weapon_punch_",
                                          "icon_weapon_punc",
                                          "icon_weapon_punch",
                                          "icon_weapon_punch\\u0000",
                                          "icon_weapon_punch\\u0000a",
                                          "icon_\u00e9",
                                          "icon_z",
                                          "icon_weapon_punch",
                                          "b",
                                          "a",
                                          "icon_weapon_pun"};
    std::vector<std::string> many;
    // The factor 37 spreads the 23 numbers out of order. With and without the ending there are at
    // most 46 different ids for 70 documents, so repeats are certain.
    for (int i = 0; i < 70; ++i)
        many.push_back("sound_effects_of_the_arena_" + std::to_string((i * 37) % 23) +
                       (i % 3 ? "_loud" : ""));
    // Long runs that tie on eight bytes after eight bytes, and texts past the bytes compared in steps.
    std::vector<std::string> deep;
    // Entries 40 apart get the same id, so each of the 40 ids occurs exactly twice, the second
    // time far from the first.
    for (int i = 0; i < 80; ++i)
        deep.push_back(std::string(i % 2 ? "item_a" : "item_b") + "_shared_middle_" +
                       std::to_string((i * 7) % 40) + (i % 5 ? "" : "_tail"));
    std::vector<std::string> longer;
    // The first 300 characters are equal throughout, so the order depends on the digits and the
    // optional y at the end.
    for (int i = 0; i < 40; ++i)
        longer.push_back(std::string(300, 'x') + std::to_string((i * 11) % 17) + (i % 3 ? "" : "y"));
    // Ids already in order, the documents without one after them.
    const std::vector<std::string> inOrder = {"a", "b", "b", "c"};
    for (const auto& ids : {few, many, deep, longer, inOrder})
    {
        std::string json;
        std::vector<std::pair<std::string, std::string>> expected;  // id as read, path
        for (std::size_t i = 0; i < ids.size(); ++i)
        {
            const std::string path = "p" + std::to_string(i);
            // Every entry ends with a comma, which is valid because a last document without an id
            // is added after the loop.
            json += R"({"Id": ")" + ids[i] + R"(", "Path": ")" + path + R"("},)";
            std::string id = ids[i];
            // Brings the expected id to the form the reader produces, replacing the six characters
            // of each escape by one zero byte.
            for (std::size_t at; (at = id.find("\\u0000")) != std::string::npos;)
                id.replace(at, 6, std::string(1, '\0'));
            expected.emplace_back(id, path);
            // Every list has at least four ids, so this document is always added. In the longer
            // lists it stands among the others, and it must still move to the front.
            if (i == 3)
                json += R"({"Path": "none1"},)";
        }
        json += R"({"Path": "none2"})";
        // Compares ids alone and keeps equal ones in file order. Comparing whole pairs would also
        // sort by path and put p10 before p2.
        std::stable_sort(expected.begin(), expected.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        // The two documents without an id lead the list in file order, so ids are expected from
        // index 2 on.
        expected.insert(expected.begin(), {{"", "none1"}, {"", "none2"}});

        const auto data = WithCollections(R"("Icon": [)" + json + "]");
        const auto& all = data->GetIcons(false);
        // Stops here on a wrong count, since the loop reads the list by the indices of the
        // expected one.
        ASSERT_EQ(all.Count(), static_cast<int>(expected.size()));
        for (std::size_t i = 0; i < expected.size(); ++i)
        {
            const Icon& icon = *all[i];
            EXPECT_EQ(icon.path, expected[i].second) << i;
            EXPECT_EQ(icon.id.has_value(), i >= 2) << i;
            if (icon.id)
            {
                EXPECT_EQ(*icon.id, expected[i].first) << i;
            }
        }
    }
}

// A secondary key finds the last document in id order that has it, among many keys and repeats, and
// nothing else; each repeated key is warned of once with its count, in id order of the repeats.
TEST(LookupsByKey, ManyKeysTheLastOfARepeatAndOneWarningEach)
{
    std::string json;
    std::vector<std::pair<std::string, std::string>> expected;  // address, id answering
    for (int i = 0; i < 150; ++i)
    {
        // Counting from 1000 gives all ids the same width, so id order equals the order of
        // creation.
        const std::string id = "icon_" + std::to_string(1000 + i);
        // Every tenth address is shared with the next document and the first also by every 49th; the rest
        // are unique.
        const std::string address = i % 49 == 0 ? "Icons/shared_0"
                                    : i % 10 == 0 || i % 10 == 1
                                        ? "Icons/shared_" + std::to_string(i - i % 10)
                                        : "Icons/" + std::to_string(i);
        json += (i ? "," : "") + std::string(R"({"Id": ")") + id + R"(", "Address": ")" + address + R"("})";
        // Keeps one entry per address and overwrites its id on each repeat, so the last document
        // remains as the answer; for shared_0 that is icon_1147.
        const auto known =
            std::find_if(expected.begin(), expected.end(), [&](const auto& e) { return e.first == address; });
        if (known == expected.end())
            expected.emplace_back(address, id);
        else
            known->second = id;
    }
    json += R"(, {"Id": "icon_9999"})";  // no address: left out
    // Starts capturing before the load, which is when the repeated keys are reported.
    Engine::ScopedLogCapture log;
    const auto data = WithCollections(R"("Icon": [)" + json + "]");
    for (const auto& [address, id] : expected)
    {
        ASSERT_TRUE(data->HasIconWithAddress(address)) << address;
        EXPECT_EQ(data->GetIconByAddress(address).id, NullableString(id)) << address;
    }
    // These come close to stored addresses by a shared beginning, other case or a trailing space.
    // Empty text must not find icon_9999, which has no address.
    for (const char* absent : {"", "Icons/", "Icons/1000", "Icons/shared_1", "icons/2", "Icons/2 "})
        EXPECT_EQ(data->FindIconByAddress(std::string(absent)), nullptr) << absent;
    // One for shared_0 and fourteen for the pairs. They follow the ids of the documents, so
    // shared_10 comes second, where sorting by address would put shared_100.
    ASSERT_EQ(log.Count(Engine::LogLevel::Warning), 15);
    EXPECT_THAT(log.entries()[0].message,
                ::testing::HasSubstr("5 Icon documents share the Address 'Icons/shared_0'"));
    EXPECT_THAT(log.entries()[1].message,
                ::testing::HasSubstr("2 Icon documents share the Address 'Icons/shared_10'"));
    EXPECT_THAT(log.entries()[14].message,
                ::testing::HasSubstr("2 Icon documents share the Address 'Icons/shared_140'"));
}

}  // namespace
}  // namespace Ostrik::Data
