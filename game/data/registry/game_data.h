#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <functional>
#include <istream>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/data/data_set.h"
#include "game/data/documents.h"
#include "game/data/game_data_visitor.h"
#include "game/data/model/data_value.h"
#include "game/data/model/document.h"
#include "game/data/model/enum_names.h"
#include "game/data/model/read_only_dictionary.h"
#include "game/data/model/read_only_list.h"
#include "game/data/readers/reader_exception.h"
#include "game/data/readers/text_reader.h"
#include "game/data/registry/lookups.h"

namespace Ostrik::Data
{

// The registry of one game-data set: every document of every type, listed per type and indexed by
// id (some types also by a secondary key), with every reference bound to it. Built whole by the
// constructor and read-only afterwards; hold it as std::shared_ptr<const GameData> and replace it
// whole on reload. Documents and the lists handed out live as long as the registry. One registry is
// read from one thread: references and single-document properties fill caches on first use.
class GameData final : public DocumentContext, private DataSet
{
public:
    enum class Format : int
    {
        Json = 0,
        Bson = 1,
        Xml = 2,
        MessagePack = 3,
    };
    using Visitor = GameDataVisitor;
    using ReaderException = ::Ostrik::Data::ReaderException;
    using Stream = std::shared_ptr<std::istream>;

    // Reads `data` (JSON text in `encoding`, UTF-8 when none, a byte-order mark taking precedence; or
    // MessagePack bytes) after folding `patches` into one patch, then indexes and binds everything
    // for the primary language. With leaveOpen false every stream read is closed, also on errors.
    GameData(Stream data, Format format, const std::vector<Stream>& patches = {},
             std::optional<TextEncoding> encoding = std::nullopt, bool leaveOpen = false);
    GameData(const GameData&) = delete;
    GameData& operator=(const GameData&) = delete;

    // The data version from the data set's "ChangeNumber"; 0 when it has none.
    using DataSet::changeNumber;

    const ReadOnlyList<std::string>& SupportedLanguages() const noexcept { return languages; }
    const std::string& PrimaryLanguage() const noexcept { return primaryLanguage; }

    void SetLanguage(const NullableString& languageId) { SetLanguage(languageId, languageId); }
    void SetLanguage(const NullableString& languageId, const NullableString& fallbackLanguageId);

    // Every document once, types in schema order, each type sorted by id.
    std::vector<const Document*> GetAllDocuments() const;
    // Hands the visitor every top-level document, each followed by its embedded documents.
    void ApplyVisitor(Visitor& visitor) const;

    // Merges two patch documents: maps merge key by key at every depth, a null beside a map wins,
    // anything else takes the right side. A null side gives the other side itself.
    static std::shared_ptr<const DataMap> MergeDocuments(const std::shared_ptr<const DataMap>& left,
                                                         const std::shared_ptr<const DataMap>& right);

    // The check the game runs right after loading a data set: every single document type has exactly
    // one document and every reference finds its document, else the reader error naming the type and
    // member. It resolves every reference on the way, so reading the registry writes nothing later.
    void CheckIntegrity() const;

    // The resolver behind FindDocument: a schema name or schema id and an id of any kind.
    const Document* FindDocumentInternal(const NullableString& schemaId, const DataValue& id) const;

    // Typed lookups, list getters, secondary-key lookups and single-document properties, generated.
#include "game/data/game_data_members.inc"

private:
    static void ReadJson(GameData& gameData, const Stream& data, const std::vector<Stream>& patches,
                         TextEncoding encoding, bool leaveOpen);
    static void ReadMessagePack(GameData& gameData, const Stream& data, const std::vector<Stream>& patches,
                                bool leaveOpen);
    void Initialize();
    void FindAllDocuments();
    void BuildIndexes();
    // Init of every document once, from the list of its own type, for the primary language.
    void InitAll();
    void EnumerateRoots(const std::function<void(Document&)>& action) const;
    void EnumerateAll(const std::function<void(Document&)>& action) const;
};

template <>
struct EnumMembers<GameData::Format>
{
    static constexpr std::string_view Name = "Format";
    static constexpr std::string_view FullName = "Ostrik.Data.GameData.Format";
    static constexpr std::array<EnumMember<GameData::Format>, 4> Table{{
        {GameData::Format::Json, "Json"},
        {GameData::Format::Bson, "Bson"},
        {GameData::Format::Xml, "Xml"},
        {GameData::Format::MessagePack, "MessagePack"},
    }};

    static constexpr std::span<const EnumMember<GameData::Format>> Members() { return Table; }
};

}  // namespace Ostrik::Data
