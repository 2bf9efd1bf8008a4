#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/data/schema.h"

namespace Ostrik::Tests
{

// One document of the shipped file, top-level or embedded, with where it sits.
struct ShippedDocument
{
    std::string type;
    const nlohmann::json* json = nullptr;
    bool root = false;
    std::string where;  // "Hero[3].CardItem" and the like, for messages
};

// content/GameData.gdjs walked against the runtime schema: every document found by the schema's
// Document and DocumentCollection members, indexed by type and id. Read once per test run.
class ShippedData
{
public:
    static const ShippedData& Get();

    const nlohmann::json& File() const { return _file; }
    const std::vector<ShippedDocument>& Documents() const { return _documents; }
    std::vector<const ShippedDocument*> OfType(std::string_view type, bool onlyRoot = false) const;
    // The document of the type whose id (text, or a pick-list number in decimal) is idText; null if none.
    const nlohmann::json* Find(std::string_view type, const std::string& idText) const;

    // What the walk could not follow: wrong shapes where documents were expected.
    const std::vector<std::string>& WalkProblems() const { return _walkProblems; }

    static const Data::DocumentSchema* Schema(std::string_view type);
    // The id as the index keys it: the text, or the number in decimal.
    static std::string IdText(const nlohmann::json& id);

private:
    ShippedData();
    void Walk(const std::string& type, const nlohmann::json& document, bool root, const std::string& where);

    nlohmann::json _file;
    std::vector<ShippedDocument> _documents;
    std::map<std::string, std::map<std::string, std::vector<const nlohmann::json*>>, std::less<>> _byId;
    std::vector<std::string> _walkProblems;
};

}  // namespace Ostrik::Tests
