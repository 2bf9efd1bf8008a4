/*
 * Exercises DocumentReader, which turns a stream of tokens into loose values, references,
 * localized texts and typed documents. Most tests hand JSON to JsonDocuments, call one Read method
 * and check the result, often together with the token the reader stopped on. Successive reads
 * share one position in the stream, and the flag passed to many of them says whether to step past
 * the last token read, so a wrong flag breaks the read that follows. Errors arrive as
 * ReaderException with a position. Two tests build their input from the schema table and so cover
 * each type in it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/data/schema.h"
#include "tests/game/data/registry/game_data_fixtures.h"

namespace Ostrik::Data
{
namespace
{

using Testing::JsonDocuments;

// Returns the keys in the order the map iterates, so comparing with a vector checks order as well
// as presence.
std::vector<std::string> Keys(const DataMap& map)
{
    std::vector<std::string> keys;
    for (const auto& [key, value] : map)
        keys.push_back(key);
    return keys;
}

TEST(DocumentReaderValues, ObjectsKeepStreamOrderAndRepeatedNamesTakeTheLaterValue)
{
    JsonDocuments small(R"({"a": 1, "b": 2, "a": 3})");
    const DataMap map = small.documents.ReadObject(true);
    // The second a replaces the value but keeps the first one's place, hence a before b with a now
    // 3.
    EXPECT_EQ(Keys(map), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(map.Find("a")->ToString(), "3");
    // The flag true steps past the closing brace, and nothing follows it.
    EXPECT_EQ(small.Token(), ReaderToken::EndOfStream);

    // The names run in descending order, so a map that sorted its keys would fail; the late e
    // again changes the value and not the place.
    JsonDocuments large(R"({"f": 1, "e": 2, "d": 3, "c": 4, "b": 5, "a": 6, "e": 7})");
    const DataMap six = large.documents.ReadObject(true);
    EXPECT_EQ(Keys(six), (std::vector<std::string>{"f", "e", "d", "c", "b", "a"}));
    EXPECT_EQ(six.Find("e")->ToString(), "7");
}

// Loose lists keep null as an element, which gives five here; typed collections and reference
// collections drop it.
TEST(DocumentReaderValues, ArraysKeepNullsAndNestedLists)
{
    JsonDocuments reader(R"([1, null, [2], {}, []])");
    const DataList list = reader.documents.ReadArray(true);
    ASSERT_EQ(list.size(), 5u);
    EXPECT_EQ(list[0].ToString(), "1");
    EXPECT_TRUE(list[1].IsNull());
    ASSERT_EQ(list[2].GetKind(), DataValue::Kind::List);
    EXPECT_EQ(list[2].AsList().size(), 1u);
    EXPECT_EQ(list[3].AsMap().Count(), 0);
    EXPECT_TRUE(list[4].AsList().empty());
}

TEST(DocumentReaderValues, NextTokenFalseStaysOnTheLastTokenOfWhatWasRead)
{
    JsonDocuments reader(R"([{"a": [1]}, 2])");
    // Steps into the array, leaving the reader on the inner object that the next call reads.
    reader.documents.ReadArrayBegin(true);
    reader.documents.ReadAny(false);
    // With false the reader stays on the closing brace of the object, so the caller has to step on
    // itself before reading the 2.
    EXPECT_EQ(reader.Token(), ReaderToken::EndOfObject);
    reader.tokens.NextToken();
    EXPECT_EQ(reader.documents.ReadAny(true).ToString(), "2");
    EXPECT_EQ(reader.Token(), ReaderToken::EndOfArray);
}

TEST(DocumentReaderValues, UnexpectedTokensNameWhatWasExpected)
{
    struct Case
    {
        const char* json;
        // A plain function pointer, which the lambdas below convert to because they capture
        // nothing.
        void (*read)(DocumentReader&);
        const char* message;
    };
    // Messages are compared whole, so a change of wording in the reader has to be repeated here.
    const Case cases[] = {
        {"[]", [](DocumentReader& r) { r.ReadObjectBegin(true); },
         "Expected one of there 'BeginObject' but found 'BeginArray'(Void)."},
        {"{}", [](DocumentReader& r) { r.ReadArrayBegin(true); },
         "Expected one of there 'BeginArray' but found 'BeginObject'(Void)."},
        {"{}", [](DocumentReader& r) { r.ReadMember(true); },
         "Expected one of there 'Member, Value' but found 'BeginObject'(Void)."},
        {"[]", [](DocumentReader& r) { r.ThrowIfNotValue(); },
         "Expected one of there 'Value' but found 'BeginArray'(Void)."},
        {"{}",
         [](DocumentReader& r)
         {
             // Steps into the empty object, so that ReadAny meets its end, a token that can't
             // start a value.
             r.ReadObjectBegin(true);
             r.ReadAny(true);
         },
         "Expected one of there 'BeginArray, BeginObject, Null, Value' but found 'EndOfObject'(Void)."},
        {"", [](DocumentReader& r) { r.ReadDocument(); },
         "Expected one of there 'BeginObject' but found 'EndOfStream'(Void)."},
    };
    for (const Case& c : cases)
    {
        JsonDocuments reader(c.json);
        try
        {
            c.read(reader.documents);
            // Records the failure without leaving the function, so the remaining cases still run.
            ADD_FAILURE() << c.json << " read without an error";
        }
        catch (const ReaderException& error)
        {
            EXPECT_EQ(error.Message(), c.message);
            EXPECT_GT(error.LineNumber(), 0);
        }
    }
}

TEST(DocumentReaderValues, ThrowIfNullNamesKindMemberAndSchemaAndOnlyRefusesNull)
{
    JsonDocuments value("5");
    value.documents.ThrowIfNull("value of Integer type", "Damage", "MeleeWeapon");
    // The check only looks: on success the value is still the current token and can be read next.
    EXPECT_EQ(value.Token(), ReaderToken::Value);

    // The line break puts the null on the second line, which shows that the error reports the
    // token's own line, counted from 1.
    JsonDocuments null("\n  null");
    try
    {
        null.documents.ThrowIfNull("value of Integer type", "Damage", "MeleeWeapon");
        FAIL();
    }
    catch (const ReaderException& error)
    {
        EXPECT_EQ(error.Message(),
                  "A null value is deserialized instead of value of Integer type for required property "
                  "'Damage' in schema 'MeleeWeapon'.");
        EXPECT_EQ(error.LineNumber(), 2);
    }
}

TEST(DocumentReaderValues, ReferencesTakeTheirIdAndDropEverythingElse)
{
    // The Id is found wherever it stands, and members before it are walked past however deeply
    // they nest.
    JsonDocuments withId(R"({"Name": {"x": [1]}, "Id": "hero_a", "Extra": 2})");
    EXPECT_EQ(withId.documents.ReadReference<Hero>(true)->Id(), DataValue("hero_a"));

    JsonDocuments twice(R"({"Id": "a", "Id": "b"})");
    // As with loose objects, a repeated name takes the later value.
    EXPECT_EQ(twice.documents.ReadReference<Hero>(true)->Id(), DataValue("b"));

    JsonDocuments withoutId(R"({"Name": "x"})");
    // A reference without an Id is still an object here, with a null id; DocumentReader's Create
    // functions give a null pointer instead.
    EXPECT_TRUE(withoutId.documents.ReadReference<Hero>(true)->Id().IsNull());
}

// Nulls leave no gap: the remaining references move together, and the count covers only them.
TEST(DocumentReaderValues, ReferenceCollectionsSkipNullsAndShareTheEmptyList)
{
    JsonDocuments mixed(R"([null, {"Id": "a"}, null])");
    const auto references = mixed.documents.ReadReferenceCollection<HeroPassive>(true);
    ASSERT_EQ(references.Count(), 1);
    EXPECT_EQ(references[0]->Id(), DataValue("a"));

    for (const char* empty : {"[]", "[null]", "[null, null]"})
    {
        JsonDocuments reader(empty);
        const auto list = reader.documents.ReadReferenceCollection<HeroPassive>(true);
        // Checks for the very same list, not just an equal one: a collection left with nothing
        // after its nulls are dropped must not get a list of its own.
        EXPECT_TRUE(list.IsSameList(ReadOnlyList<std::shared_ptr<DocumentReference<HeroPassive>>>::Empty()))
            << empty;
    }
}

TEST(DocumentReaderValues, LocalizedTextsIgnoreNotesAndTurnNullIntoEmptyText)
{
    JsonDocuments reader(R"({"en-US": "Hello", "notes": "for translators", "ru-RU": null, "de-DE": 12})");
    const auto text = reader.documents.ReadLocalizedString(true);
    EXPECT_EQ(text->Get("en-US"), NullableString("Hello"));
    // A null translation is read as an empty text, so the code is present; when a patch is
    // applied, the same null leaves the code without a text.
    EXPECT_EQ(text->Get("ru-RU"), NullableString(""));
    EXPECT_EQ(text->Get("de-DE"), NullableString("12"));
    EXPECT_FALSE(text->ContainsKey("notes"));
}

// Names come as known texts through the table and as raw characters without it; either way escapes are
// decoded before matching, so an escaped name is its plain self and a near miss stays unknown.
TEST(DocumentReaderDocuments, NamesMatchAlikeWithAndWithoutTheKnownStrings)
{
    // One document text with the name, level and en-US text expected from it; a null lockedText
    // means that no such text may be found.
    struct Case
    {
        const char* json;
        const char* name;
        int startLevel;
        const char* lockedText;
    };
    const Case cases[] = {
        {R"({"Id": "h", "Name": "plain", "StartLevel": 3, "LockedText": {"en-US": "a"}})", "plain", 3, "a"},
        {R"({"I\u0064": "h", "N\u0061me": "escaped", "\u0053tartLevel": 4, "LockedTex\u0074": {"en-U\u0053": "b"}})",
         "escaped", 4, "b"},
        {R"({"Id": "h", "Name\u0073": "unknown", "Name": "known", "StartLeve\u006C": 5, "Start\\Level": 6})",
         "known", 5, nullptr},
        {R"({"Id": "h", "Nam\u0065": "x", "Name": "last wins", "StartLevel\u0000": 7, "LockedText": {"notes": "n", "not\u0065s": "m"}})",
         "last wins", 0, nullptr},
        {R"({"Id": "h", "Name": "a \"quoted\" text", "Item": {"I\u0064": "i", "Nam\u0065": "item"}})",
         "a \"quoted\" text", 0, nullptr},
    };
    for (const Case& c : cases)
    {
        // The same JSON is read twice, first with the table of known strings and then without it;
        // both results must be equal.
        JsonDocuments known(c.json, true);
        JsonDocuments raw(c.json, false);
        const auto fromKnown = known.documents.ReadHero(nullptr);
        const auto fromRaw = raw.documents.ReadHero(nullptr);
        EXPECT_TRUE(fromKnown->Equals(*fromRaw)) << c.json;
        EXPECT_EQ(fromRaw->ToString(), fromKnown->ToString()) << c.json;
        EXPECT_EQ(fromRaw->id, NullableString("h")) << c.json;
        EXPECT_EQ(fromRaw->name, NullableString(c.name)) << c.json;
        EXPECT_EQ(fromRaw->startLevel, c.startLevel) << c.json;
        // Either no text object or one without en-US will do, since the member may be absent or
        // hold only notes.
        if (c.lockedText == nullptr)
            EXPECT_TRUE(fromRaw->lockedText == nullptr || !fromRaw->lockedText->Get("en-US")) << c.json;
        else
        {
            ASSERT_NE(fromRaw->lockedText, nullptr) << c.json;
            EXPECT_EQ(fromRaw->lockedText->Get("en-US"), NullableString(c.lockedText)) << c.json;
        }
        if (fromRaw->item != nullptr)
        {
            EXPECT_EQ(fromRaw->item->name, NullableString("item")) << c.json;
        }
        // Shows that the raw path used up the whole document and did not stop at a name it failed
        // to match.
        EXPECT_EQ(raw.Token(), ReaderToken::EndOfStream) << c.json;
    }
}

TEST(DocumentReaderCollections, NullItemsAreSkippedAndEmptyCollectionsShareOneList)
{
    JsonDocuments mixed(R"([null, {"Id": "p1", "BaseValue": 1.5}, null])");
    // Passing 100 still gives a list of one, so that argument does not decide the count.
    const auto values = mixed.documents.ReadHeroPassiveValueCollection(nullptr, 100, false);
    ASSERT_EQ(values.Count(), 1);
    EXPECT_EQ(values[0]->id, NullableString("p1"));
    EXPECT_FLOAT_EQ(values[0]->baseValue, 1.5f);

    // A collection of nulls alone counts as empty and gives the shared list as well.
    for (const char* empty : {"[]", "[null]"})
    {
        JsonDocuments reader(empty);
        EXPECT_TRUE(reader.documents.ReadHeroPassiveValueCollection(nullptr, 0, true)
                        .IsSameList(ReadOnlyList<std::shared_ptr<HeroPassiveValue>>::Empty()));
    }

    // Only null items are skipped; a wrong outer shape or an item that is neither null nor an
    // object is an error.
    JsonDocuments notAnArray("{}");
    EXPECT_THROW(notAnArray.documents.ReadHeroPassiveValueCollection(nullptr, 0, true), ReaderException);
    JsonDocuments notADocument("[5]");
    EXPECT_THROW(notADocument.documents.ReadHeroPassiveValueCollection(nullptr, 0, true), ReaderException);
}

// Being required concerns null, not absence: a document without its Id is read without an error
// and the id is left unset.
TEST(DocumentReaderDocuments, AnEmptyObjectGivesEveryMemberItsDefault)
{
    JsonDocuments reader("{}");
    const auto hero = reader.documents.ReadHero(nullptr);
    EXPECT_FALSE(hero->id.has_value());
    EXPECT_EQ(hero->item, nullptr);
    EXPECT_EQ(hero->startLevel, 0);
    EXPECT_EQ(hero->healthMod, 0.0f);
    EXPECT_EQ(hero->portrait, nullptr);
    EXPECT_EQ(hero->lockedText, nullptr);
    EXPECT_TRUE(
        hero->passives.IsSameList(ReadOnlyList<std::shared_ptr<DocumentReference<HeroPassive>>>::Empty()));
}

TEST(DocumentReaderDocuments, MembersOfEveryKindAreRead)
{
    // Holds a member of each kind that Hero has, plus an unknown nested one that must be walked
    // past without disturbing what follows.
    JsonDocuments reader(R"({
        "Id": "grim", "Unknown": {"deep": [1, {"x": null}]},
        "Item": {"Id": "item_grim", "Name": "Grim", "Type": 1, "Icon": {"Id": "icon_grim"}},
        "Name": "Grim", "StartLevel": 3, "HealthMod": 1.25, "DamageMod": 2, "SpeedMod": -0.5,
        "Portrait": {"Id": "portrait_grim"}, "LockedText": {"en-US": "Locked"},
        "Passives": [{"Id": "p1"}, null, {"Id": "p2"}]
    })");
    const auto hero = reader.documents.ReadHero(nullptr);
    // The whole document, unknown member included, has been used up and the reader stands behind
    // it.
    EXPECT_EQ(reader.Token(), ReaderToken::EndOfStream);
    EXPECT_EQ(hero->id, NullableString("grim"));
    ASSERT_NE(hero->item, nullptr);
    EXPECT_EQ(hero->item->name, NullableString("Grim"));
    EXPECT_EQ(hero->item->type, ItemType::Character);
    // A sub-document points back to the document that owns it.
    EXPECT_EQ(hero->item->Parent(), hero.get());
    EXPECT_EQ(hero->startLevel, 3);
    EXPECT_FLOAT_EQ(hero->healthMod, 1.25f);
    EXPECT_FLOAT_EQ(hero->speedMod, -0.5f);
    EXPECT_EQ(hero->portrait->Id(), DataValue("portrait_grim"));
    EXPECT_EQ(hero->lockedText->Get("en-US"), NullableString("Locked"));
    EXPECT_EQ(hero->passives.Count(), 2);
}

TEST(DocumentReaderDocuments, NamesMatchExactlyAndLaterValuesWinExceptOptionalNulls)
{
    // The lower-case name is an unknown member, because matching respects case. The null after
    // "first" is skipped since Name is optional, so the earlier text survives, while the second
    // StartLevel replaces the first.
    JsonDocuments reader(
        R"({"Id": "a", "name": "lower", "StartLevel": 1, "StartLevel": 2, "Name": "first", "Name": null,
                             "Item": {"Id": "i", "Name": "x"}, "Item": {"Id": "j", "Name": "y"}})");
    const auto hero = reader.documents.ReadHero(nullptr);
    EXPECT_EQ(hero->name, NullableString("first"));
    EXPECT_EQ(hero->startLevel, 2);
    // A repeated sub-document replaces the earlier one as a whole.
    EXPECT_EQ(hero->item->id, NullableString("j"));
}

// A null for an optional member counts as if the member were absent, whatever its kind.
TEST(DocumentReaderDocuments, OptionalNullsKeepTheDefault)
{
    JsonDocuments reward(R"({"Id": "r", "MoneyCalculationDescription": null})");
    EXPECT_FALSE(reward.documents.ReadBattleRewardSettings(nullptr)->moneyCalculationDescription.has_value());
    JsonDocuments present(R"({"Id": "r", "MoneyCalculationDescription": false})");
    // The nullable logical has three states, so an explicit false must not be confused with an
    // unset value.
    EXPECT_EQ(present.documents.ReadBattleRewardSettings(nullptr)->moneyCalculationDescription,
              std::optional<bool>(false));

    JsonDocuments weapon(R"({"Id": "knife", "AttackSound": null})");
    EXPECT_EQ(weapon.documents.ReadMeleeWeapon(nullptr)->attackSound, nullptr);
}

// Numbers are taken over without checking that the enumeration names them, so 99 survives as a
// value.
TEST(DocumentReaderDocuments, PickListValuesWithoutANameAreKept)
{
    JsonDocuments item(R"({"Id": "i", "Type": 99})");
    EXPECT_EQ(static_cast<int>(item.documents.ReadItem(nullptr)->type), 99);
    JsonDocuments color(R"({"Id": 4})");
    EXPECT_EQ(color.documents.ReadLevelUpBonusColorEntity(nullptr)->id, LevelUpBonusColor::Blue);
}

TEST(DocumentReaderDocuments, WrongShapesAndConversionsFail)
{
    // The typed reader is stricter than ConvertTo: a fraction for an integer fails here, whereas
    // ConvertTo rounds the number 2.5 to 2.
    const char* failing[] = {
        R"({"Id": "h", "StartLevel": {}})",      // a value kind given an object
        R"({"Id": "h", "StartLevel": [1]})",     // ... or an array
        R"({"Id": "h", "StartLevel": "many"})",  // not a number
        R"({"Id": "h", "StartLevel": 1.5})",     // a fraction for an integer
        R"({"Id": "h", "Portrait": "p"})",       // a reference that is no object
        R"({"Id": "h", "Passives": {}})",        // a reference collection that is no array
        R"({"Id": "h", "Item": []})",            // a sub-document that is no object
        R"({"Id": "h", "Item": null})",          // a required sub-document given null
    };
    for (const char* json : failing)
    {
        JsonDocuments reader(json);
        // Each text needs its own reader, and the type of the exception is left open.
        EXPECT_ANY_THROW(reader.documents.ReadHero(nullptr)) << json;
    }
}

// Every member of every type, from the schema table: a required member refuses null with the exact
// message, an optional one keeps its default.
TEST(DocumentReaderDocuments, EveryRequiredMemberRefusesNullAndEveryOptionalOneAcceptsIt)
{
    for (const DocumentSchema& schema : DocumentSchemas())
    {
        for (const MemberSchema& member : schema.members)
        {
            // Builds the smallest data holding the member, for example {"Collections": {"Hero":
            // [{"Id": null}]}}. The collection is keyed by the type's name, not its plural.
            const std::string json = std::string(R"({"Collections": {")") + std::string(schema.name) +
                                     R"(": [{")" + std::string(member.name) + R"(": null}]}})";
            const std::string where = std::string(schema.name) + "." + std::string(member.name);
            if (member.required)
            {
                // Stays empty for a kind the switch does not handle, and then the message
                // comparison fails; a new member kind needs a case here.
                std::string kind;
                switch (member.kind)
                {
                    case MemberKind::Text:
                        kind = "Text";
                        break;
                    case MemberKind::Integer:
                        kind = "Integer";
                        break;
                    case MemberKind::Number:
                        kind = "Number";
                        break;
                    case MemberKind::Logical:
                    // Both logical kinds share one word in the message.
                    case MemberKind::NullableLogical:
                        kind = "Logical";
                        break;
                    case MemberKind::PickList:
                        kind = "PickList";
                        break;
                    case MemberKind::Reference:
                        kind = "Reference";
                        break;
                    case MemberKind::ReferenceCollection:
                        kind = "ReferenceCollection";
                        break;
                    case MemberKind::LocalizedText:
                        kind = "LocalizedText";
                        break;
                    case MemberKind::Document:
                        kind = "Document";
                        break;
                    case MemberKind::DocumentCollection:
                        kind = "DocumentCollection";
                        break;
                }
                try
                {
                    Testing::FromJson(json);
                    // Does not end the test, so one run reports every member that wrongly accepts
                    // null.
                    ADD_FAILURE() << where << " accepted null";
                }
                catch (const ReaderException& error)
                {
                    EXPECT_EQ(error.Message(), "A null value is deserialized instead of value of " + kind +
                                                   " type for required property '" +
                                                   std::string(member.name) + "' in schema '" +
                                                   std::string(schema.name) + "'.")
                        << where;
                }
            }
            else
                EXPECT_NO_THROW(Testing::FromJson(json)) << where;
        }
    }
}

// Names are matched whole: a name one byte off, a prefix, a longer name or another case of a required
// member's name is an unknown member, walked past, so its null is no error.
TEST(DocumentReaderDocuments, NamesNearARequiredMemberAreUnknown)
{
    for (const DocumentSchema& schema : DocumentSchemas())
    {
        // A changed name may happen to be another member of the same type, whose null could
        // rightly be refused; such names are left out.
        const auto isMember = [&](const std::string& name)
        {
            return std::any_of(schema.members.begin(), schema.members.end(),
                               [&](const MemberSchema& member) { return member.name == name; });
        };
        for (const MemberSchema& member : schema.members)
        {
            // Optional members accept null anyway, so a near miss on them would prove nothing.
            if (!member.required)
                continue;
            const std::string name(member.name);
            std::string lastOff = name;
            // Flipping the lowest bit gives a name of the same length that differs only in its
            // last byte: Id becomes Ie.
            lastOff.back() = static_cast<char>(lastOff.back() ^ 1);
            std::string firstCase = name;
            // In ASCII this bit separates upper from lower case, so Id becomes id.
            firstCase.front() = static_cast<char>(firstCase.front() ^ 0x20);
            for (const std::string& near : {lastOff, firstCase, name.substr(0, name.size() - 1), name + "s"})
            {
                // Shortening a name of one letter leaves nothing to test.
                if (near.empty() || isMember(near))
                    continue;
                const std::string json = std::string(R"({"Collections": {")") + std::string(schema.name) +
                                         R"(": [{")" + near + R"(": null}]}})";
                EXPECT_NO_THROW(Testing::FromJson(json)) << schema.name << "." << near;
            }
        }
    }
}

// A reader that yields an endless nesting of arrays, as no well-formed stream would.
class EndlessArrays final : public Reader
{
public:
    // There is no source behind this reader, since it makes up its tokens itself.
    EndlessArrays() : Reader(nullptr) {}
    // The token is the same at each step, so every value read opens another array and none is ever
    // closed.
    ReaderNode Node() override { return ReaderNode(ReaderToken::BeginArray); }
    std::int64_t LineNumber() const override { return 1; }
    std::int64_t ColumnNumber() const override { return _column; }
    // Never reports the end. The column counts the steps taken, which lets the test see how far
    // the reader got.
    bool NextToken() override
    {
        ++_column;
        return true;
    }
    void Dispose() override {}

private:
    std::int64_t _column = 1;
};

TEST(DocumentReaderDepth, NestingBeyondTheLimitIsAReaderErrorWithItsPosition)
{
    EndlessArrays endless;
    DocumentReader documents(endless);
    try
    {
        // Each level holds a further array, so without a depth limit this call would never return
        // normally.
        documents.ReadAny(true);
        FAIL();
    }
    catch (const ReaderException& error)
    {
        EXPECT_EQ(error.LineNumber(), 1);
        // The column starts at 1 and grows by one a step, so a value above the limit means at
        // least that many steps were taken before the error: nesting is not refused too early.
        EXPECT_GT(error.ColumnNumber(), Reader::MaxNestingDepth);
    }
    EndlessArrays skipped;
    DocumentReader walker(skipped);
    EXPECT_THROW(walker.ReadHeroPassiveValueCollection(nullptr, 0, false), ReaderException);

    // Deeply nested JSON in an unknown member and in a patch fails the same way, never the stack.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // The brackets are balanced, so the JSON is well formed and only its depth can be the reason
    // for refusal.
    EXPECT_THROW(Testing::FromJson(R"({"Unknown": )" + deep + "}"), ReaderException);
    EXPECT_THROW(Testing::WithCollections(R"("Hero": [{"Id": "h", "Name": )" + deep + "}]"), ReaderException);
}

}  // namespace
}  // namespace Ostrik::Data
