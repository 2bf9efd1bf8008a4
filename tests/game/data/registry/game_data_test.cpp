/*
 * Checks how a registry is built from a stream and what it holds afterwards. Most tests load a
 * small JSON text through the shared fixtures and then compare values, list order, object identity
 * or the exact error. They follow the path of a load: argument checks and text encoding, patch
 * streams, the walk over the root object, and then the indexing, language selection and warnings
 * that complete it. Streams are read patches first and data last, which the tests on files make
 * visible through the state of each stream. The last test loads the same content from JSON and
 * MessagePack and expects equal documents.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/debug.h"
#include "tests/engine/io/temp_folder.h"
#include "tests/game/data/registry/game_data_fixtures.h"

namespace Ostrik::Data
{
namespace
{

using Testing::FromJson;
using Testing::StreamOf;
using Testing::WithCollections;

// The reader helper already stands on the first token when it is built, which is where reading a
// document has to start. The result is shared and constant, the form in which the merge takes its
// arguments.
std::shared_ptr<const DataMap> Map(const char* json)
{
    Testing::JsonDocuments reader(json);
    return std::make_shared<const DataMap>(reader.documents.ReadDocument());
}

// Compares maps by content, since comparing the shared pointers would compare addresses. The map
// must not be null, as it is dereferenced here.
std::string Text(const std::shared_ptr<const DataMap>& map)
{
    return DataValue(*map).ToString();
}

// Gives the ids in list order, so one comparison checks content and order together; a hero without
// an id is shown as a placeholder.
std::vector<std::string> Ids(const ReadOnlyList<std::shared_ptr<Hero>>& heroes)
{
    std::vector<std::string> ids;
    for (const auto& hero : heroes)
        ids.push_back(hero->id.value_or("<null>"));
    return ids;
}

// The change number differs from the default 0, so finding 3 proves that the text was really read.
const char* const kValidSet = R"({"ChangeNumber": 3, "Collections": {}})";

TEST(GameDataConstruction, ArgumentsAreCheckedDataFirstThenFormat)
{
    try
    {
        // Both arguments are unacceptable here, and the error names the data, which shows which
        // check comes first.
        GameData(nullptr, GameData::Format::Bson);
        FAIL();
    }
    catch (const Engine::ArgumentNullException& error)
    {
        EXPECT_EQ(error.ParamName(), "data");
    }
    struct Case
    {
        GameData::Format format;
        const char* name;
    };
    // The value 7 belongs to no enumerator, so its message carries the number where the others
    // carry a name.
    for (const Case& c : {Case{GameData::Format::Bson, "Bson"}, Case{GameData::Format::Xml, "Xml"},
                          Case{static_cast<GameData::Format>(7), "7"}})
    {
        const auto data = StreamOf(kValidSet);
        try
        {
            GameData(data, c.format);
            // A non-fatal failure lets the remaining formats run, while FAIL would leave the test
            // at once.
            ADD_FAILURE() << c.name;
        }
        catch (const Engine::ArgumentException& error)
        {
            EXPECT_EQ(error.Message(),
                      std::string("Unknown/Unsupported data format specified '") + c.name + "'.");
            EXPECT_EQ(error.ParamName(), "format");
            // The format is refused before any byte is consumed, so the caller could still use the
            // stream.
            EXPECT_EQ(data->tellg(), 0) << "the stream is not read";
        }
    }
    EXPECT_EQ(GameData(StreamOf(kValidSet), GameData::Format::Json).changeNumber, 3);
}

TEST(GameDataConstruction, TheByteOrderMarkDecidesOverTheGivenEncoding)
{
    // Puts the UTF-16 little-endian mark in front and a zero byte after each character, so '{'
    // becomes 7B 00. This is correct because the text is plain ASCII. The length 2 is given for
    // the mark so that it is taken as bytes.
    const std::string utf16 = std::string("\xFF\xFE", 2) + []
    {
        std::string wide;
        for (char c : std::string(kValidSet))
            wide += std::string{c, '\0'};
        return wide;
    }();
    // The mark says UTF-16 and the argument says UTF-8; reading as UTF-8 would stumble over the
    // zero bytes.
    EXPECT_EQ(GameData(StreamOf(utf16), GameData::Format::Json, {}, TextEncoding::Utf8).changeNumber, 3);
    // With the two mark bytes cut off, nothing in the stream announces the encoding and the
    // argument decides.
    EXPECT_EQ(GameData(StreamOf(utf16.substr(2)), GameData::Format::Json, {}, TextEncoding::Utf16LittleEndian)
                  .changeNumber,
              3);
    EXPECT_EQ(GameData(StreamOf("\xEF\xBB\xBF" + std::string(kValidSet)), GameData::Format::Json, {},
                       TextEncoding::Utf16BigEndian)
                  .changeNumber,
              3);
}

// Uses real files because a file stream can tell whether it is open, which a string stream cannot.
class GameDataFiles : public ::testing::Test
{
protected:
    std::shared_ptr<std::ifstream> File(const std::string& name, const std::string& contents)
    {
        const auto path = _folder / name;
        // The temporary output stream is destroyed at the end of this statement, which writes out
        // and closes the file before it is opened for reading. Binary mode keeps the bytes
        // unchanged on platforms that translate line ends.
        std::ofstream(path, std::ios::binary) << contents;
        return std::make_shared<std::ifstream>(path, std::ios::binary);
    }

private:
    // A fresh folder per test, so checkouts running their tests at once never share one.
    EngineTests::TempFolder _folder;
};

// The flag applies to the data stream and the patch streams alike.
TEST_F(GameDataFiles, StreamsAreClosedUnlessLeftOpenAlsoWhenReadingFails)
{
    for (const bool leaveOpen : {false, true})
    {
        auto data = File("data.gdjs", kValidSet);
        auto patch = File("patch.json", R"({"Collections": {}})");
        GameData(data, GameData::Format::Json, {patch}, std::nullopt, leaveOpen);
        EXPECT_EQ(data->is_open(), leaveOpen);
        EXPECT_EQ(patch->is_open(), leaveOpen);

        // The collection list is cut off in the middle, so reading raises an error; the stream
        // must still end up closed or open as the flag asks.
        auto broken = File("broken.gdjs", R"({"Collections": [)");
        EXPECT_THROW(GameData(broken, GameData::Format::Json, {}, std::nullopt, leaveOpen), ReaderException);
        EXPECT_EQ(broken->is_open(), leaveOpen);
    }
}

TEST_F(GameDataFiles, AFailingPatchStreamStopsBeforeTheDataStream)
{
    auto first = File("first.json", "{}");
    auto data = File("data.gdjs", kValidSet);
    try
    {
        // The first patch is read and closed, the null one raises the error, and the data stream
        // has not been touched. The parameter name is stream, not data, because the fault lies in
        // a patch.
        GameData(data, GameData::Format::Json, {first, nullptr});
        FAIL();
    }
    catch (const Engine::ArgumentNullException& error)
    {
        EXPECT_EQ(error.ParamName(), "stream");
    }
    // Closed already although the load failed later, since leaving streams open was not asked for.
    EXPECT_FALSE(first->is_open());
    EXPECT_TRUE(data->is_open());
    EXPECT_EQ(data->tellg(), 0);
}

TEST(GameDataConstruction, PatchStreamsWithoutCollectionsChangeNothingAndMustBeObjects)
{
    const char* set = R"({"Collections": {"Hero": [{"Id": "h"}]}})";
    EXPECT_EQ(GameData(StreamOf(set), GameData::Format::Json, {}).GetHeros(true).Count(), 1);
    EXPECT_EQ(
        GameData(StreamOf(set), GameData::Format::Json, {StreamOf(R"({"Other": 1})")}).GetHeros(true).Count(),
        1);
    // The counterpart to the patches without effect: the same data set loses its one hero when the
    // patch does have a Collections member.
    EXPECT_EQ(GameData(StreamOf(set), GameData::Format::Json,
                       {StreamOf(R"({"Collections": {"Hero": {"h": null}}})")})
                  .GetHeros(true)
                  .Count(),
              0);
    EXPECT_THROW(GameData(StreamOf(set), GameData::Format::Json, {StreamOf("[]")}), ReaderException);
}

// Values on the right are laid over those on the left, and two maps under the same key are merged
// at any depth shown here.
TEST(GameDataMerge, MapsMergeKeyByKeyListsAndScalarsAreReplaced)
{
    struct Case
    {
        const char* left;
        const char* right;
        const char* merged;
    };
    // A null on the left survives a map on the right but gives way to the plain value 5, and a
    // null on the right replaces a map. In the last case a and A are different keys, so both
    // remain.
    const Case cases[] = {
        {R"({"A": 1, "B": {"x": 1}})", R"({"B": {"y": 2}, "C": 3})",
         R"({"A": 1, "B": {"x": 1, "y": 2}, "C": 3})"},
        {R"({"B": null})", R"({"B": {"y": 2}})", R"({"B": null})"},
        {R"({"B": {"x": 1}})", R"({"B": null})", R"({"B": null})"},
        {R"({"B": null})", R"({"B": 5})", R"({"B": 5})"},
        {R"({"B": [1]})", R"({"B": [2]})", R"({"B": [2]})"},
        {R"({"Z": 1, "a": {"d": {"e": 1}}})", R"({"A": 2, "a": {"d": {"f": 2}}})",
         R"({"Z": 1, "a": {"d": {"e": 1, "f": 2}}, "A": 2})"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Text(GameData::MergeDocuments(Map(c.left), Map(c.right))), Text(Map(c.merged)))
            << c.left << " + " << c.right;

    // With one side missing, the other is returned as the same object, which is why pointers are
    // compared here instead of texts.
    const auto only = Map(R"({"A": 1})");
    EXPECT_EQ(GameData::MergeDocuments(nullptr, only), only);
    EXPECT_EQ(GameData::MergeDocuments(only, nullptr), only);
    EXPECT_EQ(GameData::MergeDocuments(nullptr, nullptr), nullptr);
}

TEST(GameDataWalk, AnEmptyDataSetKeepsEveryDefault)
{
    const auto data = FromJson("{}");
    EXPECT_EQ(data->changeNumber, 0);
    // Checks for the shared empty list itself, which is stricter than a count of zero.
    EXPECT_TRUE(data->GetHeros(true).IsSameList(ReadOnlyList<std::shared_ptr<Hero>>::Empty()));
    EXPECT_TRUE(data->GetHeros(false).IsSameList(ReadOnlyList<std::shared_ptr<Hero>>::Empty()));
    EXPECT_EQ(data->SupportedLanguages().ToList(), (std::vector<std::string>{"en-US", "ru-RU"}));
    EXPECT_EQ(data->PrimaryLanguage(), "en-US");
}

TEST(GameDataWalk, ChangeNumberMayStandAnywhereAndTheLastOneWins)
{
    EXPECT_EQ(FromJson(R"({"Collections": {}, "ChangeNumber": 12})")->changeNumber, 12);
    // The unknown member between the two numbers has nested content that must be skipped
    // completely, or the second number would not be found at this level.
    EXPECT_EQ(FromJson(R"({"ChangeNumber": 1, "Other": [1, {"a": 2}], "ChangeNumber": 2})")->changeNumber, 2);
    // A null leaves the default 0, whereas a text that is no number raises an error.
    EXPECT_EQ(FromJson(R"({"ChangeNumber": null})")->changeNumber, 0);
    EXPECT_THROW(FromJson(R"({"ChangeNumber": "twelve"})"), ReaderException);
    for (const char* shaped : {R"({"ChangeNumber": {}})", R"({"ChangeNumber": [1]})"})
    {
        try
        {
            FromJson(shaped);
            ADD_FAILURE() << shaped;
        }
        catch (const ReaderException& error)
        {
            // The text is compared up to Begin because the rest is Object for one input and Array
            // for the other.
            EXPECT_THAT(error.Message(),
                        ::testing::StartsWith("Expected one of there 'Value' but found 'Begin"));
        }
    }
}

TEST(GameDataWalk, CollectionsNullEmptyUnknownAndRepeated)
{
    EXPECT_EQ(WithCollections(R"("Hero": null)")->GetHeros(true).Count(), 0);
    for (const char* empty : {R"("Hero": [])", R"("Hero": [null])"})
        EXPECT_TRUE(
            WithCollections(empty)->GetHeros(true).IsSameList(ReadOnlyList<std::shared_ptr<Hero>>::Empty()));

    // The lower-case hero is an unknown name and is skipped with its content, like Nope. The null
    // inside the list is dropped, and the later null for Hero does not clear what was read. True
    // gives file order b, a, and false gives id order a, b.
    const auto data = WithCollections(
        R"("hero": [{"Id": "lower"}], "Nope": {"deep": [[{}]]}, "Hero": [{"Id": "b"}, null, {"Id": "a"}], "Hero": null)");
    EXPECT_EQ(Ids(data->GetHeros(true)), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(Ids(data->GetHeros(false)), (std::vector<std::string>{"a", "b"}));

    // A repeated collection replaces the earlier one instead of adding to it.
    EXPECT_EQ(Ids(WithCollections(R"("Hero": [{"Id": "x"}], "Hero": [{"Id": "y"}])")->GetHeros(true)),
              (std::vector<std::string>{"y"}));
}

TEST(GameDataWalk, ShapeErrorsNameTheExpectedTokens)
{
    struct Case
    {
        const char* json;
        const char* message;
    };
    // The type in brackets is Void when the token carries no value and Int32 for the 5. The
    // messages must match to the letter.
    const Case cases[] = {
        {"", "Expected one of there 'BeginObject' but found 'EndOfStream'(Void)."},
        {"[]", "Expected one of there 'BeginObject' but found 'BeginArray'(Void)."},
        {R"({"Collections": []})", "Expected one of there 'BeginObject' but found 'BeginArray'(Void)."},
        {R"({"Collections": {"Hero": {}}})",
         "Expected one of there 'BeginArray' but found 'BeginObject'(Void)."},
        {R"({"Collections": {"Hero": [5]}})",
         "Expected one of there 'BeginObject' but found 'Value'(Int32)."},
    };
    for (const Case& c : cases)
    {
        try
        {
            FromJson(c.json);
            ADD_FAILURE() << c.json;
        }
        catch (const ReaderException& error)
        {
            EXPECT_EQ(error.Message(), c.message) << c.json;
        }
    }
}

TEST(GameDataWalk, TheLanguageStepTakesTheFirstProjectSettings)
{
    struct Case
    {
        const char* settings;
        const char* primary;
        std::vector<std::string> languages;
    };
    // An empty primary language falls back to the first one listed, which is ru-RU in the last
    // case although the sorted list starts with en-US. A given primary language missing from the
    // list is added, as de-DE is. Text made of separators alone gives EN-US in capitals, while an
    // empty list ignores the settings and keeps both defaults.
    const Case cases[] = {
        {R"({"Id": "p", "Languages": "en-US;ru-RU", "PrimaryLanguage": ""})", "en-US", {"en-US", "ru-RU"}},
        {R"({"Id": "p", "Languages": "ru-RU,en-US", "PrimaryLanguage": "de-DE"})",
         "de-DE",
         {"de-DE", "en-US", "ru-RU"}},
        {R"({"Id": "p", "Languages": " ;,| "})", "EN-US", {"EN-US"}},
        {R"({"Id": "p", "Languages": "", "PrimaryLanguage": "de-DE"})", "en-US", {"en-US", "ru-RU"}},
        {R"({"Id": "p", "Languages": "ru-RU|fr-FR en-US"})", "ru-RU", {"en-US", "fr-FR", "ru-RU"}},
    };
    for (const Case& c : cases)
    {
        // A second settings document with the language xx is appended to each case; if it were
        // used, the expected languages would not match.
        const auto data = WithCollections(std::string(R"("ProjectSettings": [)") + c.settings +
                                          R"(, {"Id": "q", "Languages": "xx"}])");
        EXPECT_EQ(data->PrimaryLanguage(), c.primary) << c.settings;
        EXPECT_EQ(data->SupportedLanguages().ToList(), c.languages) << c.settings;
    }
}

TEST(GameDataIndexing, EmbeddedDocumentsAreListedAndInitialisedOnceAndVisitedAfterTheirContainer)
{
    const auto data = WithCollections(R"(
        "Hero": [{"Id": "grim", "Item": {"Id": "item_grim", "Name": "Grim"}, "LockedText": {"en-US": "Locked", "ru-RU": "Закрыт"}}],
        "Item": [{"Id": "coins", "Name": "Coins"}])");
    ASSERT_EQ(data->GetItems(true).Count(), 1);
    // True counts the root item coins alone, and false also counts the item embedded in the hero.
    ASSERT_EQ(data->GetItems(false).Count(), 2);
    EXPECT_EQ(data->GetItems(false)[1]->id, NullableString("item_grim"));
    // The listed item is the very object the hero holds, not a copy, so a change through one is
    // seen through the other.
    EXPECT_EQ(data->GetItems(false)[1].get(), data->GetHeros(true)[0]->item.get());
    EXPECT_EQ(data->GetAllDocuments().size(), 3u);

    // Records visited ids. The using declaration brings back the inherited overloads, which the
    // two declared here would otherwise hide. Ids are dereferenced unchecked, as all three
    // documents have one.
    class Order final : public GameData::Visitor
    {
    public:
        using GameDataVisitor::Visit;
        void Visit(Hero& value) override { seen.push_back(*value.id); }
        void Visit(Item& value) override { seen.push_back(*value.id); }
        std::vector<std::string> seen;
    } order;
    data->ApplyVisitor(order);
    EXPECT_EQ(order.seen, (std::vector<std::string>{"coins", "grim", "item_grim"}));
}

TEST(GameDataIndexing, LanguagesAreSelectedAtLoadAndSwitchedForEveryDocument)
{
    auto data = WithCollections(
        R"("LocalizationString": [{"Id": "hi", "Value": {"en-US": "Hello", "ru-RU": "Привет"}}])");
    // The reference is taken once and stays in use across the switch, so the language change has
    // to reach the existing document.
    const LocalizationString& hello = data->GetLocalizationString("hi");
    EXPECT_EQ(hello.Value(), NullableString("Hello"));
    data->SetLanguage("ru-RU");
    EXPECT_EQ(hello.Value(), NullableString("Привет"));
    try
    {
        // Null is refused for either argument, and the error names the one concerned.
        data->SetLanguage(std::nullopt);
        FAIL();
    }
    catch (const Engine::ArgumentNullException& error)
    {
        EXPECT_EQ(error.ParamName(), "languageId");
    }
    try
    {
        data->SetLanguage("ru-RU", std::nullopt);
        FAIL();
    }
    catch (const Engine::ArgumentNullException& error)
    {
        EXPECT_EQ(error.ParamName(), "fallbackLanguageId");
    }
}

TEST(GameDataIndexing, DocumentsSharingAnIdKeepFileOrderTheLastIsIndexedAndOneWarningIsLogged)
{
    // Must exist before the load, because the warning is logged while the data set is being built.
    Engine::ScopedLogCapture log;
    const auto data =
        WithCollections(R"("Hero": [{"Id": "b", "StartLevel": 1}, {"Id": "a"}, {"Id": "b", "StartLevel": 2},
                                                  {"Id": "b", "StartLevel": 3}, {"StartLevel": 4}, {"StartLevel": 5}])");
    std::vector<int> levels;
    for (const auto& hero : data->GetHeros(false))
        levels.push_back(hero->startLevel);
    // The two heroes without an id come first with 4 and 5, then a with the default 0, then the
    // three named b in file order.
    EXPECT_EQ(levels, (std::vector<int>{4, 5, 0, 1, 2, 3}));
    EXPECT_EQ(data->GetHero("b").startLevel, 3);
    // The two documents without an id do not count as sharing one, so b gives the single warning.
    ASSERT_EQ(log.Count(Engine::LogLevel::Warning), 1);
    EXPECT_THAT(log.entries()[0].message, ::testing::HasSubstr("3 Hero documents share the id 'b'"));
}

// The same data set through both token readers; MessagePack bytes made by nlohmann-json.
TEST(GameDataFormats, JsonAndMessagePackGiveEqualRegistries)
{
    const std::string json = R"({
        "ChangeNumber": 42,
        "Collections": {
            "ProjectSettings": [{"Id": "project", "Name": "Ostrik", "Version": "1.0", "Languages": "en-US;ru-RU"}],
            "HeroPassive": [{"Id": "p1", "Type": 27, "MaxLevel": 10, "Title": {"en-US": "Vampirism", "notes": "x"},
                             "PassiveValues": [{"Id": "v1", "BaseValue": 1.5, "MaxValue": 20}]}],
            "Hero": [{"Id": "grim", "Name": "Grim", "StartLevel": 2, "HealthMod": 1.25, "Unknown": [1, {"a": null}],
                      "Item": {"Id": "item_grim", "Name": "Grim", "Type": 1},
                      "Passives": [{"Id": "p1"}, null], "Portrait": {"Id": "portrait"}}],
            "BattleRewardSettings": [{"Id": "reward", "MoneyCalculationDescription": true, "WaveRewardMultiplier": 0.25}],
            "LevelUpBonusColorEntity": [{"Id": 2}],
            "Item": [{"Id": "coins", "Name": "Coins", "Type": 2}, null]
        }
    })";
    // The plain json type sorts object keys, so members reach the second registry in another order
    // than they have in the text, and the documents must still come out equal.
    const std::vector<std::uint8_t> bytes = nlohmann::json::to_msgpack(nlohmann::json::parse(json));
    const GameData fromJson(StreamOf(json), GameData::Format::Json);
    const GameData fromMessagePack(StreamOf(std::string(bytes.begin(), bytes.end())),
                                   GameData::Format::MessagePack);

    EXPECT_EQ(fromMessagePack.changeNumber, 42);
    const auto left = fromJson.GetAllDocuments();
    const auto right = fromMessagePack.GetAllDocuments();
    // Fatal, because the loop below uses one index for both lists.
    ASSERT_EQ(left.size(), right.size());
    // The eight are the project, p1 and its embedded value v1, grim and item_grim, the reward, the
    // colour entity and coins. Null entries and references to other documents add nothing.
    ASSERT_EQ(left.size(), 8u);
    for (std::size_t i = 0; i < left.size(); ++i)
    {
        EXPECT_TRUE(left[i]->Equals(*right[i])) << left[i]->ToString() << "\n" << right[i]->ToString();
        EXPECT_EQ(left[i]->ToString(), right[i]->ToString());
    }
    // The reference resolves to an object of its own registry, which the address proves where an
    // equal copy would not.
    EXPECT_EQ(fromMessagePack.GetHero("grim").Passives()[0], &fromMessagePack.GetHeroPassive("p1"));
}

}  // namespace
}  // namespace Ostrik::Data
