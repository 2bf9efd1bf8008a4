#pragma once

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "game/data/documents.h"
#include "game/data/model/data_value.h"
#include "game/data/model/document_reference.h"
#include "game/data/model/localized_string.h"
#include "game/data/model/read_only_list.h"
#include "game/data/readers/document_arena.h"
#include "game/data/readers/document_patches.h"
#include "game/data/readers/json_reader.h"
#include "game/data/readers/message_pack_reader.h"
#include "game/data/readers/reader.h"
#include "game/data/readers/reader_exception.h"

namespace Ostrik::Data
{

struct DataSet;

// The document level over a token reader: walks a data set into the root lists of a registry and
// reads patch documents as generic maps. One pass over the tokens: documents are built straight from
// them, and unknown members are walked past without building a tree.
class DocumentReader
{
public:
    explicit DocumentReader(Reader& reader) noexcept
        : _reader(reader),
          _json(dynamic_cast<JsonReader*>(&reader)),
          _messagePack(dynamic_cast<MessagePackReader*>(&reader))
    {
    }
    ~DocumentReader() { _arena->Release(); }
    DocumentReader(const DocumentReader&) = delete;
    DocumentReader& operator=(const DocumentReader&) = delete;

    // Reads the data-set object at the current token into `dataSet`, routing `patch` (a merged
    // patch map, or null) to the collections it names.
    void ReadGameData(DataSet& dataSet, const DataMap* patch);
    // Reads the object at the current token as a generic map.
    DataMap ReadDocument() { return ReadObject(true); }

    // Token-level operations. `nextToken` true leaves the reader on the token after what was read,
    // false on its last token.
    void ReadObjectBegin(bool nextToken) { Expect(ReaderToken::BeginObject, nextToken); }
    void ReadObjectEnd(bool nextToken) { Expect(ReaderToken::EndOfObject, nextToken); }
    void ReadArrayBegin(bool nextToken) { Expect(ReaderToken::BeginArray, nextToken); }
    void ReadArrayEnd(bool nextToken) { Expect(ReaderToken::EndOfArray, nextToken); }
    std::string ReadMember(bool nextToken);
    bool IsNull() { return Token() == ReaderToken::Null; }
    bool IsEndOfStream() { return Token() == ReaderToken::EndOfStream; }
    void ThrowIfNull(std::string_view expected, std::string_view propertyName, std::string_view schemaName);
    void ThrowIfNotValue();
    DataValue ReadAny(bool nextToken);
    DataMap ReadObject(bool nextToken);
    DataList ReadArray(bool nextToken);
    template <class T>
    std::shared_ptr<DocumentReference<T>> ReadReference(bool nextToken);
    template <class T>
    ReadOnlyList<std::shared_ptr<DocumentReference<T>>> ReadReferenceCollection(bool nextToken);
    std::shared_ptr<LocalizedString> ReadLocalizedString(bool nextToken);

    std::string ToString() { return _reader.ToString(); }

    // One reader and one collection reader per document type, generated from the schema table.
#include "game/data/document_readers.inc"
    // The patch path: one document per type built from a patch map alone (null for a null map).
#include "game/data/document_creators.inc"

private:
    class DepthScope
    {
    public:
        explicit DepthScope(DocumentReader& owner) : _owner(owner)
        {
            // The token readers' own limit, for token readers that have none.
            if (++_owner._depth > Reader::MaxNestingDepth) [[unlikely]]
                ThrowTooDeep();
        }
        ~DepthScope() { --_owner._depth; }
        DepthScope(const DepthScope&) = delete;
        DepthScope& operator=(const DepthScope&) = delete;

    private:
        [[noreturn]] void ThrowTooDeep();

        DocumentReader& _owner;
    };

    // The patches a document reader works with: its own document patch, and the collection patch
    // in which that is looked up once the id is known.
    struct DocumentPatch
    {
        explicit DocumentPatch(const DataMap* collectionOrDocumentPatch) noexcept
        {
            if (collectionOrDocumentPatch == nullptr)
                return;
            if (collectionOrDocumentPatch->Contains("Id"))
                document = collectionOrDocumentPatch;
            else
                collection = collectionOrDocumentPatch;
        }
        void FoundId(const std::string& key)
        {
            if (collection != nullptr)
                document = DocumentPatches::GetDocument(collection, key.c_str());
        }
        // False when the patch removes the sub-document; otherwise its patch map or null.
        bool SubDocument(const char* member, const DataMap*& patch) const;

        const DataMap* document = nullptr;
        const DataMap* collection = nullptr;
    };

    // Our own readers are final: called through their type, their node is read inline and their
    // next token is a direct call. Any other reader goes through the interface.
    [[gnu::always_inline]] ReaderNode CurrentNode()
    {
        if (_json != nullptr)
            return _json->Node();
        if (_messagePack != nullptr)
            return _messagePack->Node();
        return _reader.Node();
    }
    [[gnu::always_inline]] ReaderToken Token()
    {
        return CurrentNode().Token();
    }
    // An object of the read, from the read's arena.
    template <class T, class... Args>
    std::shared_ptr<T> Make(Args&&... args)
    {
        return std::allocate_shared<T>(ArenaAllocator<T>(_arena), std::forward<Args>(args)...);
    }
    // A read list, its holder from the arena too; the elements stay in the list's own memory.
    template <class T>
    ReadOnlyList<T> MakeList(std::vector<T>&& items)
    {
        using List = typename ReadOnlyList<T>::List;
        return ReadOnlyList<T>(
            std::allocate_shared<const List>(ArenaAllocator<List>(_arena), std::move(items)));
    }
    // Takes the current node of a scalar member: false (and past it) for null where the member is
    // optional, the null error where it is required, the unexpected-token error for anything but a value.
    [[gnu::always_inline]] bool ScalarNode(ReaderNode& node, bool required, std::string_view expected,
                                           std::string_view propertyName, std::string_view schemaName)
    {
        node = CurrentNode();
        if (node.Token() == ReaderToken::Value) [[likely]]
            return true;
        return OtherScalarNode(node, required, expected, propertyName, schemaName);
    }
    // ScalarNode for anything but a value: the null cases and the error.
    bool OtherScalarNode(const ReaderNode& node, bool required, std::string_view expected,
                         std::string_view propertyName, std::string_view schemaName);
    // The scalar's value as its member's type; a value that does not convert, or a number that is not
    // finite, is the invalid-value error naming the member, at the value's position.
    template <class T>
    T ScalarValue(const ReaderNode& node, std::string_view expected, std::string_view propertyName,
                  std::string_view schemaName);
    // The member being read, named by the errors raised while reading it.
    void At(std::string_view propertyName, std::string_view schemaName) noexcept
    {
        _propertyName = propertyName;
        _schemaName = schemaName;
    }
    [[gnu::always_inline]] void Next()
    {
        if (_json != nullptr)
            _json->NextToken();
        else if (_messagePack != nullptr)
            _messagePack->NextToken();
        else
            _reader.NextToken();
    }
    [[gnu::always_inline]] void Expect(ReaderToken token, bool nextToken)
    {
        if (Token() != token) [[unlikely]]
            ThrowUnexpected({token});
        if (nextToken)
            Next();
    }
    [[noreturn]] void ThrowUnexpected(std::initializer_list<ReaderToken> expected);
    static int MatchId(std::string_view name) noexcept
    {
        return name == "Id" ? 0 : -1;
    }
    // The current member name, valid until the next token; checks the token kind.
    std::string_view MemberName();
    // Matches the current member name against `names` (exact), advances, and returns its index or -1.
    int ReadMemberIndex(std::span<const std::string_view> names);
    int ReadMemberIndex(const ReaderNode& node, std::span<const std::string_view> names);
    // Before the end of an object: ReadMemberIndex into `index` and true; at its end: false, not advancing.
    bool NextMember(std::span<const std::string_view> names, int& index);
    // The same with a generated matcher of one document type's names (their index, or -1).
    template <int (*Match)(std::string_view) noexcept>
    bool NextMember(int& index)
    {
        const ReaderNode node = CurrentNode();
        if (node.Token() == ReaderToken::EndOfObject)
            return false;
        index = MatchName<Match>(node);
        Next();
        return true;
    }
    // A name our JSON reader hands over in its box is matched on its raw characters: known names hold no
    // backslash, so a match had no escape to decode, and only a name that matches none is looked at again.
    template <int (*Match)(std::string_view) noexcept>
    int MatchName(const ReaderNode& node)
    {
        if (node.Kind() == ReaderNode::ValueKind::Text &&
            (node.Token() == ReaderToken::Member || node.Token() == ReaderToken::Value)) [[likely]]
            return Match(node.Text());
        if (_jsonBox != nullptr && node.Box() == _jsonBox && node.Token() == ReaderToken::Value)
        {
            const std::string_view raw = static_cast<const JsonReader::JsonValueBox*>(_jsonBox)->Raw();
            const int index = Match(raw);
            if (index >= 0 || raw.find('\\') == std::string_view::npos)
                return index;
        }
        return Match(OtherMemberName(node));
    }
    // Names the table of known strings knows, nearly all of them, are its texts and need no look further.
    std::string_view MemberName(const ReaderNode& node)
    {
        if (node.Kind() == ReaderNode::ValueKind::Text &&
            (node.Token() == ReaderToken::Member || node.Token() == ReaderToken::Value)) [[likely]]
            return node.Text();
        return OtherMemberName(node);
    }
    std::string_view OtherMemberName(const ReaderNode& node);
    // Walks past one value of any shape, with ReadAny's checks, building nothing.
    void SkipAny(bool nextToken);
    DataValue CurrentValue();

    static std::string IdKey(const NullableString& id)
    {
        return id.value_or(std::string());
    }
    template <class E>
    static std::string IdKey(E id)
    {
        return EnumToString(id);
    }

    template <class T, class ReadOne, class Create>
    ReadOnlyList<std::shared_ptr<T>> ReadCollection(const DataMap* collectionPatch, int capacity,
                                                    bool isRootCollection, ReadOne&& readOne,
                                                    Create&& create);
    // Reads the root collection of the schema at `index` of the schema table (generated).
    void ReadRootCollection(int index, DataSet& dataSet, const DataMap* collectionsPatch);
    static int SchemaIndex(std::string_view schemaName);
    void SelectLanguages(DataSet& dataSet);

    Reader& _reader;
    JsonReader* _json;
    MessagePackReader* _messagePack;
    DocumentArena* _arena = DocumentArena::Create();
    std::int64_t _depth = 0;
    std::string_view _propertyName;
    std::string_view _schemaName;
    std::string _name;
    const IStrongBox* _jsonBox = nullptr;
};

template <class T>
T DocumentReader::ScalarValue(const ReaderNode& node, std::string_view expected,
                              std::string_view propertyName, std::string_view schemaName)
{
    const auto invalid = [&](std::string_view reason)
    { return ReaderException::InvalidValue(expected, propertyName, schemaName, reason, &_reader); };
    try
    {
        if constexpr (std::is_same_v<T, NullableString>)
            return node.AsString();
        else if constexpr (std::is_same_v<T, bool>)
            return node.AsBoolean();
        else if constexpr (std::is_same_v<T, float>)
        {
            const float value = node.AsSingle();
            if (!std::isfinite(value))
                throw invalid("the number is not finite.");
            return value;
        }
        else if constexpr (std::is_enum_v<T>)
            return static_cast<T>(node.AsInt32());
        else
        {
            static_assert(std::is_same_v<T, std::int32_t>);
            return node.AsInt32();
        }
    }
    catch (const Engine::FormatException& error)
    {
        throw invalid(error.Message());
    }
    catch (const Engine::OverflowException& error)
    {
        throw invalid(error.Message());
    }
    catch (const Engine::InvalidCastException& error)
    {
        throw invalid(error.Message());
    }
}

template <class T>
std::shared_ptr<DocumentReference<T>> DocumentReader::ReadReference(bool nextToken)
{
    DepthScope depth(*this);
    auto reference = Make<DocumentReference<T>>();
    ReadObjectBegin(true);
    int member = -1;
    while (NextMember<MatchId>(member))
    {
        if (member == 0 && Token() == ReaderToken::Value)
        {
            // ReadAny of a value, without handing it through one more temporary.
            reference->SetId(CurrentValue());
            Next();
        }
        else if (member == 0)
            reference->SetId(ReadAny(true));
        else
            SkipAny(true);
    }
    ReadObjectEnd(nextToken);
    return reference;
}

template <class T>
ReadOnlyList<std::shared_ptr<DocumentReference<T>>> DocumentReader::ReadReferenceCollection(bool nextToken)
{
    DepthScope depth(*this);
    std::vector<std::shared_ptr<DocumentReference<T>>> references;
    ReadArrayBegin(true);
    while (Token() != ReaderToken::EndOfArray)
    {
        if (IsNull())
        {
            Next();
            continue;
        }
        if (references.empty())
            references.reserve(5);
        references.push_back(ReadReference<T>(true));
    }
    ReadArrayEnd(nextToken);
    if (references.empty())
        return ReadOnlyList<std::shared_ptr<DocumentReference<T>>>::Empty();
    return MakeList(std::move(references));
}

template <class T, class ReadOne, class Create>
ReadOnlyList<std::shared_ptr<T>> DocumentReader::ReadCollection(const DataMap* collectionPatch, int capacity,
                                                                bool isRootCollection, ReadOne&& readOne,
                                                                Create&& create)
{
    DepthScope depth(*this);
    std::vector<std::shared_ptr<T>> documents;
    ReadArrayBegin(true);
    while (Token() != ReaderToken::EndOfArray)
    {
        if (IsNull())
        {
            Next();
            continue;
        }
        if (documents.empty())
            documents.reserve(static_cast<std::size_t>(capacity > 0 ? capacity : 10));
        documents.push_back(readOne(collectionPatch));
    }
    ReadArrayEnd(true);
    if (collectionPatch != nullptr)
        DocumentPatches::PatchCollection(documents, *collectionPatch, create, isRootCollection);
    if (documents.empty())
        return ReadOnlyList<std::shared_ptr<T>>::Empty();
    return MakeList(std::move(documents));
}

}  // namespace Ostrik::Data
