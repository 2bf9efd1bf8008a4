/*
 * Tests how a patch, a map parsed from JSON, changes data that is already loaded. PatchCollection
 * adds, deletes and reorders the documents of a list, the other Patch functions change one member,
 * and both rest on ConvertTo and the Create functions to turn loose values into typed ones. A key
 * that the patch does not name leaves its target alone. An explicit null depends on the target: it
 * deletes a document, clears a text or reference, keeps a reference list and is an error for a
 * plain number.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/data/readers/document_patches.h"
#include "tests/game/data/registry/game_data_fixtures.h"

namespace Ostrik::Data
{
namespace
{

using namespace DocumentPatches;

// The text must be a JSON object, because ReadDocument accepts nothing else at the start.
DataMap Parse(const std::string& json)
{
    Testing::JsonDocuments reader(json);
    return reader.documents.ReadDocument();
}

// Wraps the JSON in an object to get past ReadDocument, so Value("[1]") parses {"v": [1]}. The
// return copies the value out before the temporary map is destroyed at the end of the statement.
DataValue Value(const std::string& json)
{
    return *Parse(R"({"v": )" + json + "}").Find("v");
}

// Each address is "file:" plus the id, which lets a test tell an untouched portrait from one built
// from a patch.
std::vector<std::shared_ptr<Portrait>> Portraits(const std::vector<std::string>& ids)
{
    std::vector<std::shared_ptr<Portrait>> portraits;
    for (const std::string& id : ids)
        portraits.push_back(std::make_shared<Portrait>(id, "file:" + id, std::nullopt));
    return portraits;
}

// Reduces a list to its ids in order, so a single comparison covers both presence and position; a
// missing id shows as "<null>".
std::vector<std::string> Ids(const std::vector<std::shared_ptr<Portrait>>& portraits)
{
    std::vector<std::string> ids;
    for (const auto& portrait : portraits)
        ids.push_back(portrait->id.value_or("<null>"));
    return ids;
}

// A null entry deletes the document with that id, a map under an unknown id adds a document at the
// end, and any other value under an unknown id does nothing. A known id needs no map to be moved:
// {"b": 5} brings b to the front.
TEST(PatchCollection, DeletesAddsAndReordersByThePatchsEntries)
{
    struct Case
    {
        std::vector<std::string> before;
        const char* patch;
        // In a root collection the documents keep their order; in an embedded one each known id
        // moves to the position of its entry in the patch.
        bool isRootCollection;
        std::vector<std::string> after;
    };
    // Traced for a, b, c with {"a": null, "b": {}}: entry 0 deletes a and leaves b, c; entry 1
    // then moves b to index 1, giving c, b. Deletions use up a position, so the entries after them
    // aim at the index they have in the patch, not in the shortened list.
    const Case cases[] = {
        {{"a", "b"}, R"({"b": {}, "a": {}})", false, {"b", "a"}},
        {{"a", "b"}, R"({"b": {}, "a": {}})", true, {"a", "b"}},
        {{"a", "b", "c"}, R"({"a": null, "b": {}})", false, {"c", "b"}},
        {{"a", "b", "c"}, R"({"c": {}})", false, {"c", "a", "b"}},
        {{"a"}, R"({"x": {"Id": "x"}})", false, {"a", "x"}},
        {{"a"}, R"({"x": null, "y": 5})", false, {"a"}},
        {{"a", "b"}, R"({"b": 5})", false, {"b", "a"}},
        {{"a", "b"}, R"({"a": null, "z": {"Id": "z"}})", true, {"b", "z"}},
        {{}, R"({"p": {"Id": "p"}, "q": {"Id": "q"}})", true, {"p", "q"}},
        // Deleting x counts as a position, so a is sent past the end of the emptied list: it stays.
        {{"a"}, R"({"x": null, "a": {}})", false, {"a"}},
        {{"a", "b"}, R"({"x": null, "y": null, "a": {}})", false, {"b", "a"}},
    };
    for (const Case& c : cases)
    {
        // PatchCollection edits the list in place, so each case starts from a new one.
        auto portraits = Portraits(c.before);
        PatchCollection(portraits, Parse(c.patch), DocumentReader::CreatePortrait, c.isRootCollection);
        EXPECT_EQ(Ids(portraits), c.after) << c.patch << (c.isRootCollection ? " root" : " embedded");
    }
}

// PatchCollection settles which documents are present and in what order. It does not apply the
// members of a known entry, so the address "new" in the patch has no effect here.
TEST(PatchCollection, AddedDocumentsAreBuiltFromTheirPatchAndKnownOnesAreLeftAsTheyAre)
{
    auto portraits = Portraits({"a"});
    // Holding the pointer lets the test tell the same object from an equal one built anew.
    const auto original = portraits[0];
    PatchCollection(portraits, Parse(R"({"a": {"Id": "a", "Address": "new"}, "n": {"Address": "made"}})"),
                    DocumentReader::CreatePortrait, false);
    ASSERT_EQ(portraits.size(), 2u);
    EXPECT_EQ(portraits[0], original);
    EXPECT_EQ(portraits[0]->address, "file:a");
    // The id comes from the map, not from the key.
    EXPECT_EQ(portraits[1]->id, std::nullopt);
    EXPECT_EQ(portraits[1]->address, "made");
}

// Patch keys are texts while these ids are enumeration values, so each key is converted before the
// ids are compared. Red has the number 2, and blanks around the number are allowed.
TEST(PatchCollection, EnumerationIdsMatchByNameInAnyCaseOrByNumber)
{
    for (const char* key : {"Red", "red", "RED", "2", " 2 "})
    {
        std::vector<std::shared_ptr<LevelUpBonusColorEntity>> colors{
            std::make_shared<LevelUpBonusColorEntity>(LevelUpBonusColor::Purple),
            std::make_shared<LevelUpBonusColorEntity>(LevelUpBonusColor::Red)};
        DataMap patch;
        // A null value means deletion, so a key that matched shows as Red gone and Purple left
        // alone.
        patch.Set(key, DataValue());
        PatchCollection(colors, patch, DocumentReader::CreateLevelUpBonusColorEntity, true);
        ASSERT_EQ(colors.size(), 1u) << key;
        EXPECT_EQ(colors[0]->id, LevelUpBonusColor::Purple);
    }
    std::vector<std::shared_ptr<LevelUpBonusColorEntity>> colors;
    // The key is converted even though the list is empty and there is nothing to delete, so an
    // unknown name is an error and not a silent miss.
    EXPECT_THROW(PatchCollection(colors, Parse(R"({"Pink": null})"),
                                 DocumentReader::CreateLevelUpBonusColorEntity, true),
                 Engine::ArgumentException);
}

TEST(ConvertTo, NullIsRefusedByNonNullableTypesWithTheTypesName)
{
    // Runs a conversion and gives back its error text. Another type of exception is not caught and
    // fails the test, and the fallback text can't equal an expected message.
    const auto message = [](auto convert)
    {
        try
        {
            convert();
        }
        catch (const Engine::InvalidOperationException& error)
        {
            return error.Message();
        }
        return std::string("<no error>");
    };
    const DataValue null;
    // Messages name the built-in types Int32, Single and Boolean, not by their C++ names;
    // enumerations appear under their own name.
    EXPECT_EQ(message([&] { ConvertTo<std::int32_t>(null); }),
              "Unable to convert null value to type 'Int32'.");
    EXPECT_EQ(message([&] { ConvertTo<float>(null); }), "Unable to convert null value to type 'Single'.");
    EXPECT_EQ(message([&] { ConvertTo<bool>(null); }), "Unable to convert null value to type 'Boolean'.");
    EXPECT_EQ(message([&] { ConvertTo<ItemType>(null); }),
              "Unable to convert null value to type 'ItemType'.");
    // Types that have an empty state of their own take null as that state and do not throw.
    EXPECT_EQ(ConvertTo<std::optional<bool>>(null), std::nullopt);
    EXPECT_EQ(ConvertTo<NullableString>(null), std::nullopt);
}

TEST(ConvertTo, TextsAndNumbersChangeTypeWithTheInvariantRules)
{
    // Texts are parsed, and blanks around a number are ignored.
    EXPECT_EQ(ConvertTo<std::int32_t>(DataValue("12")), 12);
    EXPECT_EQ(ConvertTo<std::int32_t>(DataValue(" -7 ")), -7);
    EXPECT_EQ(ConvertTo<float>(DataValue("1.5")), 1.5f);
    EXPECT_EQ(ConvertTo<float>(DataValue(std::int64_t{3})), 3.0f);
    EXPECT_EQ(ConvertTo<bool>(DataValue("true")), true);
    EXPECT_EQ(ConvertTo<bool>(DataValue(std::int64_t{0})), false);
    EXPECT_EQ(ConvertTo<std::optional<bool>>(DataValue("False")), std::optional<bool>(false));
    // In the other direction numbers become plain digits, and a logical value becomes "True" with
    // a capital letter.
    EXPECT_EQ(ConvertTo<NullableString>(DataValue(std::int64_t{12})), "12");
    EXPECT_EQ(ConvertTo<NullableString>(DataValue(1.5)), "1.5");
    EXPECT_EQ(ConvertTo<NullableString>(DataValue(true)), "True");
    // Fractions go to integers halves to even.
    EXPECT_EQ(ConvertTo<std::int32_t>(DataValue(2.5)), 2);
    EXPECT_EQ(ConvertTo<std::int32_t>(DataValue(3.5)), 4);
    EXPECT_EQ(ConvertTo<std::int32_t>(DataValue(-2.5)), -2);

    // Rounding applies to numeric values only: the number 2.5 becomes 2, but the text "1.5" is not
    // an integer text and is refused.
    EXPECT_THROW(ConvertTo<std::int32_t>(DataValue("1.5")), Engine::FormatException);
    EXPECT_THROW(ConvertTo<std::int32_t>(DataValue("many")), Engine::FormatException);
    // The largest 32-bit value is 2147483647, so this one overflows; it is neither cut off nor
    // wrapped.
    EXPECT_THROW(ConvertTo<std::int32_t>(DataValue(std::int64_t{3000000000})), Engine::OverflowException);
    EXPECT_THROW(ConvertTo<bool>(DataValue("yes")), Engine::FormatException);
    // Lists and maps have no scalar form and give InvalidCastException, whereas a text that can't
    // be parsed gives FormatException.
    EXPECT_THROW(ConvertTo<std::int32_t>(Value("[1]")), Engine::InvalidCastException);
    EXPECT_THROW(ConvertTo<NullableString>(Value("{}")), Engine::InvalidCastException);
}

TEST(ConvertTo, EnumerationsTakeANameInAnyCaseOrANumber)
{
    EXPECT_EQ(ConvertTo<LevelUpBonusColor>(DataValue("Purple")), LevelUpBonusColor::Purple);
    EXPECT_EQ(ConvertTo<LevelUpBonusColor>(DataValue("pURPLE")), LevelUpBonusColor::Purple);
    EXPECT_EQ(ConvertTo<LevelUpBonusColor>(DataValue("1")), LevelUpBonusColor::Purple);
    EXPECT_EQ(ConvertTo<LevelUpBonusColor>(DataValue(std::int64_t{1})), LevelUpBonusColor::Purple);
    // A number without a name is kept as it is; only unknown names are refused.
    EXPECT_EQ(static_cast<int>(ConvertTo<LevelUpBonusColor>(DataValue("99"))), 99);
    EXPECT_THROW(ConvertTo<LevelUpBonusColor>(DataValue("Pink")), Engine::ArgumentException);
    // An empty text is an error too and does not fall back to the default value.
    EXPECT_THROW(ConvertTo<LevelUpBonusColor>(DataValue("")), Engine::ArgumentException);
    // Digits are read as a number first, so a value too large for the enumeration reports overflow
    // and not an unknown name.
    EXPECT_THROW(ConvertTo<LevelUpBonusColor>(DataValue("99999999999")), Engine::OverflowException);
    EXPECT_THROW(ConvertTo<LevelUpBonusColor>(Value("[]")), Engine::InvalidCastException);
}

// Brings both shapes of a collection to one form, a map from id to item. List items that are no
// map, lack an Id or have an empty one are dropped.
TEST(GetDocumentCollection, ListsAreKeyedByIdTextAndMapsPassUnchanged)
{
    const DataMap values = Parse(R"({
        "List": [{"Id": 1, "v": "first"}, {"Id": ""}, {"v": "no id"}, 5, null, {"Id": 2}, {"Id": "1", "v": "last"}],
        "Map": {"x": null},
        "Plain": 5,
        "Null": null})");
    const auto byId = GetDocumentCollection(&values, "List");
    ASSERT_NE(byId, nullptr);
    std::vector<std::string> keys;
    for (const auto& entry : *byId)
        keys.push_back(entry.first);
    // The ids 1 and "1" give the same key text, so the last item replaces the value of the first
    // while the key keeps its place ahead of "2".
    EXPECT_EQ(keys, (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(byId->Find("1")->AsMap().Find("v")->AsText(), "last");

    const auto map = GetDocumentCollection(&values, "Map");
    // Equal addresses show that a map is handed on as it is, without a copy and without dropping
    // its null entry.
    EXPECT_EQ(map.get(), &values.Find("Map")->AsMap());
    EXPECT_EQ(GetDocumentCollection(&values, "Plain"), nullptr);
    EXPECT_EQ(GetDocumentCollection(&values, "Null"), nullptr);
    EXPECT_EQ(GetDocumentCollection(&values, "Absent"), nullptr);
    EXPECT_EQ(GetDocumentCollection(nullptr, "List"), nullptr);
    // A null map counts as having no members, but a null name is a caller's mistake and throws.
    EXPECT_THROW(GetDocumentCollection(&values, nullptr), Engine::ArgumentNullException);
}

TEST(PatchMember, ValuesChangeOnlyWhereThePatchNamesThem)
{
    const DataMap patch = Parse(R"({"Number": "12", "Null": null})");
    std::int32_t value = 3;
    PatchValue(&patch, "Absent", value);
    PatchValue(static_cast<const DataMap*>(nullptr), "Number", value);
    // Neither an absent name nor a null patch touches the value.
    EXPECT_EQ(value, 3);
    PatchValue(&patch, "Number", value);
    EXPECT_EQ(value, 12);
    // A name that is present goes through ConvertTo, so null for an integer is an error, unlike an
    // absent name.
    EXPECT_THROW(PatchValue(&patch, "Null", value), Engine::InvalidOperationException);
    EXPECT_THROW(PatchValue(&patch, nullptr, value), Engine::ArgumentNullException);
}

// The codes are merged into the existing text: en-US is replaced, ru-RU stays because the patch
// does not name it, and 5 becomes "5". A null leaves the code present without a text. Building a
// text from scratch treats notes differently and skips them.
TEST(PatchMember, LocalizedTextsTakeEveryCodeOfTheMapNotesIncluded)
{
    const DataMap patch =
        Parse(R"({"Text": {"en-US": "New", "notes": "for translators", "de-DE": null, "fr-FR": 5},
                                    "Clear": null, "Plain": "text"})");
    auto text = std::make_shared<LocalizedString>();
    text->Set("en-US", "Old");
    text->Set("ru-RU", "Старый");
    PatchLocalizedString(&patch, "Text", text);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Get("en-US"), "New");
    EXPECT_EQ(text->Get("ru-RU"), "Старый");
    EXPECT_EQ(text->Get("notes"), "for translators");
    EXPECT_TRUE(text->ContainsKey("de-DE"));
    EXPECT_EQ(text->Get("de-DE"), std::nullopt);
    EXPECT_EQ(text->Get("fr-FR"), "5");

    // With no text to merge into, one is created and filled from the patch.
    std::shared_ptr<LocalizedString> none;
    PatchLocalizedString(&patch, "Text", none);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->Get("en-US"), "New");

    // Null and values that are no map both remove the whole text.
    for (const char* key : {"Clear", "Plain"})
    {
        auto cleared = std::make_shared<LocalizedString>();
        PatchLocalizedString(&patch, key, cleared);
        EXPECT_EQ(cleared, nullptr) << key;
    }
}

// A single reference takes only the Id from its map and is cleared when there is none. A reference
// list is replaced as a whole, never merged with the old one.
TEST(PatchMember, ReferencesAndReferenceListsAreReplaced)
{
    const DataMap patch = Parse(R"({"Ref": {"Id": "x", "Name": "ignored"}, "NullId": {"Id": null}, "Plain": 5,
        "ByMap": {"a": true, "b": null, "c": {"Id": "other"}},
        "ByList": [{"Id": "a"}, {"Name": "no id"}, 3, null, {"Id": 7}],
        "EmptyList": [], "NullList": null, "PlainList": "a"})");
    using Reference = DocumentReference<Portrait>;
    auto reference = std::make_shared<Reference>(DataValue("old"));
    PatchReference(&patch, "Ref", reference);
    ASSERT_NE(reference, nullptr);
    EXPECT_EQ(reference->Id(), DataValue("x"));
    for (const char* key : {"NullId", "Plain"})
    {
        auto cleared = std::make_shared<Reference>(DataValue("old"));
        PatchReference(&patch, key, cleared);
        EXPECT_EQ(cleared, nullptr) << key;
    }

    // ToString makes the number 7 and the text "7" look alike, so the kind of that id is checked
    // separately below.
    const auto ids = [](const ReadOnlyList<std::shared_ptr<Reference>>& list)
    {
        std::vector<std::string> out;
        for (const auto& item : list)
            out.push_back(item->Id().ToString());
        return out;
    };
    const auto old =
        ReadOnlyList<std::shared_ptr<Reference>>::Create({std::make_shared<Reference>(DataValue("old"))});
    auto list = old;
    PatchReferenceCollection(&patch, "ByMap", list);
    // In the map form the key is the id: c is taken although its value holds another Id, and b is
    // left out because its value is null.
    EXPECT_EQ(ids(list), (std::vector<std::string>{"a", "c"}));
    list = old;
    PatchReferenceCollection(&patch, "ByList", list);
    // In the list form the id comes from each item, and items without one, plain values and nulls
    // are skipped.
    EXPECT_EQ(ids(list), (std::vector<std::string>{"a", "7"}));
    EXPECT_EQ(list[1]->Id(), DataValue(std::int64_t{7}));
    list = old;
    PatchReferenceCollection(&patch, "EmptyList", list);
    EXPECT_EQ(list.Count(), 0);
    // Unlike a single reference, a list is kept when the patch gives null or something that is no
    // collection; emptying it takes an explicit empty list.
    for (const char* key : {"NullList", "PlainList", "Absent"})
    {
        list = old;
        PatchReferenceCollection(&patch, key, list);
        EXPECT_EQ(ids(list), (std::vector<std::string>{"old"})) << key;
    }
}

// Tells "no document" from "a document without members": only a null map gives a null pointer, and
// absent members are not an error.
TEST(CreateDocument, AnEmptyMapGivesDefaultsAndANullMapNothing)
{
    EXPECT_EQ(DocumentReader::CreateHero(nullptr), nullptr);
    const DataMap empty;
    const auto hero = DocumentReader::CreateHero(&empty);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->id, std::nullopt);
    EXPECT_EQ(hero->item, nullptr);
    EXPECT_EQ(hero->startLevel, 0);
    EXPECT_EQ(hero->healthMod, 0.0f);
    EXPECT_EQ(hero->lockedText, nullptr);
    EXPECT_EQ(hero->portrait, nullptr);
    EXPECT_EQ(hero->passives.Count(), 0);
    EXPECT_EQ(DocumentReader::CreateLevelUpBonusColorEntity(&empty)->id, LevelUpBonusColor::None);
    const auto road = DocumentReader::CreateTrophiesRoad(&empty);
    EXPECT_EQ(road->steps.Count(), 0);
    EXPECT_EQ(DocumentReader::CreateBattleRewardSettings(&empty)->moneyCalculationDescription, std::nullopt);
}

// Scalars follow the ConvertTo rules, so 42 becomes the name "42", "3" the level 3 and "character"
// matches in any case. Unknown members are ignored.
TEST(CreateDocument, EveryMemberIsTakenByItsKind)
{
    const DataMap values = Parse(R"({
        "Id": "hero_x", "Name": 42, "StartLevel": "3", "HealthMod": 1.25, "Unknown": {"deep": [1]},
        "Item": {"Id": "hero_x", "Name": "X", "Type": "character"},
        "Portrait": {"Id": "portrait_x"}, "FullHeightImage": {"Name": "no id"},
        "LockedText": {"en-US": "Locked", "notes": "skipped", "ru-RU": null},
        "Passives": [{"Id": "p1"}, {"Name": "no id"}, {"Id": "p2"}]})");
    const auto hero = DocumentReader::CreateHero(&values);
    EXPECT_EQ(hero->id, "hero_x");
    EXPECT_EQ(hero->name, "42");
    EXPECT_EQ(hero->startLevel, 3);
    EXPECT_EQ(hero->healthMod, 1.25f);
    ASSERT_NE(hero->item, nullptr);
    EXPECT_EQ(hero->item->name, "X");
    EXPECT_EQ(hero->item->type, ItemType::Character);
    EXPECT_EQ(hero->cardItem, nullptr);
    ASSERT_NE(hero->portrait, nullptr);
    EXPECT_EQ(hero->portrait->Id(), DataValue("portrait_x"));
    // A reference without an Id becomes a null pointer, not a reference with an empty id.
    EXPECT_EQ(hero->fullHeightImage, nullptr);
    ASSERT_NE(hero->lockedText, nullptr);
    EXPECT_EQ(hero->lockedText->Get("en-US"), "Locked");
    EXPECT_FALSE(hero->lockedText->ContainsKey("notes"));
    ASSERT_EQ(hero->passives.Count(), 2);
    // The item without an Id is dropped, so p2 moves up to index 1.
    EXPECT_EQ(hero->passives[1]->Id(), DataValue("p2"));

    // A map of id to a map holding that id serves as a collection too.
    const DataMap road = Parse(
        R"({"Id": "road", "Steps": {"s1": {"Id": "s1", "Points": 10}, "s2": 7, "s3": {"Points": 30}}})");
    const auto created = DocumentReader::CreateTrophiesRoad(&road);
    // The value 7 is no map and is dropped. The entry s3 is kept without an id, because the id is
    // read from the map and the key does not stand in for it.
    ASSERT_EQ(created->steps.Count(), 2);
    EXPECT_EQ(created->steps[0]->points, 10);
    EXPECT_EQ(created->steps[1]->id, std::nullopt);
    EXPECT_EQ(created->steps[1]->Parent(), created.get());

    // An absent level gives 0, but an explicit null goes through the conversion and throws.
    const DataMap nullLevel = Parse(R"({"StartLevel": null})");
    EXPECT_THROW(DocumentReader::CreateHero(&nullLevel), Engine::InvalidOperationException);
}

}  // namespace
}  // namespace Ostrik::Data
