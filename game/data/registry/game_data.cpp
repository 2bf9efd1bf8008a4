/*
 * Loads a registry from its streams and offers the operations that run over all its documents. The
 * constructor chooses a reader by format, and ReadAll folds the patches into one map before it
 * reads the data set, which takes that finished patch along. Initialize then lists, indexes and
 * initialises the documents. Language changes, listing and visiting all work by handing a callback
 * to one of the two enumerators.
 */
#include "game/data/registry/game_data.h"

#include <array>
#include <utility>

#include "game/data/readers/document_reader.h"
#include "game/data/readers/json_reader.h"
#include "game/data/readers/message_pack_reader.h"

namespace Ostrik::Data
{
namespace
{

// Disposes a token reader on every path out of a read.
class ReaderScope
{
public:
    explicit ReaderScope(std::unique_ptr<Reader> reader) : _reader(std::move(reader)) {}
    // Dereferences without a test, so the reader must not be null; both factories below build
    // theirs with make_unique.
    ~ReaderScope() { _reader->Dispose(); }
    ReaderScope(const ReaderScope&) = delete;
    ReaderScope& operator=(const ReaderScope&) = delete;

    Reader& Get() noexcept { return *_reader; }

private:
    std::unique_ptr<Reader> _reader;
};

// Reads every patch stream, merged left to right, then the data set with that patch.
template <class MakeReader>
void ReadAll(DataSet& dataSet, const GameData::Stream& data, const std::vector<GameData::Stream>& patches,
             MakeReader&& makeReader)
{
    // Stays null when there are no patches, and the data set is then read with a null patch
    // pointer.
    std::shared_ptr<const DataMap> patch;
    for (const auto& stream : patches)
    {
        ReaderScope reader(makeReader(stream));
        DocumentReader documents(reader.Get());
        // The newer patch is the right side and so wins: {a:1} followed by {a:2, b:3} gives {a:2,
        // b:3}.
        patch = GameData::MergeDocuments(patch, std::make_shared<const DataMap>(documents.ReadDocument()));
    }
    ReaderScope reader(makeReader(data));
    DocumentReader(reader.Get()).ReadGameData(dataSet, patch.get());
}

// Values taken over whole (lists, scalars, unmerged maps) are shared with the inputs.
DataMap MergeMaps(const DataMap& left, const DataMap& right)
{
    const auto isMap = [](const DataValue& value) { return value.GetKind() == DataValue::Kind::Map; };
    DataMap merged;
    for (const auto& [key, value] : left)
    {
        // A null pointer means the key is absent on the right, which differs from a null value
        // there: an absent key keeps the left value, while a null replaces it. A null on the left
        // holds only against a map, so null beside {x:1} stays null, but null beside 5 gives 5.
        // Two maps merge in depth: {x:1, y:2} with {y:3} gives {x:1, y:3}.
        const DataValue* other = right.Find(key);
        if (other == nullptr)
            merged.Set(key, value);
        else if ((value.IsNull() && isMap(*other)) || (isMap(value) && other->IsNull()))
            merged.Set(key, DataValue());
        else if (isMap(value) && isMap(*other))
            merged.Set(key, DataValue(MergeMaps(value.AsMap(), other->AsMap())));
        else
            merged.Set(key, *other);
    }
    // Adds only the keys the left side lacks; shared keys were settled above and must not be set
    // again from the right alone.
    for (const auto& [key, value] : right)
        if (!left.Contains(key))
            merged.Set(key, value);
    return merged;
}

}  // namespace

GameData::GameData(Stream data, Format format, const std::vector<Stream>& patches,
                   std::optional<TextEncoding> encoding, bool leaveOpen)
{
    if (data == nullptr)
        throw Engine::ArgumentNullException("data");
    const TextEncoding textEncoding = encoding.value_or(TextEncoding::Utf8);
    // The lambda keeps this, which stays valid because the registry can be neither copied nor
    // moved.
    FindDocument = [this](std::string_view schemaName, const DataValue& id)
    { return FindDocumentInternal(std::string(schemaName), id); };
    switch (format)
    {
        case Format::MessagePack:
            ReadMessagePack(*this, data, patches, leaveOpen);
            break;
        case Format::Json:
            ReadJson(*this, data, patches, textEncoding, leaveOpen);
            break;
        default:
            // Bson and Xml end up here like any unknown number, before a stream is read.
            throw Engine::ArgumentException(
                "Unknown/Unsupported data format specified '" + EnumToString(format) + "'.", "format");
    }
    Initialize();
}

void GameData::ReadJson(GameData& gameData, const Stream& data, const std::vector<Stream>& patches,
                        TextEncoding encoding, bool leaveOpen)
{
    // Without the table of known strings: every text a document keeps is copied into it anyway, so the
    // table would only add a look-up per name and text, and names are matched as fast on raw characters.
    ReadAll(gameData, data, patches,
            [&](const Stream& stream) -> std::unique_ptr<Reader>
            {
                // Each stream gets its own TextReader, so a byte-order mark in one patch does not
                // change how the next stream is decoded.
                return std::make_unique<JsonReader>(std::make_shared<TextReader>(stream, encoding), leaveOpen,
                                                    JsonReader::DEFAULT_BUFFER_SIZE, nullptr);
            });
}

void GameData::ReadMessagePack(GameData& gameData, const Stream& data, const std::vector<Stream>& patches,
                               bool leaveOpen)
{
    ReadAll(gameData, data, patches,
            [&](const Stream& stream) -> std::unique_ptr<Reader>
            { return std::make_unique<MessagePackReader>(stream, leaveOpen); });
}

void GameData::Initialize()
{
    // Has to come first, as InitAll works from the lists of each type.
    FindAllDocuments();
    BuildIndexes();
    // References resolve on first use.
    InitAll();
}

void GameData::SetLanguage(const NullableString& languageId, const NullableString& fallbackLanguageId)
{
    // Both arguments are checked before any document is touched, so an error leaves every document
    // in its current language.
    if (!languageId)
        throw Engine::ArgumentNullException("languageId");
    if (!fallbackLanguageId)
        throw Engine::ArgumentNullException("fallbackLanguageId");
    EnumerateAll([&](Document& document) { document.SetLanguage(*languageId, *fallbackLanguageId); });
}

std::vector<const Document*> GameData::GetAllDocuments() const
{
    std::vector<const Document*> documents;
    EnumerateAll([&](Document& document) { documents.push_back(&document); });
    return documents;
}

void GameData::ApplyVisitor(Visitor& visitor) const
{
    // Starts from the roots only; embedded documents reach the visitor through the Apply of the
    // document that holds them.
    EnumerateRoots([&](Document& document) { document.Apply(visitor); });
}

std::shared_ptr<const DataMap> GameData::MergeDocuments(const std::shared_ptr<const DataMap>& left,
                                                        const std::shared_ptr<const DataMap>& right)
{
    // Returns the other side's pointer without copying the map; two nulls give null.
    if (left == nullptr)
        return right;
    if (right == nullptr)
        return left;
    return std::make_shared<const DataMap>(MergeMaps(*left, *right));
}

}  // namespace Ostrik::Data
