#pragma once

#include <istream>
#include <memory>
#include <sstream>
#include <string>

#include "game/data/readers/document_reader.h"
#include "game/data/readers/json_reader.h"
#include "game/data/registry/game_data.h"

namespace Ostrik::Data::Testing
{

inline std::shared_ptr<std::istream> StreamOf(std::string bytes)
{
    return std::make_shared<std::istringstream>(std::move(bytes));
}

inline std::unique_ptr<GameData> FromJson(std::string json)
{
    return std::make_unique<GameData>(StreamOf(std::move(json)), GameData::Format::Json);
}

// A data set with the given members inside "Collections".
inline std::unique_ptr<GameData> WithCollections(const std::string& collections)
{
    return FromJson(R"({"Collections": {)" + collections + "}}");
}

// A JSON token reader with the document level on top, positioned on the first token; with the shared
// table of known strings unless told otherwise.
struct JsonDocuments
{
    explicit JsonDocuments(std::string json, bool knownStrings = true)
        : tokens(std::make_shared<TextReader>(StreamOf(std::move(json))), false,
                 JsonReader::DEFAULT_BUFFER_SIZE,
                 knownStrings ? &Reader::SharedStringsLookupTable() : nullptr),
          documents(tokens)
    {
        tokens.NextToken();
    }

    ReaderToken Token() { return tokens.Node().Token(); }

    JsonReader tokens;
    DocumentReader documents;
};

}  // namespace Ostrik::Data::Testing
