/*
 * Parses the shipped game data once and flattens it into a list of documents plus an index by type
 * and id. The constructor walks the top-level collections and follows embedded documents through
 * the schema, noting wrong shapes as text. Lookups then answer from the list and the index, whose
 * entries point into the parsed tree, so the tree must not change after the walk.
 */
#include "tests/game/data/shipped/shipped_data.h"

#include <fstream>
#include <stdexcept>

namespace Ostrik::Tests
{

// The file is read on the first call. If the constructor throws, the next call tries again.
const ShippedData& ShippedData::Get()
{
    static const ShippedData data;
    return data;
}

ShippedData::ShippedData()
{
    std::ifstream in(OSTRIK_GAME_DATA_FILE, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot open " OSTRIK_GAME_DATA_FILE);
    // Must be in its final place before the walk starts, since the walk stores pointers into it.
    // Malformed JSON throws here.
    _file = nlohmann::json::parse(in);
    const auto collections = _file.find("Collections");
    if (collections == _file.end() || !collections->is_object())
        return;
    for (const auto& [name, list] : collections->items())
    {
        if (Schema(name) == nullptr || !list.is_array())
            continue;
        for (std::size_t i = 0; i < list.size(); ++i)
            Walk(name, list[i], true, name + "[" + std::to_string(i) + "]");
    }
}

// Adds a document before its embedded ones, so parents precede children in the list. The path in
// where grows with each level of recursion.
void ShippedData::Walk(const std::string& type, const nlohmann::json& document, bool root,
                       const std::string& where)
{
    if (!document.is_object())
    {
        _walkProblems.push_back(where + ": a " + type + " document must be an object");
        return;
    }
    _documents.push_back({type, &document, root, where});
    // A document without an Id stays in the list but cannot be found by id. Duplicates are all
    // kept under the same key.
    if (const auto id = document.find("Id"); id != document.end())
        _byId[type][IdText(*id)].push_back(&document);

    for (const auto& member : Schema(type)->members)
    {
        const auto value = document.find(std::string(member.name));
        if (value == document.end() || value->is_null())
            continue;
        const std::string target(member.target);
        const std::string at = where + "." + std::string(member.name);
        if (member.kind == Data::MemberKind::Document)
            Walk(target, *value, false, at);
        else if (member.kind == Data::MemberKind::DocumentCollection)
        {
            if (!value->is_array())
            {
                _walkProblems.push_back(at + ": expected an array of " + target);
                continue;
            }
            for (std::size_t i = 0; i < value->size(); ++i)
                Walk(target, (*value)[i], false, at + "[" + std::to_string(i) + "]");
        }
    }
}

std::vector<const ShippedDocument*> ShippedData::OfType(std::string_view type, bool onlyRoot) const
{
    std::vector<const ShippedDocument*> found;
    for (const auto& document : _documents)
        if (document.type == type && (document.root || !onlyRoot))
            found.push_back(&document);
    // The pointers stay valid because the list no longer grows once the constructor has finished.
    return found;
}

const nlohmann::json* ShippedData::Find(std::string_view type, const std::string& idText) const
{
    const auto byType = _byId.find(type);
    if (byType == _byId.end())
        return nullptr;
    const auto document = byType->second.find(idText);
    // With duplicate ids the first one walked wins.
    return document == byType->second.end() ? nullptr : document->second.front();
}

const Data::DocumentSchema* ShippedData::Schema(std::string_view type)
{
    for (const auto& schema : Data::DocumentSchemas())
        if (schema.name == type)
            return &schema;
    return nullptr;
}

std::string ShippedData::IdText(const nlohmann::json& id)
{
    if (id.is_string())
        return id.get<std::string>();
    if (id.is_number_integer())
        return std::to_string(id.get<long long>());
    // Other kinds keep their JSON form, so null becomes "null".
    return id.dump();
}

}  // namespace Ostrik::Tests
