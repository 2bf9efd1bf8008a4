/*
 * Builds an in-memory schema by including two table files as code: each row is a macro call that
 * LoadSchema defines to append to or amend one local Schema. Rows for members, keys, labels and
 * enumerators act on the document or enumeration added last, so row order in the tables matters.
 * Once both are read, Check throws at the first fault it finds, so a caller gets either a checked
 * schema or an exception. The helpers on Member and Document derive identifiers, labels and
 * plurals from the stored names.
 */
#include "tools/docgen/schema_table.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <stdexcept>

namespace Ostrik::DocGen
{

std::string Member::Field() const
{
    std::string field = name;
    // Only the first letter changes, so CardItem becomes cardItem. The cast is needed because
    // tolower is undefined for the negative values a plain char may hold.
    field[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(field[0])));
    // "Value" and "Base" would read badly as plain names, so they carry an underscore.
    if (field == "value" || field == "base")
        field.insert(field.begin(), '_');
    return field;
}

std::string Member::DefaultLabel() const
{
    std::string words;
    for (std::size_t i = 0; i < name.size(); ++i)
    {
        const bool upper = std::isupper(static_cast<unsigned char>(name[i])) != 0;
        // A space goes in only where a capital follows something that is not one: CardItem gives
        // "Card Item", while AIPriority stays whole because its P follows another capital.
        if (i > 0 && upper && !std::isupper(static_cast<unsigned char>(name[i - 1])))
            words += ' ';
        words += name[i];
    }
    return words;
}

// The first matching ending wins: Box gives Boxes, Hero gives Heros, and a name already ending in
// s comes back unchanged.
std::string Document::Plural() const
{
    const auto endsWith = [&](std::string_view end)
    { return name.size() >= end.size() && name.ends_with(end); };
    if (endsWith("s"))
        return name;
    if (endsWith("x") || endsWith("sh"))
        return name + "es";
    // A consonant before the y turns Currency into Currencies, while Key keeps its y and gives
    // Keys. The size test protects the look at the second-last letter.
    if (endsWith("y") && name.size() > 1 &&
        std::string_view("aeiou").find(name[name.size() - 2]) == std::string_view::npos)
        return name.substr(0, name.size() - 1) + "ies";
    return name + "s";
}

// The pointer leads into members, so it is good only while that vector stays unchanged; null means
// no secondary key.
const Member* Document::Key() const
{
    for (const auto& member : members)
        if (member.key)
            return &member;
    return nullptr;
}

namespace
{

// Searches every document read so far, so a capacity row may stand anywhere after its document's
// row.
Document& FindDocument(Schema& schema, const std::string& type)
{
    for (auto& document : schema.documents)
        if (document.name == type)
            return document;
    throw std::runtime_error("no document type " + type);
}

// Looks only in the document added last, so key and label rows must follow their member's row
// before the next document begins.
Member& FindMember(Schema& schema, const std::string& type, const std::string& member)
{
    auto& document = schema.documents.back();
    if (document.name != type)
        throw std::runtime_error("row for " + type + " stands under " + document.name);
    for (auto& candidate : document.members)
        if (candidate.name == member)
            return candidate;
    throw std::runtime_error(type + " has no member " + member);
}

void Check(const Schema& schema)
{
    static const std::set<std::string> kinds{"Text",
                                             "Integer",
                                             "Number",
                                             "Logical",
                                             "NullableLogical",
                                             "PickList",
                                             "Reference",
                                             "ReferenceCollection",
                                             "LocalizedText",
                                             "Document",
                                             "DocumentCollection"};
    std::set<std::string> enumerations, documents, ids;
    for (const auto& enumeration : schema.enumerations)
        enumerations.insert(enumeration.name);
    // All names are gathered before any member is checked, so a reference may point to a document
    // further down the table.
    for (const auto& document : schema.documents)
        documents.insert(document.name);
    for (const auto& enumeration : schema.idEnumerations)
    {
        // Inserting the name here also makes an id enumeration a valid pick-list target in the
        // member checks below.
        if (enumeration.members.empty() || !enumerations.insert(enumeration.name).second)
            throw std::runtime_error(enumeration.name + " has no members or repeats an enumeration");
        std::set<std::string> names;
        std::set<int> values;
        for (const auto& member : enumeration.members)
            if (!names.insert(member.name).second || !values.insert(member.value).second)
                throw std::runtime_error(enumeration.name + "." + member.name + " repeats a name or value");
    }
    std::string previousId;
    for (const auto& document : schema.documents)
    {
        // Ids must rise strictly in string order; starting from an empty previousId means an empty
        // id fails here too.
        if (document.schemaId <= previousId)
            throw std::runtime_error(document.name + " is out of schema order");
        previousId = document.schemaId;
        if (document.schemaId.size() != 24 || !ids.insert(document.schemaId).second)
            throw std::runtime_error(document.name + " has a bad schema id");
        // Both hints start at 0, so a document without a capacity row is caught here.
        if (document.rootCapacity <= 0 || document.allCapacity <= 0)
            throw std::runtime_error(document.name + " has no capacity hints");
        int keys = 0;
        for (const auto& member : document.members)
            keys += member.key ? 1 : 0;
        if (keys > 1)
            throw std::runtime_error(document.name + " has more than one secondary key");
        // The empty test must come first, because Id() takes the front of members.
        if (document.members.empty() || document.Id().name != "Id" ||
            (document.Id().kind != "Text" && document.Id().kind != "PickList"))
            throw std::runtime_error(document.name + " must start with a text or pick-list Id");
        for (const auto& member : document.members)
        {
            if (!kinds.contains(member.kind))
                throw std::runtime_error(document.name + "." + member.name + " has unknown kind " +
                                         member.kind);
            const bool toEnum = member.kind == "PickList";
            // The prefixes also cover ReferenceCollection and DocumentCollection; the kind has
            // already been matched against the known set.
            const bool toDocument =
                member.kind.starts_with("Reference") || member.kind.starts_with("Document");
            if (toEnum && !enumerations.contains(member.target))
                throw std::runtime_error(document.name + "." + member.name + ": unknown enumeration " +
                                         member.target);
            if (toDocument && !documents.contains(member.target))
                throw std::runtime_error(document.name + "." + member.name + ": unknown document " +
                                         member.target);
            if (!toEnum && !toDocument && !member.target.empty())
                throw std::runtime_error(document.name + "." + member.name + " takes no target");
        }
    }
}

}  // namespace

Schema LoadSchema()
{
    Schema schema;
#define OSTRIK_ENUM(Name) schema.enumerations.push_back({#Name, {}});
#define OSTRIK_ENUMERATOR(Enum, Name, Value) schema.enumerations.back().values.emplace_back(#Name, Value);
// The two capacities are left at 0 until a capacity row fills them in.
#define OSTRIK_DOCUMENT(Type, SchemaId, Cardinality) \
    schema.documents.push_back({#Type, SchemaId, std::string_view(#Cardinality) == "Single", {}});
// The braces fill Member in declaration order, so reordering its fields means changing this row
// too; key and label start unset and are set by later rows.
#define OSTRIK_MEMBER(Type, Member, Kind, Target, Flag)                                        \
    if (schema.documents.back().name != #Type)                                                 \
        throw std::runtime_error("member " #Member " of " #Type " stands under another type"); \
    schema.documents.back().members.push_back(                                                 \
        {#Member, #Kind, #Target, std::string_view(#Flag) == "Required", false, {}});
#define OSTRIK_KEY(Type, Member) FindMember(schema, #Type, #Member).key = true;
#define OSTRIK_LABEL(Type, Member, Label) FindMember(schema, #Type, #Member).label = Label;
#define OSTRIK_CAPACITY(Type, RootHint, AllHint)         \
    FindDocument(schema, #Type).rootCapacity = RootHint; \
    FindDocument(schema, #Type).allCapacity = AllHint;
#include "game/data/model/schema/documents.def"
#define OSTRIK_ID_ENUM(Name, Comment) schema.idEnumerations.push_back({#Name, Comment, {}});
#define OSTRIK_ID(Enum, Member, Value, GameDataId)                                            \
    if (schema.idEnumerations.back().name != #Enum)                                           \
        throw std::runtime_error("member " #Member " of " #Enum " stands under another one"); \
    schema.idEnumerations.back().members.push_back({#Member, Value, GameDataId});
#include "game/data/model/schema/id_enums.def"
    // Runs after both includes because pick lists may name enumerations from either table.
    Check(schema);
    return schema;
}

}  // namespace Ostrik::DocGen
