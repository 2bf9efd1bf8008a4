/*
 * Checks what the game documents have in common: equality and hashing, ordering, printing,
 * visiting, parent links, and the binding of references and language. Equality runs as a table in
 * which each row builds two documents and says whether they must match. The binding tests give a
 * document to Init with a fake registry and then read it through its accessors, which look targets
 * up on demand and cache whole lists. The last tests cover passive values interpolated by level.
 */
#include <clocale>
#include <cmath>
#include <functional>
#include <limits>

#include <gtest/gtest.h>

#include "document_fixtures.h"
#include "engine/core/exceptions.h"
#include "game/data/model/hero_passive_values.h"

namespace Ostrik::Data
{
namespace
{

using namespace Testing;

std::shared_ptr<BattleRewardSettings> Rewards(std::optional<bool> description, float multiplier = 1.5f)
{
    return std::make_shared<BattleRewardSettings>("rewards", 10, 20, multiplier, 2.0f, description, 3, -1, 1);
}

// Chance ids and their last numbers rise with the index ("chance0" with 10, "chance1" with 11), so
// the entries of one box differ, while two calls with the same arguments give equal boxes.
std::shared_ptr<Box> MakeBox(const std::string& itemId, int heroCount = 2)
{
    std::vector<std::shared_ptr<HeroChance>> heroes;
    for (int i = 0; i < heroCount; ++i)
        heroes.push_back(
            std::make_shared<HeroChance>("chance" + std::to_string(i), RefTo<Hero>("hero"), 10 + i));
    return std::make_shared<Box>(
        "box", MakeItem(itemId, ItemType::Box), English("Box"), RefTo<Icon>("icon"), 1, 2, 3, 4, 5, 6, 7,
        ReadOnlyList<std::shared_ptr<HeroChance>>::Create(heroes), 8, 9, 10, 11, 12, 13, 14);
}

// A row holds two builders instead of two finished documents: the documents are made when the test
// runs, and no row shares objects with another.
struct EqualityCase
{
    const char* name;
    std::function<std::shared_ptr<Document>()> first;
    std::function<std::shared_ptr<Document>()> second;
    bool equal;
};

class DocumentEqualityTest : public testing::TestWithParam<EqualityCase>
{
};

TEST_P(DocumentEqualityTest, EqualDocumentsHashAlike)
{
    const EqualityCase& c = GetParam();
    const auto a = c.first();
    const auto b = c.second();
    // Equality is asked through the operator and through Equals in both directions, so a
    // comparison that depends on which side it starts from fails the test.
    EXPECT_EQ(*a == *b, c.equal);
    EXPECT_EQ(a->Equals(*b), c.equal);
    EXPECT_EQ(b->Equals(*a), c.equal);
    // Hashes are compared only for equal pairs, because unequal documents may share a hash by
    // chance.
    if (c.equal)
    {
        EXPECT_EQ(a->GetHashCode(), b->GetHashCode());
    }
}

// At namespace scope, the rows' lambdas can read it without a capture.
const float kNaN = std::numeric_limits<float>::quiet_NaN();

// The float rows need care: 0.0 and -0.0 compare equal but differ in their bits, and a NaN is
// unequal even to itself. Documents treat both pairs as equal, so their hashes must agree as well,
// which hashing the raw bits would break. A null text, flag or reference is a value of its own,
// never the same as an empty text, false or a set reference. References match by type and id,
// although each builder call makes new ones.
INSTANTIATE_TEST_SUITE_P(
    MemberKinds, DocumentEqualityTest,
    testing::Values(
        EqualityCase{"FloatZeroSigns", [] { return std::make_shared<HeroPassiveValue>("v", 0.0f, 1.0f); },
                     [] { return std::make_shared<HeroPassiveValue>("v", -0.0f, 1.0f); }, true},
        EqualityCase{"FloatNaN", [] { return std::make_shared<HeroPassiveValue>("v", kNaN, 1.0f); },
                     [] { return std::make_shared<HeroPassiveValue>("v", -kNaN, 1.0f); }, true},
        EqualityCase{"FloatDiffers", [] { return std::make_shared<HeroPassiveValue>("v", 1.0f, 1.0f); },
                     [] { return std::make_shared<HeroPassiveValue>("v", 1.0f, 2.0f); }, false},
        EqualityCase{"IdCase", [] { return std::make_shared<Icon>("x", "a", std::nullopt); },
                     [] { return std::make_shared<Icon>("X", "a", std::nullopt); }, false},
        EqualityCase{"NullTextIsNotEmptyText", [] { return std::make_shared<Icon>("x", "a", std::nullopt); },
                     [] { return std::make_shared<Icon>("x", "a", ""); }, false},
        EqualityCase{"OtherClassSameId", [] { return std::make_shared<Icon>("x", "a", std::nullopt); },
                     [] { return std::make_shared<Portrait>("x", "a", std::nullopt); }, false},
        EqualityCase{"Enumeration", [] { return MakeItem("i", ItemType::Box); },
                     [] { return MakeItem("i", ItemType::Card); }, false},
        EqualityCase{"ReferenceBySameId", [] { return MakeItem("i"); }, [] { return MakeItem("i"); }, true},
        EqualityCase{
            "ReferenceNullVsSet",
            [] { return std::make_shared<Item>("i", "n", std::nullopt, ItemType::Box, nullptr); },
            [] { return std::make_shared<Item>("i", "n", std::nullopt, ItemType::Box, RefTo<Icon>("icon")); },
            false},
        EqualityCase{"NullableBoolAbsentVsFalse", [] { return Rewards(std::nullopt); },
                     [] { return Rewards(false); }, false},
        EqualityCase{"NullableBoolBothAbsent", [] { return Rewards(std::nullopt); },
                     [] { return Rewards(std::nullopt); }, true},
        EqualityCase{"LocalizedTextCaseOnly", [] { return MakeHero("h"); },
                     []
                     {
                         // Reuses the parts of one hero and changes only the locked text, from
                         // "Locked" to "LOCKED". The pair is equal because localized texts compare
                         // without regard to case.
                         auto hero = MakeHero("h");
                         return std::make_shared<Hero>(hero->id, hero->item, hero->cardItem, hero->name, 1,
                                                       1.5f, 1.0f, 0.75f, hero->portrait, nullptr,
                                                       English("LOCKED"), hero->passives);
                     },
                     true},
        EqualityCase{"ReferenceListOrder",
                     [] {
                         return MakeHero("h", {"p1", "p2"});
                     },
                     [] {
                         // The same two references the other way round: lists are compared
                         // position by position, so order counts.
                         return MakeHero("h", {"p2", "p1"});
                     },
                     false},
        EqualityCase{"EmptyAndNullListsAlike", [] { return MakeHero("h", {}); },
                     []
                     {
                         // Swaps the two default passives for a default-constructed list, which
                         // must equal a list created from an empty vector.
                         auto hero = MakeHero("h");
                         return std::make_shared<Hero>(
                             hero->id, hero->item, hero->cardItem, hero->name, 1, 1.5f, 1.0f, 0.75f,
                             hero->portrait, nullptr, hero->lockedText,
                             ReadOnlyList<std::shared_ptr<DocumentReference<HeroPassive>>>());
                     },
                     true},
        EqualityCase{"EmbeddedDocument", [] { return MakeBox("a"); }, [] { return MakeBox("b"); }, false},
        EqualityCase{"EmbeddedListLength", [] { return MakeBox("a", 2); }, [] { return MakeBox("a", 1); },
                     false},
        EqualityCase{"EmbeddedEqual", [] { return MakeBox("a"); }, [] { return MakeBox("a"); }, true}),
    [](const testing::TestParamInfo<EqualityCase>& param) { return param.param.name; });

TEST(DocumentTest, ListsAreNeverNullAndEmptiesShareOneView)
{
    const auto hero = MakeHero("h", {});
    // IsSameList asks for the very same list, not for equal content. This list came from an empty
    // vector; the box below gets a default-constructed one. Both must end up as the shared empty
    // view, so callers can count and loop without a null check.
    EXPECT_TRUE(
        hero->passives.IsSameList(ReadOnlyList<std::shared_ptr<DocumentReference<HeroPassive>>>::Empty()));
    const auto box = std::make_shared<Box>("b", nullptr, nullptr, nullptr, 0, 0, 0, 0, 0, 0, 0,
                                           ReadOnlyList<std::shared_ptr<HeroChance>>(), 0, 0, 0, 0, 0, 0, 0);
    EXPECT_TRUE(box->Heroes().IsSameList(ReadOnlyList<std::shared_ptr<HeroChance>>::Empty()));
}

TEST(DocumentTest, CompareToOrdersByOrdinalIdAndNullFirst)
{
    const Icon upper("B", std::nullopt, std::nullopt), lower("a", std::nullopt, std::nullopt),
        twin("b", std::nullopt, std::nullopt);
    // The casts in this test choose the overload: this one takes the typed comparison, the one for
    // the Portrait takes the comparison through the base type.
    EXPECT_EQ(upper.CompareTo(static_cast<const Icon*>(nullptr)), 1);
    // Ordinal order goes by character code: "B" is 66 and "a" is 97, so "B" comes first. An order
    // that ignored case would put "a" first.
    EXPECT_LT(upper.CompareTo(&lower), 0);
    EXPECT_LT(upper.CompareTo(&twin), 0);
    EXPECT_GT(twin.CompareTo(&lower), 0);
    EXPECT_EQ(lower.CompareTo(&lower), 0);
    const Portrait other("a", std::nullopt, std::nullopt);
    // Same id, other type: the ids are not compared, and the result is 1, as it is for null.
    EXPECT_EQ(lower.CompareTo(static_cast<const Document*>(&other)), 1);

    // Here the id is an enumeration member instead of a text, and it prints by its name.
    const WeaponAnimationSetEntity rpg(WeaponAnimationSet::RPG), knife(WeaponAnimationSet::Knife);
    EXPECT_LT(knife.CompareTo(&rpg), 0);
    EXPECT_EQ(rpg.ToString(), "Id: RPG");
}

TEST(DocumentTest, HeroPrintsEveryFieldWithItsLabel)
{
    const auto full = MakeHero("h");
    // Both items, the name and the full-height image are null, to show that a null field keeps its
    // label and prints nothing after it. The expected text also shows 1.0 printed as "1", a
    // reference printed as its id and schema, and a list printed as its count.
    const Hero hero(full->id, nullptr, nullptr, std::nullopt, 1, 1.5f, 1.0f, 0.75f, full->portrait, nullptr,
                    full->lockedText, full->passives);
    EXPECT_EQ(
        hero.ToString(),
        "Id: h, Item: , Card Item: , Name: , Start Level: 1, Health Mod: 1.5, Damage Mod: 1, Speed Mod: "
        "0.75, "
        "Portrait: id: portrait, schema: Portrait, Full Height Image: , Locked Text: Locked, Passives: 2");
}

TEST(DocumentTest, NumbersPrintWithAPointWhateverTheLocale)
{
    // A null result means the locale is not installed. French is tried only if German failed; both
    // write the decimal mark as a comma.
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr && std::setlocale(LC_ALL, "fr_FR.UTF-8") == nullptr)
        GTEST_SKIP() << "no locale with a decimal comma installed";
    const HeroPassiveValue value("v", 2.5f, 0.125f);
    // The text is taken while the comma locale is active, and the "C" locale is restored before
    // the check, because the setting holds for the whole process and would reach later tests.
    const std::string text = value.ToString();
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(text, "Id: v, Base Value: 2.5, Max Value: 0.125");
}

TEST(DocumentTest, LabelOverridesComeFromTheTable)
{
    const auto passive = MakePassive("p", 3, {{1, 2}});
    // A list prints its label and its count, so one entry gives "Values: 1".
    EXPECT_NE(passive->ToString().find(", Values: 1"), std::string::npos);
}

// Declaring any Visit here would hide the inherited overloads, so the using line brings them back;
// the types not overridden keep the base behaviour.
class RecordingVisitor : public GameDataVisitor
{
public:
    using GameDataVisitor::Visit;
    void Visit(Box& value) override { visited.push_back("Box " + *value.id); }
    void Visit(Item& value) override { visited.push_back("Item " + *value.id); }
    void Visit(HeroChance& value) override { visited.push_back("HeroChance " + *value.id); }
    std::vector<std::string> visited;
};

TEST(DocumentTest, ApplyVisitsTheDocumentThenItsEmbeddedDocumentsInFieldOrder)
{
    const auto box = MakeBox("box-item");
    RecordingVisitor visitor;
    box->Apply(visitor);
    // The box comes first, then its item, then the hero chances in list order.
    EXPECT_EQ(visitor.visited, (std::vector<std::string>{"Box box", "Item box-item", "HeroChance chance0",
                                                         "HeroChance chance1"}));
    // The base visitor can be created and applied as it is, so a visitor overrides only what it
    // needs.
    GameDataVisitor nothing;
    box->Apply(nothing);
}

TEST(DocumentTest, EmbeddedDocumentsPointBackAtTheirParent)
{
    const auto box = MakeBox("i");
    EXPECT_EQ(box->Parent(), nullptr);
    // The links are in place straight after construction, with no Init.
    EXPECT_EQ(box->Item()->Parent(), box.get());
    EXPECT_EQ(box->Heroes()[1]->Parent(), box.get());
}

TEST(DocumentTest, InitBindsReferencesAndSelectsTheLanguage)
{
    FakeRegistry registry;
    registry.Add("Portrait", "portrait",
                 std::make_shared<Portrait>("portrait", "portraits/crusher", std::nullopt));
    // Only the portrait and the passives are registered. The icon that the hero's items refer to
    // is not, and Init still succeeds.
    registry.Add("HeroPassive", "p1", MakePassive("p1", 3, {}));
    registry.Add("HeroPassive", "p2", MakePassive("p2", 3, {}));
    const auto hero = MakeHero("h");
    hero->lockedText->Set("ru-RU", "Закрыт");

    // Before Init the references have no finder, so reading the list throws.
    EXPECT_THROW(static_cast<void>(hero->Passives()), Engine::InvalidOperationException);
    hero->Init(registry, "ru-RU", "ru-RU");

    EXPECT_EQ(hero->Portrait()->address, "portraits/crusher");
    // A reference that is itself null reads as null; it is not an error.
    EXPECT_EQ(hero->FullHeightImage(), nullptr);
    EXPECT_EQ(hero->LockedText(), "Закрыт");
    const auto& passives = hero->Passives();
    ASSERT_EQ(passives.Count(), 2);
    EXPECT_EQ(*passives[1]->id, "p2");
    // The second read returns the same list, not a rebuilt one.
    EXPECT_TRUE(hero->Passives().IsSameList(passives));

    // The language can change after Init without binding the references again.
    hero->SetLanguage("en-US");
    EXPECT_EQ(hero->LockedText(), "Locked");
}

TEST(DocumentTest, BrokenReferenceListLeavesItsCacheUnset)
{
    FakeRegistry registry;
    registry.Add("HeroPassive", "p1", MakePassive("p1", 3, {}));
    const auto hero = MakeHero("h", {"p1", "p2"});
    hero->Init(registry, "en-US", "en-US");
    // The fake registry answers a miss with null, which is no error. A finder that throws takes
    // its place, so that reading the list really fails at "p2".
    registry.FindDocument = [](std::string_view, const DataValue&) -> const Document*
    { throw Engine::ArgumentException("Unable find HeroPassive with Id 'p2'.", "id"); };
    hero->passives[1]->Resolve(registry.FindDocument);
    EXPECT_THROW(static_cast<void>(hero->Passives()), Engine::ArgumentException);
    // This finder returns "p1" whatever it is asked for, which is enough to complete the list. A
    // count of 2 shows that the failed read left no partial list behind.
    registry.FindDocument = [&](std::string_view, const DataValue&) -> const Document* {
        return registry.documents.at({"HeroPassive", "p1"}).get();
    };
    hero->passives[1]->Resolve(registry.FindDocument);
    EXPECT_EQ(hero->Passives().Count(), 2);
}

TEST(HeroPassiveValuesTest, InterpolatesBetweenBaseAndMax)
{
    // Levels run from 1 to 5, which makes four steps. Level 3 is two steps in, so the first value
    // is 10 + (30 - 10) * 2 / 4 = 20.
    const auto passive = MakePassive("p", 5, {{10.0f, 30.0f}, {0.0f, 4.0f}});
    EXPECT_FLOAT_EQ(PassiveValueAt(*passive, 0, 1), 10.0f);
    EXPECT_FLOAT_EQ(PassiveValueAt(*passive, 0, 3), 20.0f);
    EXPECT_FLOAT_EQ(PassiveValueAt(*passive, 1, 5), 4.0f);
    // Level 9 lies beyond the maximum of 5 and is held there, giving the max value.
    EXPECT_FLOAT_EQ(PassiveValueAt(*passive, 1, 9), 4.0f);
    // There are two values, so index 2 is out of range and gives 0 instead of an exception.
    EXPECT_FLOAT_EQ(PassiveValueAt(*passive, 2, 3), 0.0f);
}

TEST(HeroPassiveValuesTest, SingleLevelPassiveGivesItsMaxValue)
{
    // With a maximum level of 1 there are no steps between base and max, and the plain formula
    // would divide 0 by 0 and give NaN. That case, and maximum levels of zero or below, must give
    // the max value.
    for (const int maxLevel : {1, 0, -3})
    {
        const auto passive = MakePassive("p", maxLevel, {{7.0f, 30.0f}});
        const float value = PassiveValueAt(*passive, 0, 1);
        EXPECT_FALSE(std::isnan(value));
        EXPECT_FLOAT_EQ(value, 30.0f) << "maxLevel " << maxLevel;
    }
}

}  // namespace
}  // namespace Ostrik::Data
