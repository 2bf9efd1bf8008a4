/*
 * Looks up values in patch maps, applies them to localized texts and holds the error and number
 * helpers of the header's conversion templates. GetDocument and the collection lookups build on
 * GetValue, so a null map reads like one without the key, and a value of the wrong kind becomes
 * null as well.
 */
#include "game/data/readers/document_patches.h"

namespace Ostrik::Data::DocumentPatches
{

const DataValue* GetValue(const DataMap* values, const char* key)
{
    if (key == nullptr)
        throw Engine::ArgumentNullException("key");
    return values != nullptr ? values->Find(key) : nullptr;
}

const DataMap* GetDocument(const DataMap* values, const char* key)
{
    const DataValue* value = GetValue(values, key);
    return value != nullptr && value->GetKind() == DataValue::Kind::Map ? &value->AsMap() : nullptr;
}

std::shared_ptr<const DataMap> GetDocumentCollection(const DataMap* values, const char* key)
{
    const DataValue* value = GetValue(values, key);
    if (value == nullptr)
        return nullptr;
    if (value->GetKind() == DataValue::Kind::Map)
        return std::shared_ptr<const DataMap>(std::make_shared<DataValue>(*value), &value->AsMap());
    if (value->GetKind() != DataValue::Kind::List)
        return nullptr;
    auto byId = std::make_shared<DataMap>();
    for (const DataValue& item : value->AsList())
    {
        // Items of other kinds have no id to be keyed by: [{"Id": "a"}, 5, {}] gives a map with
        // the one key a.
        if (item.GetKind() != DataValue::Kind::Map)
            continue;
        const DataValue* id = item.AsMap().Find("Id");
        std::string text = id != nullptr ? id->ToString() : std::string();
        if (!text.empty())
            byId->Set(std::move(text), item);
    }
    return byId;
}

std::shared_ptr<const DataMap> GetCollectionPatch(const DataMap* collections, const char* schemaName,
                                                  const char* schemaId)
{
    if (collections == nullptr)
        return nullptr;
    // The id is tried when the name is missing or holds neither a map nor a list. An empty list
    // under the name still gives a non-null empty map, which ends the search here.
    if (auto byName = GetDocumentCollection(collections, schemaName))
        return byName;
    return GetDocumentCollection(collections, schemaId);
}

void ThrowNullConversion(std::string_view typeName)
{
    throw Engine::InvalidOperationException("Unable to convert null value to type '" + std::string(typeName) +
                                            "'.");
}

void ThrowInvalidCast(const DataValue& value, std::string_view typeName)
{
    const char* kind = value.GetKind() == DataValue::Kind::List ? "List" : "Map";
    throw Engine::InvalidCastException(std::string("Invalid cast from '") + kind + "' to '" +
                                       std::string(typeName) + "'.");
}

std::int32_t ParseEnumNumber(std::string_view text)
{
    if (text.empty())
        throw Engine::ArgumentException("Must specify valid information for parsing in the string.", "value");
    // One leading sign is skipped and at least one digit must follow: "-12" passes, while "-" and
    // "1.5" are reported as not found.
    const std::size_t digits = text[0] == '-' || text[0] == '+' ? 1 : 0;
    const bool numeric =
        text.size() > digits && text.find_first_not_of("0123456789", digits) == std::string_view::npos;
    if (!numeric)
        throw Engine::ArgumentException("Requested value '" + std::string(text) + "' was not found.");
    return InvariantText::ParseInteger<std::int32_t>(text);
}

void PatchLocalizedString(const DataMap* values, const char* key, std::shared_ptr<LocalizedString>& value)
{
    const DataValue* stored = GetValue(values, key);
    if (stored == nullptr)
        return;
    if (stored->GetKind() != DataValue::Kind::Map)
    {
        value = nullptr;
        return;
    }
    // An existing text is changed in place, so other holders of the same pointer see the new
    // entries too.
    if (value == nullptr)
        value = std::make_shared<LocalizedString>();
    // A null text is passed on as an empty NullableString, which is distinct from an empty text.
    for (const auto& [code, text] : stored->AsMap())
        value->Set(code, text.IsNull() ? NullableString() : NullableString(text.ToString()));
}

}  // namespace Ostrik::Data::DocumentPatches
