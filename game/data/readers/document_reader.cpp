/*
 * Turns the tokens of a Reader into a data set or generic maps in one forward pass. ReadGameData
 * drives the data-set read: it takes the change number, sends known collections with their patches
 * to ReadRootCollection, checks that the stream ends and then picks the languages. ReadAny,
 * ReadObject and ReadArray recurse into one another, while SkipAny walks the same shapes without
 * building them. All of them share the reader's position, so each must stop on the token its
 * caller expects, which `nextToken` settles.
 */
#include "game/data/readers/document_reader.h"

#include <algorithm>
#include <limits>
#include <variant>

#include "game/data/data_set.h"
#include "game/data/readers/json_reader.h"

namespace Ostrik::Data
{

// Runs inside the constructor, and a constructor that throws gets no destructor call, so the count
// is taken back here. The error still receives the value before the decrement, one above the
// limit.
void DocumentReader::DepthScope::ThrowTooDeep()
{
    const std::int64_t depth = _owner._depth--;
    throw ReaderException::NestingIsTooDeep(&_owner._reader, depth, Reader::MaxNestingDepth);
}

// A missing member and a value that is neither null nor a map both return true with `patch` null,
// so the sub-document is kept without a patch. A null `document` counts as a missing member.
// `patch` is reset first so that nothing from an earlier call survives.
bool DocumentReader::DocumentPatch::SubDocument(const char* member, const DataMap*& patch) const
{
    patch = nullptr;
    const DataValue* value = DocumentPatches::GetValue(document, member);
    if (value == nullptr)
        return true;
    if (value->IsNull())
        return false;
    if (value->GetKind() == DataValue::Kind::Map)
        patch = &value->AsMap();
    return true;
}

void DocumentReader::ThrowUnexpected(std::initializer_list<ReaderToken> expected)
{
    ReaderException error = ReaderException::UnexpectedToken(
        &_reader, std::span<const ReaderToken>(expected.begin(), expected.size()));
    // Only a member announced through At is named; with none set the error goes out without one.
    if (!_propertyName.empty())
        error.About(_propertyName, _schemaName);
    throw error;
}

std::string_view DocumentReader::MemberName()
{
    return MemberName(CurrentNode());
}

// The returned view points into the node, the reader's raw characters or _name, which the next
// decoded name overwrites. Callers must use or copy it before they advance.
std::string_view DocumentReader::OtherMemberName(const ReaderNode& node)
{
    if (node.Token() != ReaderToken::Member && node.Token() != ReaderToken::Value)
        ThrowUnexpected({ReaderToken::Member, ReaderToken::Value});
    if (node.Kind() == ReaderNode::ValueKind::Text)
        return node.Text();
    // JSON names without escapes are their raw characters; anything else is decoded once.
    const IStrongBox* box = node.Box();
    // The dynamic_cast runs only while the box differs from the remembered one. After that a
    // pointer comparison is enough to allow the static_cast here and in MatchName.
    if (box != nullptr && box != _jsonBox && dynamic_cast<const JsonReader::JsonValueBox*>(box) != nullptr)
        _jsonBox = box;  // a reader keeps one box for all its values
    if (box != nullptr && box == _jsonBox)
    {
        const std::string_view raw = static_cast<const JsonReader::JsonValueBox*>(box)->Raw();
        if (raw.find('\\') == std::string_view::npos)
            return raw;
    }
    _name = node.AsString();
    return _name;
}

std::string DocumentReader::ReadMember(bool nextToken)
{
    // Copied before Next, because the view is valid only for the current token.
    std::string name(MemberName());
    if (nextToken)
        Next();
    return name;
}

int DocumentReader::ReadMemberIndex(std::span<const std::string_view> names)
{
    return ReadMemberIndex(CurrentNode(), names);
}

bool DocumentReader::NextMember(std::span<const std::string_view> names, int& index)
{
    const ReaderNode node = CurrentNode();
    if (node.Token() == ReaderToken::EndOfObject)
        return false;
    index = ReadMemberIndex(node, names);
    return true;
}

int DocumentReader::ReadMemberIndex(const ReaderNode& node, std::span<const std::string_view> names)
{
    const std::string_view name = MemberName(node);
    int index = -1;
    for (std::size_t i = 0; i < names.size(); ++i)
    {
        if (names[i].size() == name.size() && names[i] == name)
        {
            index = static_cast<int>(i);
            break;
        }
    }
    // Advances after the comparison, which still reads the current token's text. An unknown name
    // advances too, so with -1 the caller stands on the member's value and has to skip it.
    Next();
    return index;
}

void DocumentReader::ThrowIfNull(std::string_view expected, std::string_view propertyName,
                                 std::string_view schemaName)
{
    if (IsNull())
        throw ReaderException::UnexpectedNullValue(expected, propertyName, schemaName, &_reader);
}

// On true the reader still stands on the value and the caller has to advance. On false the null is
// already behind it and there is nothing to convert.
bool DocumentReader::OtherScalarNode(const ReaderNode& node, bool required, std::string_view expected,
                                     std::string_view propertyName, std::string_view schemaName)
{
    if (node.Token() == ReaderToken::Null)
    {
        if (required)
            throw ReaderException::UnexpectedNullValue(expected, propertyName, schemaName, &_reader);
        Next();
        return false;
    }
    if (node.Token() != ReaderToken::Value)
        ThrowUnexpected({ReaderToken::Value});
    return true;
}

void DocumentReader::ThrowIfNotValue()
{
    if (Token() != ReaderToken::Value)
        ThrowUnexpected({ReaderToken::Value});
}

DataValue DocumentReader::CurrentValue()
{
    const ReaderNode node = CurrentNode();
    // A text is the one kind that needs a copy; a node's own text is copied once, never twice.
    if (node.Kind() == ReaderNode::ValueKind::Text)
        return DataValue(std::string(node.Text()));
    // Our JSON reader's box holds a text for every value, numbers included.
    if (const JsonReader::JsonValueBox* box = JsonBox(node))
        return DataValue(box->Text());
    PlainValue plain = node.AsObject();
    // `plain` is not const so that a string can be moved out of it. Types without a branch of
    // their own fall back to the node's text.
    return std::visit(
        [&](auto& value) -> DataValue
        {
            using V = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<V, std::monostate>)
                return DataValue();
            else if constexpr (std::is_same_v<V, bool>)
                return DataValue(value);
            else if constexpr (std::is_same_v<V, std::int32_t> || std::is_same_v<V, std::uint32_t> ||
                               std::is_same_v<V, std::int64_t>)
                return DataValue(static_cast<std::int64_t>(value));
            else if constexpr (std::is_same_v<V, std::uint64_t>)
            {
                // Integers are kept as signed 64-bit: 9223372036854775807 still fits, while
                // 9223372036854775808 becomes a double, where large values can lose their last
                // digits.
                if (value <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
                    return DataValue(static_cast<std::int64_t>(value));
                return DataValue(static_cast<double>(value));
            }
            else if constexpr (std::is_same_v<V, float> || std::is_same_v<V, double>)
                return DataValue(static_cast<double>(value));
            else if constexpr (std::is_same_v<V, std::string>)
                return DataValue(std::move(value));
            else
                return DataValue(node.AsString());
        },
        plain);
}

DataValue DocumentReader::ReadAny(bool nextToken)
{
    DataValue value;
    switch (Token())
    {
        case ReaderToken::BeginArray:
            // Containers are read with false so that the reader stops on their closing token, just
            // as it stands on a null or a scalar. The single Next at the end then serves every
            // kind.
            value = DataValue(ReadArray(false));
            break;
        case ReaderToken::BeginObject:
            value = DataValue(ReadObject(false));
            break;
        case ReaderToken::Null:
            break;
        case ReaderToken::Value:
            value = CurrentValue();
            break;
        // The end of the stream lands here as well, so a truncated array ends in an error instead
        // of an endless loop.
        default:
            ThrowUnexpected(
                {ReaderToken::BeginArray, ReaderToken::BeginObject, ReaderToken::Null, ReaderToken::Value});
    }
    if (nextToken)
        Next();
    return value;
}

void DocumentReader::SkipAny(bool nextToken)
{
    switch (Token())
    {
        case ReaderToken::BeginArray:
        {
            // Skipped content counts against the same nesting limit as content that is kept, since
            // the recursion is just as deep.
            DepthScope depth(*this);
            Next();
            while (Token() != ReaderToken::EndOfArray)
                SkipAny(true);
            break;
        }
        case ReaderToken::BeginObject:
        {
            DepthScope depth(*this);
            Next();
            while (Token() != ReaderToken::EndOfObject)
            {
                // Called for its token check alone; the name is dropped.
                MemberName();
                Next();
                SkipAny(true);
            }
            break;
        }
        case ReaderToken::Null:
        case ReaderToken::Value:
            break;
        default:
            ThrowUnexpected(
                {ReaderToken::BeginArray, ReaderToken::BeginObject, ReaderToken::Null, ReaderToken::Value});
    }
    if (nextToken)
        Next();
}

DataMap DocumentReader::ReadObject(bool nextToken)
{
    DepthScope depth(*this);
    DataMap map;
    ReadObjectBegin(true);
    while (Token() != ReaderToken::EndOfObject)
    {
        // Read in a statement of its own, because two reads among the arguments of one call could
        // run in either order.
        std::string name = ReadMember(true);
        map.Set(std::move(name), ReadAny(true));
    }
    ReadObjectEnd(nextToken);
    return map;
}

// Nulls stay in the list as null values, unlike in ReadCollection and ReadReferenceCollection,
// which drop them.
DataList DocumentReader::ReadArray(bool nextToken)
{
    DepthScope depth(*this);
    DataList list;
    ReadArrayBegin(true);
    while (Token() != ReaderToken::EndOfArray)
        list.push_back(ReadAny(true));
    ReadArrayEnd(nextToken);
    return list;
}

std::shared_ptr<LocalizedString> DocumentReader::ReadLocalizedString(bool nextToken)
{
    DepthScope depth(*this);
    auto text = Make<LocalizedString>();
    ReadObjectBegin(true);
    for (ReaderNode node = CurrentNode(); node.Token() != ReaderToken::EndOfObject; node = CurrentNode())
    {
        std::string code(MemberName(node));
        Next();
        std::string value;
        // Fetched again because the earlier node still describes the name.
        node = CurrentNode();
        if (node.Token() == ReaderToken::Value)
            value = TextOf(node);
        else if (node.Token() == ReaderToken::Null)
            value = DataValue().ToString();
        else
            ThrowUnexpected({ReaderToken::Value, ReaderToken::Null});
        Next();
        // "notes" is left out only after its value has passed the token check and been consumed.
        // PatchLocalizedString makes no such exception.
        if (std::string_view(code) != "notes")
            text->Set(code, std::move(value));
    }
    ReadObjectEnd(nextToken);
    return text;
}

void DocumentReader::ReadGameData(DataSet& dataSet, const DataMap* patch)
{
    static constexpr std::string_view kTopLevel[] = {"ChangeNumber", "Collections"};
    DepthScope depth(*this);
    ReadObjectBegin(true);
    while (Token() != ReaderToken::EndOfObject)
    {
        switch (ReadMemberIndex(kTopLevel))
        {
            case 0:
                if (IsNull())
                    dataSet.changeNumber = 0;
                else
                {
                    // Set before the check so that an unexpected token is reported against this
                    // member, and cleared after the conversion so that later errors do not name
                    // it.
                    At("ChangeNumber", "GameData");
                    ThrowIfNotValue();
                    // The version the backend's is matched against: a whole number as written, not a
                    // text or a fraction that happens to convert.
                    if (const TypeCode type = CurrentNode().ValueType();
                        type < TypeCode::Byte || type > TypeCode::UInt64)
                        throw ReaderException::InvalidValue(
                            "value of Integer type", "ChangeNumber", "GameData",
                            "the change number is not written as a whole number.", &_reader);
                    // The type test lets wider integers through, so the narrowing to 32 bits
                    // happens here, and an overflow raised by it becomes the invalid-value error.
                    dataSet.changeNumber = ScalarValue<std::int32_t>(CurrentNode(), "value of Integer type",
                                                                     "ChangeNumber", "GameData");
                    At({}, {});
                }
                Next();
                break;
            case 1:
            {
                DepthScope collectionsDepth(*this);
                // Null when there is no patch or it holds no map under this name.
                const DataMap* collectionsPatch = DocumentPatches::GetDocument(patch, "Collections");
                ReadObjectBegin(true);
                while (Token() != ReaderToken::EndOfObject)
                {
                    const int index = SchemaIndex(MemberName());
                    Next();
                    // An unknown schema is skipped whatever the patch says about it. A null
                    // collection is passed over too, and its patch with it, since patches are
                    // handed on only through ReadRootCollection.
                    if (index < 0)
                        SkipAny(true);
                    else if (IsNull())
                        Next();
                    else
                        ReadRootCollection(index, dataSet, collectionsPatch);
                }
                ReadObjectEnd(true);
                break;
            }
            default:
                SkipAny(true);
                break;
        }
    }
    ReadObjectEnd(true);
    // Only white space and comments may follow: a doubled or spliced download must not load in part.
    if (!IsEndOfStream())
        ThrowUnexpected({ReaderToken::EndOfStream});
    // Has to come last: the project settings can stand anywhere among the collections.
    SelectLanguages(dataSet);
}

// Only the first project settings count. Without them, or without a languages text, both language
// fields of the data set stay as they were, even if a primary language is set.
void DocumentReader::SelectLanguages(DataSet& dataSet)
{
    if (dataSet.rootProjectSettings.Count() == 0)
        return;
    const ProjectSettings& settings = *dataSet.rootProjectSettings[0];
    if (!settings.languages || settings.languages->empty())
        return;
    std::vector<std::string> languages;
    const std::string& text = *settings.languages;
    std::size_t start = 0;
    // Empty pieces are dropped: in "DE;EN-US, FR" the pieces end at 2, 8, 9 and 12, and the empty
    // one at 9 is left out. After the last piece `start` is one past the size, which ends the
    // loop.
    while (start <= text.size())
    {
        const std::size_t end = std::min(text.find_first_of(";,| ", start), text.size());
        if (end > start)
            languages.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    // The configured language wins, then the first one listed. EN-US is left for a text of
    // separators only, such as ";".
    std::string primary = settings.primaryLanguage && !settings.primaryLanguage->empty()
                              ? *settings.primaryLanguage
                          : !languages.empty() ? languages.front()
                                               : std::string("EN-US");
    // Removing the primary before appending it avoids a second entry, and a primary the text did
    // not list still gets in. With DE as primary the example above becomes EN-US, FR, DE before
    // sorting.
    if (const auto found = std::find(languages.begin(), languages.end(), primary); found != languages.end())
        languages.erase(found);
    languages.push_back(primary);
    std::stable_sort(languages.begin(), languages.end(),
                     [](const std::string& a, const std::string& b)
                     { return LocalizedString::KeyComparer(a, b) < 0; });
    dataSet.primaryLanguage = std::move(primary);
    dataSet.languages = ReadOnlyList<std::string>::Create(std::move(languages));
}

}  // namespace Ostrik::Data
