// Patch streams handed to the registry: deletions, additions, reordering and member overrides,
// from JSON and from MessagePack streams alike.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "tests/game/data/registry/game_data_fixtures.h"

namespace Ostrik::Data
{
namespace
{

using Testing::StreamOf;

// Heroes refer to portraits and passives by an object that holds just an Id, while Item and Steps
// are embedded documents with content of their own. The pistol gives its animation set as the text
// 5 although the sets have numeric ids, and hero_a has a text in two languages so that patching
// one can be seen to keep the other.
const char* const kDataSet = R"({
  "ChangeNumber": 7,
  "Collections": {
    "Portrait": [{"Id": "portrait_a", "Address": "a.png"}, {"Id": "portrait_b", "Address": "b.png"}],
    "HeroPassive": [{"Id": "p1", "Type": 1, "MaxLevel": 5, "Title": {"en-US": "One"}},
                    {"Id": "p2", "Type": 2, "MaxLevel": 5, "Title": {"en-US": "Two"}}],
    "Hero": [
      {"Id": "hero_a", "Item": {"Id": "hero_a", "Name": "hero_a", "Type": 1}, "StartLevel": 1, "HealthMod": 1,
       "Portrait": {"Id": "portrait_a"}, "LockedText": {"en-US": "Locked", "ru-RU": "Закрыт"}, "Passives": [{"Id": "p1"}]},
      {"Id": "hero_b", "Item": {"Id": "hero_b", "Name": "hero_b", "Type": 1}, "StartLevel": 1, "HealthMod": 1,
       "Portrait": {"Id": "portrait_b"}, "Passives": []}
    ],
    "WeaponAnimationSetEntity": [{"Id": 5}, {"Id": 10}],
    "RangeWeapon": [{"Id": "pistol", "Name": {"en-US": "Pistol"}, "Damage": 10, "AnimationSet": {"Id": "5"}}],
    "LevelUpBonusColorEntity": [{"Id": 1}, {"Id": 2}],
    "TrophiesRoad": [{"Id": "road", "Steps": [{"Id": "s1", "Points": 10}, {"Id": "s2", "Points": 20},
                                              {"Id": "s3", "Points": 30}]}],
    "LocalizationString": [{"Id": "hello", "Value": {"en-US": "Hello", "ru-RU": "Здравствуйте"}}]
  }
})";

// Road by schema id, texts as a list of document patches.
const char* const kFirstPatch = R"({"Collections": {
  "Hero": {
    "hero_b": null,
    "hero_a": {"Id": "hero_a", "StartLevel": "7", "Item": {"Id": "hero_a", "Name": "Alpha"},
               "LockedText": {"en-US": "Win a battle", "notes": "shown on the card"}, "Passives": {"p2": {"Id": "p2"}}},
    "hero_c": {"Id": "hero_c", "StartLevel": 3, "Item": {"Id": "hero_c", "Name": "hero_c", "Type": "Character"},
               "Portrait": {"Id": "portrait_b"}, "Passives": [{"Id": "p1"}, {"Id": "p2"}]}
  },
  "d01e446479e3c522020000ec": {"road": {"Id": "road", "Steps": {"s3": {"Id": "s3", "Points": 35}, "s1": {"Id": "s1"}}}},
  "LocalizationString": [{"Id": "hello", "Value": {"ru-RU": "Привет"}}]
}})";

// Builds on the first patch: hero_c exists through that one alone, so its Name has to merge into
// the added document. The key red gives an enumeration id by name, while the data set stores the
// same id as the number 2.
const char* const kSecondPatch = R"({"Collections": {
  "Hero": {"hero_a": {"Id": "hero_a", "HealthMod": 1.5, "Portrait": {"Id": "portrait_b"}},
           "hero_c": {"Id": "hero_c", "Name": "Cee"}},
  "RangeWeapon": {"pistol": {"Id": "pistol", "Damage": 12, "AnimationSet": {"Id": 10}}},
  "LevelUpBonusColorEntity": {"red": null}
}})";

// Turns one JSON text into either format, so both are tested on equal content. The plain
// nlohmann::json type would sort keys by name and turn the steps s3, s1 of the first patch into
// s1, s3, which changes the expected result.
std::string Encode(const std::string& json, GameData::Format format)
{
    if (format == GameData::Format::Json)
        return json;
    // Ordered: the order of a patch's entries is significant.
    const std::vector<std::uint8_t> bytes =
        nlohmann::ordered_json::to_msgpack(nlohmann::ordered_json::parse(json));
    // Copying by range keeps zero bytes, which MessagePack data may contain and which would end a
    // C string early.
    return std::string(bytes.begin(), bytes.end());
}

// Encodes the patches like the data and hands them over in the given order, which matters when a
// later patch changes what an earlier one added.
GameData Load(const std::string& data, const std::vector<std::string>& patches,
              GameData::Format format = GameData::Format::Json)
{
    std::vector<GameData::Stream> streams;
    for (const std::string& patch : patches)
        streams.push_back(StreamOf(Encode(patch, format)));
    return GameData(StreamOf(Encode(data, format)), format, streams);
}

// A document without an id appears as a placeholder instead of being dropped, so the result keeps
// the length and positions of the list.
template <class T>
std::vector<std::string> Ids(const ReadOnlyList<std::shared_ptr<T>>& documents)
{
    std::vector<std::string> ids;
    for (const auto& document : documents)
        ids.push_back(document->id.value_or("<null>"));
    return ids;
}

TEST(GameDataPatches, TwoPatchStreamsGiveTheDocumentsTheyDescribeFromEitherEncoding)
{
    for (const GameData::Format format : {GameData::Format::Json, GameData::Format::MessagePack})
    {
        // Both passes run the same checks, so a failure needs the trace to tell which format it
        // came from.
        SCOPED_TRACE(format == GameData::Format::Json ? "JSON" : "MessagePack");
        const GameData data = Load(kDataSet, {kFirstPatch, kSecondPatch}, format);
        EXPECT_EQ(data.changeNumber, 7);

        // Root collections delete and add but keep the file's order.
        EXPECT_EQ(Ids(data.GetHeros(true)), (std::vector<std::string>{"hero_a", "hero_c"}));
        // The item was embedded in hero_b, so deleting the hero has to take both out of the
        // lookups.
        EXPECT_FALSE(data.HasHero("hero_b"));
        EXPECT_FALSE(data.HasItem("hero_b"));

        const Hero& alpha = data.GetHero("hero_a");
        // The patch sends the text "7" for a numeric member, and it is converted.
        EXPECT_EQ(alpha.startLevel, 7);
        EXPECT_EQ(alpha.healthMod, 1.5f);
        // The patch names the item's Name but not its Type, so the name changes and the type 1
        // from the data set stays.
        EXPECT_EQ(alpha.item->name, "Alpha");
        EXPECT_EQ(alpha.item->type, ItemType::Character);
        // Texts merge by key: en-US is replaced, ru-RU is kept, and notes is added although it is
        // no language.
        EXPECT_EQ(alpha.lockedText->Get("en-US"), "Win a battle");
        EXPECT_EQ(alpha.lockedText->Get("ru-RU"), "Закрыт");
        EXPECT_EQ(alpha.lockedText->Get("notes"), "shown on the card");
        EXPECT_EQ(alpha.Portrait()->address, "b.png");
        // A list of references is replaced as a whole: the data set has p1, the patch names p2,
        // and p1 is gone.
        ASSERT_EQ(alpha.Passives().Count(), 1);
        EXPECT_EQ(alpha.Passives()[0]->id, "p2");

        // Built from the patch alone, then indexed and bound like any other.
        const Hero& added = data.GetHero("hero_c");
        EXPECT_EQ(added.startLevel, 3);
        EXPECT_EQ(added.name, "Cee");
        EXPECT_EQ(added.Portrait()->address, "b.png");
        EXPECT_EQ(data.GetItem("hero_c").type, ItemType::Character);
        EXPECT_EQ(data.GetItem("hero_c").Parent(), &added);
        ASSERT_EQ(added.Passives().Count(), 2);
        EXPECT_EQ(added.Passives()[1]->id, "p2");
        // Neither patch gives hero_c this text, so the member stays null instead of becoming an
        // empty text.
        EXPECT_EQ(added.lockedText, nullptr);

        // An embedded collection takes the patch's order: named documents first.
        const TrophiesRoad& road = data.GetTrophiesRoad("road");
        // The patch names s3 and then s1, and s2, which it leaves out, follows them. Unlike the
        // references in Passives, unnamed embedded documents are kept.
        EXPECT_EQ(Ids(road.steps), (std::vector<std::string>{"s3", "s1", "s2"}));
        EXPECT_EQ(road.steps[0]->points, 35);

        const LocalizedString& hello = *data.GetLocalizationString("hello")._value;
        // This patch came as a list instead of a map keyed by id, so the entry is matched through
        // its own Id.
        EXPECT_EQ(hello.Get("ru-RU"), "Привет");
        EXPECT_EQ(hello.Get("en-US"), "Hello");

        const RangeWeapon& pistol = data.GetRangeWeapon("pistol");
        EXPECT_EQ(pistol.damage, 12);
        // The second patch replaces the text id 5 by the number 10, and the reference then
        // resolves to the entity stored under 10.
        EXPECT_EQ(pistol.AnimationSet()->id, WeaponAnimationSet::NoWeapon);

        EXPECT_FALSE(data.HasLevelUpBonusColorEntity(LevelUpBonusColor::Red));
        EXPECT_TRUE(data.HasLevelUpBonusColorEntity(LevelUpBonusColor::Purple));
    }
}

TEST(GameDataPatches, SubDocumentsBeforeTheIdMissTheirPatchWhileValueMembersTakeIt)
{
    // Member order is the point here: CardItem and StartLevel stand before the hero's Id, Item and
    // Name after it. The patch for h cannot be looked up until the id has been read.
    const char* set = R"({"Collections": {"Hero": [
        {"CardItem": {"Id": "card", "Name": "old"}, "StartLevel": 1, "Id": "h",
         "Item": {"Id": "item", "Name": "old"}, "Name": "Hero"}]}})";
    const char* patch = R"({"Collections": {"Hero": {"h": {"Id": "h", "StartLevel": 5,
        "CardItem": {"Id": "card", "Name": "new"}, "Item": {"Id": "item", "Name": "new"}}}}})";
    const GameData data = Load(set, {patch});
    const Hero& hero = data.GetHero("h");
    EXPECT_EQ(hero.startLevel, 5);
    // CardItem was read before the id was known and keeps its old name, while StartLevel, also
    // before the id, still becomes 5.
    EXPECT_EQ(hero.cardItem->name, "old");
    EXPECT_EQ(hero.item->name, "new");
    EXPECT_EQ(hero.name, "Hero");

    // A null for an embedded document removes it from its container and from the lookups by id.
    const GameData removed = Load(set, {R"({"Collections": {"Hero": {"h": {"Id": "h", "Item": null}}}})"});
    EXPECT_EQ(removed.GetHero("h").item, nullptr);
    EXPECT_FALSE(removed.HasItem("item"));
}

TEST(GameDataPatches, AnEmbeddedDocumentSentPastTheEndOfItsEmptiedListStays)
{
    const char* set =
        R"({"Collections": {"TrophiesRoad": [{"Id": "road", "Steps": [{"Id": "a", "Points": 1}]}]}})";
    // The key x matches no step, so its null deletes nothing. The step a is the patch's second
    // entry but the list's single one, and it must be updated once, neither lost nor doubled.
    const char* patch = R"({"Collections": {"TrophiesRoad": {"road": {"Id": "road",
        "Steps": {"x": null, "a": {"Id": "a", "Points": 2}}}}}})";
    const GameData data = Load(set, {patch});
    const TrophiesRoad& road = data.GetTrophiesRoad("road");
    EXPECT_EQ(Ids(road.steps), (std::vector<std::string>{"a"}));
    EXPECT_EQ(road.steps[0]->points, 2);
}

TEST(GameDataPatches, ValuesThatDoNotFitTheMemberEndTheRead)
{
    // The data set is valid by itself, so the errors below come from the patches. A null cannot go
    // into a plain number, and "high" fails to convert where "7" in the first patch succeeds.
    const char* set = R"({"Collections": {"Hero": [{"Id": "h", "StartLevel": 1}]}})";
    EXPECT_THROW(Load(set, {R"({"Collections": {"Hero": {"h": {"Id": "h", "StartLevel": null}}}})"}),
                 Engine::InvalidOperationException);
    EXPECT_THROW(Load(set, {R"({"Collections": {"Hero": {"h": {"Id": "h", "StartLevel": "high"}}}})"}),
                 Engine::FormatException);
}

}  // namespace
}  // namespace Ostrik::Data
