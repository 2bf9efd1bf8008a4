#pragma once

#include <string>
#include <vector>

namespace Ostrik::DocGen
{

// The schema table as the generator sees it, read from game/data/model/schema/documents.def.
struct Member
{
    std::string name;    // the data set's member name: "AIPriority"
    std::string kind;    // Text, Integer, Number, Logical, NullableLogical, PickList, Reference,
                         // ReferenceCollection, LocalizedText, Document, DocumentCollection
    std::string target;  // enumeration or document type, empty for plain kinds
    bool required = false;
    bool key = false;   // secondary unique index
    std::string label;  // printed label override, empty for the default

    std::string Field() const;         // aIPriority, _value, _base
    std::string DefaultLabel() const;  // "Card Item"
    std::string Label() const { return label.empty() ? DefaultLabel() : label; }
};

struct Document
{
    std::string name;
    std::string schemaId;
    bool single = false;
    std::vector<Member> members;  // "Id" first
    int rootCapacity = 0;         // pre-sizes the root list while reading
    int allCapacity = 0;          // pre-sizes the list of all documents while indexing

    const Member& Id() const { return members.front(); }
    std::string Plural() const;  // GetHeros, GetBoxes, GetCurrencies
    bool EnumId() const { return Id().kind == "PickList"; }
    const Member* Key() const;  // the secondary unique index, if any
};

struct Enumeration
{
    std::string name;
    std::vector<std::pair<std::string, int>> values;
};

// An enumeration through which code names game-data documents, from game/data/model/schema/id_enums.def.
struct IdMember
{
    std::string name;
    int value = 0;
    std::string gameDataId;  // empty when it is the member's name
};

struct IdEnumeration
{
    std::string name;
    std::string comment;
    std::vector<IdMember> members;
};

struct Schema
{
    std::vector<Enumeration> enumerations;
    std::vector<Document> documents;  // schema order
    std::vector<IdEnumeration> idEnumerations;
};

// Reads the table and checks it; a fault in it stops the build with a message.
Schema LoadSchema();

}  // namespace Ostrik::DocGen
