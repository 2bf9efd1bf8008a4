#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/exceptions.h"
#include "game/data/model/data_value.h"
#include "game/data/model/document_reference.h"
#include "game/data/model/enum_names.h"
#include "game/data/model/field_values.h"
#include "game/data/model/localized_string.h"
#include "game/data/model/read_only_list.h"
#include "game/data/readers/invariant_convert.h"

// Everything that reads a patch map: finding the sub-patches of a collection, a document or a
// member, converting patch values to member types, overriding members and editing collections.
// Patch maps are never changed; only the field or list handed in is.
namespace Ostrik::Data::DocumentPatches
{

// The value under `key`, or null when `values` is null or lacks it. An argument-null error ("key")
// for a missing key.
const DataValue* GetValue(const DataMap* values, const char* key);
// The map under `key`, or null.
const DataMap* GetDocument(const DataMap* values, const char* key);
// The collection patch under `key`: a map as it stands, a list turned into a map keyed by each
// item's "Id" text (a repeated id keeps its first place and takes the later item; items without an
// id dropped), anything else null.
std::shared_ptr<const DataMap> GetDocumentCollection(const DataMap* values, const char* key);
// A root collection's patch: under the schema name, or failing that under the schema id.
std::shared_ptr<const DataMap> GetCollectionPatch(const DataMap* collections, const char* schemaName,
                                                  const char* schemaId);

[[noreturn]] void ThrowNullConversion(std::string_view typeName);
[[noreturn]] void ThrowInvalidCast(const DataValue& value, std::string_view typeName);
// Enumeration parsing: a name in any case, or a number, which need not name a value.
std::int32_t ParseEnumNumber(std::string_view text);

namespace Detail
{

template <class T>
struct IsOptional : std::false_type
{
};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type
{
};

template <class T>
std::string_view TypeName()
{
    if constexpr (std::is_enum_v<T>)
        return EnumMembers<T>::Name;
    else if constexpr (std::is_same_v<T, bool>)
        return "Boolean";
    else if constexpr (std::is_same_v<T, float>)
        return "Single";
    else if constexpr (std::is_same_v<T, std::string>)
        return "String";
    else
        return InvariantText::IntegerTypeName<T>();
}

// The plain value's invariant conversion to a bool, an integer, a float or a text.
template <class Target>
Target ConvertPlain(const DataValue& value)
{
    switch (value.GetKind())
    {
        case DataValue::Kind::Text:
            return Invariant::Convert<Target>(value.AsText());
        case DataValue::Kind::Integer:
            return Invariant::Convert<Target>(value.AsInteger());
        case DataValue::Kind::Real:
            return Invariant::Convert<Target>(value.AsReal());
        case DataValue::Kind::Boolean:
            return Invariant::Convert<Target>(value.AsBoolean());
        default:
            ThrowInvalidCast(value, TypeName<Target>());
    }
}

template <class E>
E ParseEnumIgnoringCase(const std::string& text)
{
    std::string_view trimmed = InvariantText::TrimNumberWhiteSpace(text);
    for (const auto& member : EnumMembers<E>::Members())
    {
        const std::string_view name = member.name;
        if (name.size() == trimmed.size() &&
            std::equal(name.begin(), name.end(), trimmed.begin(),
                       [](char a, char b)
                       {
                           const auto lower = [](char c)
                           { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
                           return lower(a) == lower(b);
                       }))
            return member.value;
    }
    return static_cast<E>(ParseEnumNumber(trimmed));
}

}  // namespace Detail

// A patch value as a member type: NullableString, bool, std::optional<bool>, std::int32_t, float or a
// pick-list enumeration. Null gives the empty value of a nullable type and an invalid-operation error
// for any other; texts and numbers change type with the invariant rules (halves to even into
// integers); enumerations take a name in any case or a number.
template <class T>
T ConvertTo(const DataValue& value)
{
    if constexpr (Detail::IsOptional<T>::value)
    {
        if (value.IsNull())
            return std::nullopt;
        if constexpr (std::is_same_v<T, NullableString>)
        {
            if (value.GetKind() == DataValue::Kind::Text)
                return value.AsText();
        }
        return ConvertTo<typename T::value_type>(value);
    }
    else
    {
        if (value.IsNull())
            ThrowNullConversion(Detail::TypeName<T>());
        if constexpr (std::is_enum_v<T>)
        {
            if (value.GetKind() == DataValue::Kind::List || value.GetKind() == DataValue::Kind::Map)
                ThrowInvalidCast(value, Detail::TypeName<T>());
            return Detail::ParseEnumIgnoringCase<T>(value.ToString());
        }
        else
            return Detail::ConvertPlain<T>(value);
    }
}

// ConvertTo of the value under `key` when `values` holds it (a stored null included), else the default.
template <class T>
T GetAndCovertValue(const DataMap* values, const char* key, T defaultValue)
{
    const DataValue* value = GetValue(values, key);
    return value != nullptr ? ConvertTo<T>(*value) : std::move(defaultValue);
}

// Overrides `value` when the patch holds `key`.
template <class T>
void PatchValue(const DataMap* values, const char* key, T& value)
{
    if (const DataValue* stored = GetValue(values, key))
        value = ConvertTo<T>(*stored);
}

// A map sets the texts of its codes ("notes" included), keeping the others; anything else clears it.
void PatchLocalizedString(const DataMap* values, const char* key, std::shared_ptr<LocalizedString>& value);

// A map with a non-null "Id" gives a new reference; anything else clears it.
template <class T>
void PatchReference(const DataMap* values, const char* key, std::shared_ptr<DocumentReference<T>>& value)
{
    if (const DataValue* stored = GetValue(values, key))
        value = stored->GetKind() == DataValue::Kind::Map ? DocumentReference<T>::Create(&stored->AsMap())
                                                          : nullptr;
}

// A map gives one reference per non-null entry, its key as the id; a list one per item that is a map
// with a non-null "Id". Either replaces the list, also with an empty one; anything else leaves it.
template <class T>
void PatchReferenceCollection(const DataMap* values, const char* key,
                              ReadOnlyList<std::shared_ptr<DocumentReference<T>>>& value)
{
    const DataValue* stored = GetValue(values, key);
    if (stored == nullptr)
        return;
    std::vector<std::shared_ptr<DocumentReference<T>>> references;
    if (stored->GetKind() == DataValue::Kind::Map)
    {
        for (const auto& [id, entry] : stored->AsMap())
            if (!entry.IsNull())
                references.push_back(std::make_shared<DocumentReference<T>>(DataValue(id)));
    }
    else if (stored->GetKind() == DataValue::Kind::List)
    {
        for (const DataValue& item : stored->AsList())
            if (item.GetKind() == DataValue::Kind::Map)
                if (auto reference = DocumentReference<T>::Create(&item.AsMap()))
                    references.push_back(std::move(reference));
    }
    else
        return;
    value = ReadOnlyList<std::shared_ptr<DocumentReference<T>>>::Create(std::move(references));
}

namespace Detail
{

template <class T>
constexpr bool IsPlainMember =
    std::is_enum_v<T> || std::is_same_v<T, NullableString> || std::is_same_v<T, std::int32_t> ||
    std::is_same_v<T, float> || std::is_same_v<T, bool> || std::is_same_v<T, std::optional<bool>>;

template <class T>
requires IsPlainMember<T>
void PatchMember(const DataMap& patch, const char* name, T& value)
{
    PatchValue(&patch, name, value);
}
inline void PatchMember(const DataMap& patch, const char* name, std::shared_ptr<LocalizedString>& value)
{
    PatchLocalizedString(&patch, name, value);
}
template <class T>
void PatchMember(const DataMap& patch, const char* name, std::shared_ptr<DocumentReference<T>>& value)
{
    PatchReference(&patch, name, value);
}
template <class T>
void PatchMember(const DataMap& patch, const char* name,
                 ReadOnlyList<std::shared_ptr<DocumentReference<T>>>& value)
{
    PatchReferenceCollection(&patch, name, value);
}
// Sub-documents and their collections took their patches while they were read.
template <class T>
void PatchMember(const DataMap&, const char*, std::shared_ptr<T>&)
{
}
template <class T>
void PatchMember(const DataMap&, const char*, ReadOnlyList<std::shared_ptr<T>>&)
{
}

}  // namespace Detail

// Applies a document patch to the members just read, given in schema order.
template <class T, class... Fields>
void PatchMembers(const DataMap& documentPatch, Fields&... fields)
{
    static_assert(sizeof...(Fields) == T::MemberNames.size());
    std::size_t index = 0;
    (Detail::PatchMember(documentPatch, T::MemberNames[index++], fields), ...);
}

// Deletes, adds and (outside root collections) reorders the documents of one collection. Every
// entry counts as one position, whatever it does; `create` builds a new document from a patch map.
template <class T, class Create>
void PatchCollection(std::vector<std::shared_ptr<T>>& collection, const DataMap& collectionPatch,
                     Create&& create, bool isRootCollection)
{
    using Id = typename T::IdType;
    std::size_t position = 0;
    for (const auto& [key, value] : collectionPatch)
    {
        const Id id = ConvertTo<Id>(DataValue(key));
        const auto found =
            std::find_if(collection.begin(), collection.end(),
                         [&](const std::shared_ptr<T>& document) { return document->id == id; });
        if (value.IsNull())
        {
            if (found != collection.end())
                collection.erase(found);
        }
        else if (found == collection.end())
        {
            if (value.GetKind() == DataValue::Kind::Map)
                collection.push_back(create(&value.AsMap()));
        }
        else if (!isRootCollection && static_cast<std::size_t>(found - collection.begin()) != position)
        {
            std::shared_ptr<T> document = std::move(*found);
            collection.erase(found);
            // Earlier deletions or unknown ids can leave the position past the end: append instead.
            const std::size_t target = std::min(position, collection.size());
            collection.insert(collection.begin() + static_cast<std::ptrdiff_t>(target), std::move(document));
        }
        ++position;
    }
}

// A new document's embedded collection: every map among the collection patch's values, in order.
template <class T, class Create>
ReadOnlyList<std::shared_ptr<T>> CreateCollection(const DataMap* values, const char* key, Create&& create)
{
    const std::shared_ptr<const DataMap> patch = GetDocumentCollection(values, key);
    if (patch == nullptr)
        return ReadOnlyList<std::shared_ptr<T>>::Empty();
    std::vector<std::shared_ptr<T>> documents;
    for (const auto& entry : *patch)
        if (entry.second.GetKind() == DataValue::Kind::Map)
            documents.push_back(create(&entry.second.AsMap()));
    if (documents.empty())
        return ReadOnlyList<std::shared_ptr<T>>::Empty();
    return ReadOnlyList<std::shared_ptr<T>>::Create(std::move(documents));
}

// A new document's reference list: every map with an "Id" among the collection patch's values.
template <class T>
ReadOnlyList<std::shared_ptr<DocumentReference<T>>> CreateReferenceCollection(const DataMap* values,
                                                                              const char* key)
{
    const std::shared_ptr<const DataMap> patch = GetDocumentCollection(values, key);
    std::vector<std::shared_ptr<DocumentReference<T>>> references;
    if (patch != nullptr)
        for (const auto& entry : *patch)
            if (entry.second.GetKind() == DataValue::Kind::Map)
                if (auto reference = DocumentReference<T>::Create(&entry.second.AsMap()))
                    references.push_back(std::move(reference));
    if (references.empty())
        return ReadOnlyList<std::shared_ptr<DocumentReference<T>>>::Empty();
    return ReadOnlyList<std::shared_ptr<DocumentReference<T>>>::Create(std::move(references));
}

}  // namespace Ostrik::Data::DocumentPatches
