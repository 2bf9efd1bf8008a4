// The shipped file against the schema table: what the reader would skip, refuse or silently default.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/game/data/shipped/shipped_data.h"

namespace Ostrik::Tests
{
namespace
{

using Data::MemberKind;
using nlohmann::json;

// Maps each pick list, by its name as text, to the set of numbers it allows, so that a schema
// member's target can look up its values directly. An enumeration without enumerators gets no
// entry, and at() on its name would throw.
const std::map<std::string, std::set<int>>& PickListValues()
{
    static const std::map<std::string, std::set<int>> values = []
    {
        std::map<std::string, std::set<int>> table;
// The enumeration's name becomes the key through the # operator: an entry with Enum Color and
// Value 3 turns into table["Color"].insert(3). The enumerator's own name is dropped, and two names
// sharing a number leave one entry.
#define OSTRIK_ENUMERATOR(Enum, Name, Value) table[#Enum].insert(Value);
#include "game/data/model/schema/documents.def"
        return table;
    }();
    return values;
}

// Plain decimal digits only: "12" passes, while "", "-1" and "1.0" do not.
bool IsNumber(const std::string& text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// A type counts as enumeration-keyed when the first member in its schema is a pick list, so the
// order of members in the schema matters here. An unknown type gives false before its members are
// touched.
bool IsEnumKeyed(std::string_view type)
{
    const auto* schema = ShippedData::Schema(type);
    return schema != nullptr && schema->members.front().kind == MemberKind::PickList;
}

// Compares raw JSON with the schema and gathers each mismatch instead of stopping at the first, so
// one run lists them together. Document picks the members, Value checks the shape by kind, and
// Reference follows ids into the index.
class Checker
{
public:
    // Keeps a reference, so the data must outlive the checker; the instance from
    // ShippedData::Get() lives until the program ends.
    explicit Checker(const ShippedData& data) : _data(data) {}

    std::vector<std::string> problems;

    // Works in both directions: names in the file that the schema lacks, then schema members that
    // the file lacks or has in the wrong shape. The type needs a schema, which holds for entries
    // of Documents() because the walk has already used that schema to reach their members.
    void Document(const ShippedDocument& document)
    {
        const auto* schema = ShippedData::Schema(document.type);
        for (const auto& [name, value] : document.json->items())
        {
            bool known = false;
            for (const auto& member : schema->members)
                known = known || member.name == name;
            if (!known)
                Problem(document.where, "unknown member " + name + " would be skipped");
        }
        for (const auto& member : schema->members)
        {
            const auto value = document.json->find(std::string(member.name));
            const std::string at = document.where + "." + std::string(member.name);
            // An explicit null counts the same as a missing member. NullableLogical is exempt even
            // when marked required, since having no value is one of its states.
            if (value == document.json->end() || value->is_null())
            {
                // Optional members may be left out; required ones are always authored.
                if (member.required && member.kind != MemberKind::NullableLogical)
                    Problem(at, "required member is missing");
                // Without a value there is no shape to check.
                continue;
            }
            Value(member, *value, at);
        }
    }

private:
    void Problem(const std::string& where, const std::string& what)
    {
        problems.push_back(where + ": " + what);
    }

    void Value(const Data::MemberSchema& member, const json& value, const std::string& at)
    {
        // There is no default branch, so a kind added to MemberKind passes unchecked until it gets
        // a case here.
        switch (member.kind)
        {
            case MemberKind::Text:
                if (!value.is_string())
                    Problem(at, "expected a text");
                break;
            case MemberKind::Integer:
                // The JSON library keeps 3 and 3.0 apart: 3.0 is refused here but accepted for
                // Number below.
                if (!value.is_number_integer())
                    Problem(at, "expected an integer");
                break;
            case MemberKind::Number:
                if (!value.is_number())
                    Problem(at, "expected a number");
                break;
            case MemberKind::Logical:
            case MemberKind::NullableLogical:
                // Null has been handled in Document, so the nullable kind needs no test of its
                // own.
                if (!value.is_boolean())
                    Problem(at, "expected true or false");
                break;
            case MemberKind::PickList:
                // The integer test must come first, because get<int>() throws on a text and would
                // end the test instead of adding a problem.
                if (!value.is_number_integer() ||
                    !PickListValues().at(std::string(member.target)).contains(value.get<int>()))
                    Problem(at, "expected a value of " + std::string(member.target));
                break;
            case MemberKind::Reference:
                Reference(member.target, value, at);
                break;
            case MemberKind::ReferenceCollection:
                // Elements are checked one by one with their index in the path, so a bad second
                // element is reported at "[1]" and the rest are still looked at.
                if (!value.is_array())
                    Problem(at, "expected an array of references");
                else
                    for (std::size_t i = 0; i < value.size(); ++i)
                        Reference(member.target, value[i], at + "[" + std::to_string(i) + "]");
                break;
            case MemberKind::LocalizedText:
                // A text lacking both languages gives two problems. contains() has to precede the
                // indexing, as operator[] on a const object must not be used with a missing key.
                if (!value.is_object())
                    Problem(at, "expected a localized text");
                else
                    for (const char* language : {"en-US", "ru-RU"})
                        if (!value.contains(language) || !value[language].is_string() ||
                            value[language].get<std::string>().empty())
                            Problem(at, std::string("no text for ") + language);
                break;
            case MemberKind::Document:
            case MemberKind::DocumentCollection:
                break;  // walked as documents of their own
        }
    }

    void Reference(std::string_view target, const json& value, const std::string& at)
    {
        // Ids of enumeration-keyed documents are written as their number in text, which JSON and
        // MessagePack both read back as the same text.
        const auto id = value.is_object() ? value.find("Id") : value.end();
        // For anything but an object, id equals value.end(), so the first test stops before id is
        // dereferenced. With an enumeration-keyed target, "5" has the right shape and a member's
        // name does not.
        if (id == value.end() || !id->is_string() ||
            (IsEnumKeyed(target) && !IsNumber(id->get<std::string>())))
        {
            Problem(at, "expected a reference {\"Id\": ...} to " + std::string(target));
            return;
        }
        // The index is keyed by IdText, which writes a number in decimal, so a reference with the
        // text "5" finds a document whose own Id is the number 5.
        if (_data.Find(target, ShippedData::IdText(*id)) == nullptr)
            Problem(at, "names no " + std::string(target) + " '" + ShippedData::IdText(*id) + "'");
    }

    const ShippedData& _data;
};

std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const auto& line : lines)
        text += line + "\n";
    return text;
}

TEST(ShippedSchema, FileHasChangeNumberAndOnlyKnownCollections)
{
    const auto& file = ShippedData::Get().File();
    // ASSERT rather than EXPECT, because the lines below index into the const object and need the
    // keys to exist.
    ASSERT_TRUE(file.is_object());
    ASSERT_TRUE(file.contains("ChangeNumber") && file["ChangeNumber"].is_number_integer());
    EXPECT_GT(file["ChangeNumber"].get<int>(), 0);
    ASSERT_TRUE(file.contains("Collections") && file["Collections"].is_object());
    for (const auto& [name, list] : file["Collections"].items())
    {
        // The walk passes over such a collection without recording a problem, so this is where a
        // misspelled name shows up.
        EXPECT_NE(ShippedData::Schema(name), nullptr) << name << " is not a schema name and would be skipped";
        EXPECT_TRUE(list.is_array()) << name;
    }
    // The other tests see only documents that the walk reached; a branch it had to leave would
    // otherwise go unchecked.
    EXPECT_TRUE(ShippedData::Get().WalkProblems().empty()) << Joined(ShippedData::Get().WalkProblems());
}

TEST(ShippedSchema, EveryDocumentMatchesItsSchemaAndEveryReferenceResolves)
{
    const auto& data = ShippedData::Get();
    Checker checker(data);
    for (const auto& document : data.Documents())
        checker.Document(document);
    EXPECT_TRUE(checker.problems.empty()) << checker.problems.size() << " problems:\n"
                                          << Joined(checker.problems);
}

TEST(ShippedSchema, EveryTypeIsPresentAndEverySingleTypeOnceAtTopLevel)
{
    const auto& data = ShippedData::Get();
    for (const auto& schema : Data::DocumentSchemas())
    {
        // An embedded document is enough here, whereas a single type must also appear exactly once
        // at top level, which the true argument below selects.
        EXPECT_FALSE(data.OfType(schema.name).empty()) << schema.name << " has no document";
        if (schema.single)
        {
            EXPECT_EQ(data.OfType(schema.name, true).size(), 1u) << schema.name;
        }
    }
}

TEST(ShippedSchema, IdsAreUniqueWithinEachType)
{
    const auto& data = ShippedData::Get();
    for (const auto& schema : Data::DocumentSchemas())
    {
        std::map<std::string, std::string> seen;
        // Embedded documents are included, so one of them may not reuse the id of a top-level
        // document of its type.
        for (const auto* document : data.OfType(schema.name))
        {
            const auto id = document->json->find("Id");
            ASSERT_NE(id, document->json->end()) << document->where;
            // emplace keeps the first entry, so on a duplicate the iterator gives the earlier
            // place and the message names both. Ids compare as text: 5 and "5" collide.
            const auto [it, added] = seen.emplace(ShippedData::IdText(*id), document->where);
            EXPECT_TRUE(added) << schema.name << " id " << it->first << " at " << it->second << " and "
                               << document->where;
        }
    }
}

TEST(ShippedSchema, SecondaryKeysAreUnique)
{
    const auto& data = ShippedData::Get();
    for (const auto& schema : Data::DocumentSchemas())
        for (const auto& member : schema.members)
        {
            if (!member.key)
                continue;
            std::map<std::string, std::string> seen;
            for (const auto* document : data.OfType(schema.name))
            {
                const auto key = document->json->find(std::string(member.name));
                ASSERT_NE(key, document->json->end()) << document->where << " has no " << member.name;
                // dump() keeps the JSON form, so unlike ids the number 5 and the text "5" are
                // different keys, and two nulls count as a duplicate.
                const auto [it, added] = seen.emplace(key->dump(), document->where);
                EXPECT_TRUE(added) << schema.name << "." << member.name << " " << it->first << " at "
                                   << it->second << " and " << document->where;
            }
        }
}

}  // namespace
}  // namespace Ostrik::Tests
