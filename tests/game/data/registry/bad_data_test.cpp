// Damaged or wrong data files: each fails at load with the reader error that says what and where. The
// position is the reader's, just past the offending token.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/core/debug.h"
#include "game/data/schema.h"
#include "tests/game/data/registry/game_data_fixtures.h"

namespace Ostrik::Data
{
namespace
{

using Testing::FromJson;
using Testing::WithCollections;

// One data set that must not load, and the error it must give. Lines and columns count from 1: in
// {"ChangeNumber": "x"} the text ends in column 20, so 21 is expected. A number is reported one
// further, past the character that ends it: 1.5 also ends in column 20 but gives 22.
struct BadFile
{
    const char* name;
    std::string json;
    ReaderErrorCode code;
    const char* propertyName;
    const char* schemaName;
    std::int64_t line;
    std::int64_t column;
};

std::string Hero(const std::string& members)
{
    return R"({"Collections": {"Hero": [
{"Id": "h1", )" +
           members + "}]}}";
}

TEST(BadDataFiles, EachFailsWithItsErrorNamingMemberTypeAndPosition)
{
    const BadFile files[] = {
        {"localized text holding an object", Hero(R"("LockedText": {"en-US": {"a": [1, 2]}})"),
         ReaderErrorCode::UnexpectedToken, "LockedText", "Hero", 2, 39},
        {"localized text holding an array", Hero(R"("LockedText": {"en-US": [1]})"),
         ReaderErrorCode::UnexpectedToken, "LockedText", "Hero", 2, 39},
        {"integer as text", Hero(R"("StartLevel": "abc")"), ReaderErrorCode::InvalidValue, "StartLevel",
         "Hero", 2, 33},
        {"integer with a fraction", Hero(R"("StartLevel": 1.5)"), ReaderErrorCode::InvalidValue, "StartLevel",
         "Hero", 2, 32},
        {"integer out of range", Hero(R"("StartLevel": 99999999999)"), ReaderErrorCode::InvalidValue,
         "StartLevel", "Hero", 2, 40},
        {"number as NaN text", Hero(R"("HealthMod": "NaN")"), ReaderErrorCode::InvalidValue, "HealthMod",
         "Hero", 2, 32},
        {"number past the range", Hero(R"("HealthMod": 1e999)"), ReaderErrorCode::InvalidValue, "HealthMod",
         "Hero", 2, 33},
        {"number as an object", Hero(R"("HealthMod": {})"), ReaderErrorCode::UnexpectedToken, "HealthMod",
         "Hero", 2, 28},
        {"logical as text", R"({"Collections": {"ShopLot": [{"Id": "s", "IsFree": "yes"}]}})",
         ReaderErrorCode::InvalidValue, "IsFree", "ShopLot", 1, 57},
        {"unknown pick-list name", R"({"Collections": {"Item": [{"Id": "i", "Type": "Sword"}]}})",
         ReaderErrorCode::InvalidValue, "Type", "Item", 1, 54},
        {"change number with a fraction", R"({"ChangeNumber": 1.5})", ReaderErrorCode::InvalidValue,
         "ChangeNumber", "GameData", 1, 22},
        {"change number as text", R"({"ChangeNumber": "x"})", ReaderErrorCode::InvalidValue, "ChangeNumber",
         "GameData", 1, 21},
        // A version is matched as written: a text that would convert is not one.
        {"change number as a numeric text", R"({"ChangeNumber": "5"})", ReaderErrorCode::InvalidValue,
         "ChangeNumber", "GameData", 1, 21},
        {"change number as a whole fraction", R"({"ChangeNumber": 5.0})", ReaderErrorCode::InvalidValue,
         "ChangeNumber", "GameData", 1, 22},
        {"a second data set after the first", R"({} {"ChangeNumber": 5})", ReaderErrorCode::UnexpectedToken,
         "", "", 1, 5},
        {"a cut download after the first set", "{\"ChangeNumber\": 5}\n{\"Coll",
         ReaderErrorCode::UnexpectedToken, "", "", 2, 2},
    };
    for (const BadFile& file : files)
    {
        SCOPED_TRACE(file.name);
        try
        {
            FromJson(file.json);
            // Records the failure without leaving the function, so the remaining files are still
            // tried.
            ADD_FAILURE() << "loaded";
        }
        catch (const ReaderException& error)
        {
            EXPECT_EQ(error.ErrorCode(), file.code) << error.Message();
            EXPECT_EQ(error.PropertyName(), file.propertyName);
            EXPECT_EQ(error.SchemaName(), file.schemaName);
            EXPECT_EQ(error.LineNumber(), file.line);
            EXPECT_EQ(error.ColumnNumber(), file.column);
            if (file.code == ReaderErrorCode::InvalidValue)
            {
                // The check stops at "expects a" because the rest of the message depends on the
                // member's type; as a substring it also matches "expects an".
                EXPECT_THAT(error.Message(),
                            ::testing::HasSubstr(std::string("Property '") + file.propertyName +
                                                 "' in schema '" + file.schemaName + "' expects a"));
            }
        }
    }
}

TEST(BadDataFiles, WhiteSpaceAndCommentsAfterTheDataSetAreFine)
{
    EXPECT_EQ(FromJson("{\"ChangeNumber\": 5}  \n// saved by the editor\n/* end */\n")->changeNumber, 5);
    // A null translation loads, unlike the object and the array in the cases above, and does not
    // disturb the other languages.
    EXPECT_EQ(
        FromJson(R"({"Collections": {"Hero": [{"Id": "h", "LockedText": {"en-US": null, "ru-RU": "x"}}]}})")
            ->GetHero("h")
            .lockedText->Get("ru-RU"),
        "x");
}

// Every single document type once, but `missing` none and `doubled` twice, after `more` collections.
std::string SingleDocuments(std::string_view missing, std::string_view doubled, const std::string& more)
{
    // Holds the members of the Collections object without its braces; `more` comes first, so its
    // collections precede the generated ones.
    std::string collections = more;
    for (const DocumentSchema& type : DocumentSchemas())
    {
        // Types that may have many documents are left out; a test that needs them passes them in
        // `more`.
        if (!type.single || type.name == missing)
            continue;
        // The type name doubles as the Id, so ProjectSettings gets {"Id": "ProjectSettings"}. A
        // doubled type therefore holds two documents with the same Id.
        const std::string one = R"({"Id": ")" + std::string(type.name) + R"("})";
        // The first collection opens with a quote alone, later ones with a comma before it. If
        // `more` has text, the first generated collection needs the comma as well.
        collections += (collections.empty() ? "\"" : ", \"") + std::string(type.name) + "\": [" + one +
                       (type.name == doubled ? ", " + one : "") + "]";
    }
    return collections;
}

// The check after loading, on data sets that read well but are not whole.
TEST(BadDataFiles, TheIntegrityCheckRefusesMissingAndRepeatedSingleDocumentsAndDanglingReferences)
{
    // A data set that loads but must fail the check, and the error expected. A null message means
    // that the text is not compared.
    struct Case
    {
        const char* name;
        std::string collections;
        ReaderErrorCode code;
        const char* propertyName;
        const char* schemaName;
        const char* message;
    };
    // Apart from the fault under test the sets are whole, so no second fault can be reported in
    // its place. In the list of passives "p" resolves and null is passed over, so the error must
    // name "gone". For the embedded document the error names ItemWithQuantity, the type that holds
    // the reference, and not the ShopLot around it.
    const Case cases[] = {
        {"no project settings", SingleDocuments("ProjectSettings", "", ""),
         ReaderErrorCode::MissingSingleDocument, "", "ProjectSettings",
         "The data set has no ProjectSettings document; it needs exactly one."},
        {"two project settings", SingleDocuments("", "ProjectSettings", ""),
         ReaderErrorCode::RepeatedSingleDocument, "", "ProjectSettings",
         "The data set has 2 ProjectSettings documents; it needs exactly one."},
        {"a reference to a missing portrait",
         SingleDocuments("", "", R"("Hero": [{"Id": "h", "Portrait": {"Id": "nowhere"}}])"),
         ReaderErrorCode::UnresolvedReference, "Portrait", "Hero",
         "Property 'Portrait' of Hero document 'h' refers to Portrait 'nowhere', which the data set does not "
         "have."},
        {"a collection with a missing passive",
         SingleDocuments("", "", R"("HeroPassive": [{"Id": "p"}], "Hero": [{"Id": "h",
             "Passives": [{"Id": "p"}, null, {"Id": "gone"}]}])"),
         ReaderErrorCode::UnresolvedReference, "Passives", "Hero",
         "Property 'Passives' of Hero document 'h' refers to HeroPassive 'gone', which the data set does not "
         "have."},
        {"an embedded document's reference", SingleDocuments("", "", R"("ShopLot": [{"Id": "s",
             "Item": {"Id": "q", "Item": {"Id": "missing item"}}}])"),
         ReaderErrorCode::UnresolvedReference, "Item", "ItemWithQuantity", nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Loaded outside the try block: a reader error thrown here fails the test and cannot pass
        // for one from the integrity check.
        const auto data = WithCollections(c.collections);
        try
        {
            data->CheckIntegrity();
            // Goes on to the next case, which a fatal failure would prevent.
            ADD_FAILURE() << "passed";
        }
        catch (const ReaderException& error)
        {
            EXPECT_EQ(error.ErrorCode(), c.code) << error.Message();
            EXPECT_EQ(error.PropertyName(), c.propertyName);
            EXPECT_EQ(error.SchemaName(), c.schemaName);
            if (c.message != nullptr)
            {
                EXPECT_EQ(error.Message(), c.message);
            }
        }
    }
    // Null and absent references are no faults; the whole set passes.
    EXPECT_NO_THROW(WithCollections(SingleDocuments("", "", R"("Portrait": [{"Id": "p"}], "Hero": [{"Id": "h",
        "Portrait": {"Id": "p"}}, {"Id": "g", "Portrait": {"Id": null}}])"))
                        ->CheckIntegrity());
}

TEST(BadDataFiles, DocumentsSharingASecondaryKeyAreWarnedOfOnce)
{
    // Has to exist before the data is loaded, so that a warning is caught whether the load or the
    // lookup gives it.
    Engine::ScopedLogCapture log;
    const auto data = WithCollections(
        R"("Icon": [{"Id": "a", "Address": "Icons/x"}, {"Id": "b", "Address": "Icons/x"}, {"Id": "c", "Address": "Icons/x"},
                    {"Id": "d", "Address": "Icons/y"}])");
    // Of the three icons sharing the address, the last in the file is the one found.
    EXPECT_EQ(*data->GetIconByAddress("Icons/x").id, "c");
    // Three documents on one address give a single warning, not one per repeat. The assertion is
    // fatal because the next line reads the first entry, which must exist and must be this
    // warning; any other message logged earlier would take its place.
    ASSERT_EQ(log.Count(Engine::LogLevel::Warning), 1);
    EXPECT_THAT(log.entries()[0].message,
                ::testing::HasSubstr("3 Icon documents share the Address 'Icons/x'"));
}

}  // namespace
}  // namespace Ostrik::Data
