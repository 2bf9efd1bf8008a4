#pragma once

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/exceptions.h"
#include "game/data/model/data_value.h"
#include "game/data/model/document.h"
#include "game/data/model/document_reference.h"
#include "game/data/model/enum_names.h"
#include "game/data/model/field_values.h"
#include "game/data/model/read_only_dictionary.h"
#include "game/data/model/read_only_list.h"
#include "game/data/readers/reader_exception.h"

// The one pattern behind every typed lookup and index of the registry; the generated per-type
// lookups only name the list, the index and the parameter.
namespace Ostrik::Data::Lookups
{

inline const std::string& Required(const NullableString& key, const char* paramName)
{
    if (!key)
        throw Engine::ArgumentNullException(paramName);
    return *key;
}
template <class K>
requires(std::is_enum_v<K> || std::is_integral_v<K>) K Required(K key, const char*)
noexcept
{
    return key;
}

inline std::string KeyText(std::string_view key)
{
    return std::string(key);
}
template <class K>
requires(std::is_enum_v<K> || std::is_integral_v<K>) std::string KeyText(K key)
{
    if constexpr (std::is_enum_v<K>)
        return EnumToString(key);
    else
        return std::to_string(key);
}

template <class K, class T, class A>
const T* Find(const ReadOnlyDictionary<K, std::shared_ptr<T>>& index, const A& key, const char* paramName)
{
    std::shared_ptr<T> found;
    index.TryGetValue(Required(key, paramName), found);
    return found.get();
}

// The id index of a type: its list of all documents, which is sorted by id, searched in halves, so
// building it costs nothing. Among documents that share an id the last one answers, as in a
// dictionary filled in list order; documents without an id are never found.
template <class K, class T>
class IdIndex
{
public:
    IdIndex() = default;
    explicit IdIndex(ReadOnlyList<std::shared_ptr<T>> sortedById) : _documents(std::move(sortedById)) {}

    const T* Find(const K& key) const noexcept
    {
        const auto after = std::upper_bound(_documents.begin(), _documents.end(), key,
                                            [](const K& wanted, const std::shared_ptr<T>& document)
                                            { return Before(wanted, document->id); });
        if (after == _documents.begin())
            return nullptr;
        const T& last = **std::prev(after);
        return Same(last.id, key) ? &last : nullptr;
    }

private:
    // The order of the sorted list: no id first, then ids in ascending order.
    template <class Id>
    static bool Before(const K& wanted, const Id& id) noexcept
    {
        if constexpr (std::is_enum_v<Id>)
            return wanted < id;
        else
            return id.has_value() && wanted < std::string_view(*id);
    }
    template <class Id>
    static bool Same(const Id& id, const K& wanted) noexcept
    {
        if constexpr (std::is_enum_v<Id>)
            return id == wanted;
        else
            return id.has_value() && std::string_view(*id) == wanted;
    }

    ReadOnlyList<std::shared_ptr<T>> _documents;
};

template <class K, class T, class A>
const T* Find(const IdIndex<K, T>& index, const A& key, const char* paramName)
{
    return index.Find(Required(key, paramName));
}

template <class Index, class A>
const auto& Get(const Index& index, const A& key, const char* paramName, const char* keyName)
{
    using T = std::remove_cvref_t<decltype(*Find(index, key, paramName))>;
    if (const T* found = Find(index, key, paramName))
        return *found;
    throw Engine::ArgumentException("Unable find " + std::string(T::SchemaName) + " with " + keyName + " '" +
                                        KeyText(Required(key, paramName)) + "'.",
                                    paramName);
}

template <class Index, class A, class T>
bool TryGet(const Index& index, const A& key, const char* paramName, const T*& value)
{
    value = Find(index, key, paramName);
    return value != nullptr;
}

// The check after loading: exactly one top-level document of a single type.
template <class T>
void CheckSingle(const ReadOnlyList<std::shared_ptr<T>>& roots)
{
    if (roots.Count() == 0)
        throw ReaderException::MissingSingleDocument(T::SchemaName);
    if (roots.Count() > 1)
        throw ReaderException::RepeatedSingleDocument(T::SchemaName, roots.Count());
}

template <class D>
std::string DocumentIdText(const D& document)
{
    if constexpr (std::is_enum_v<std::decay_t<decltype(document.id)>>)
        return EnumToString(document.id);
    else
        return document.id.value_or(std::string());
}

// The check after loading: a reference with an id finds its document. Resolving it here also fills
// the reference's cache before anyone reads the registry.
template <class T, class D>
void CheckReference(const std::shared_ptr<DocumentReference<T>>& reference, std::string_view propertyName,
                    const D& owner)
{
    if (reference == nullptr || reference->Id().IsNull())
        return;
    const T* found = nullptr;
    try
    {
        found = reference->Value();
    }
    catch (const Engine::Exception&)
    {
    }
    if (found == nullptr)
        throw ReaderException::UnresolvedReference(D::SchemaName, propertyName, DocumentIdText(owner),
                                                   T::SchemaName, reference->Id().ToString());
}

template <class T, class D>
void CheckReferences(const ReadOnlyList<std::shared_ptr<DocumentReference<T>>>& references,
                     std::string_view propertyName, const D& owner)
{
    for (const auto& reference : references)
        CheckReference(reference, propertyName, owner);
}

// A failed call caches nothing, so it counts again next time.
template <class T>
const T& Single(const ReadOnlyList<std::shared_ptr<T>>& roots, const T*& cache)
{
    if (cache != nullptr)
        return *cache;
    const std::string name(T::SchemaName);
    if (roots.Count() == 0)
        throw Engine::InvalidOperationException("Unable to find " + name + " document. Please create " +
                                                name + " document before using this property.");
    if (roots.Count() > 1)
        throw Engine::InvalidOperationException(
            "There is a multiple variants of " + name +
            " document. Please remove the excess before using this property.");
    cache = roots[0].get();
    return *cache;
}

template <class T>
void Collect(std::vector<std::shared_ptr<T>>& list, std::size_t capacity,
             const std::shared_ptr<Document>& owner, T& value)
{
    if (list.capacity() == 0)
        list.reserve(capacity);
    list.emplace_back(owner, &value);
}

// A present text id and the position of its document, ordered by SortTextKeys.
struct TextKey
{
    std::string_view text;
    std::uint32_t index;
};

// Sorts ascending by text (ordinal), equal texts in the order given. Ids of one type share long
// starts, so texts are compared eight bytes at a time as numbers: sorted by the eight bytes past what
// all of them share, then each run that ties on those by the next eight, and so on.
void SortTextKeys(std::span<TextKey> keys);

// Sorted by the documents' order; documents that share an id keep the order they were found in.
template <class T>
ReadOnlyList<std::shared_ptr<T>> SortAll(std::vector<std::shared_ptr<T>> documents)
{
    using List = ReadOnlyList<std::shared_ptr<T>>;
    if (documents.empty())
        return List::Empty();
    // The order of CompareTo: no id first, then ids in ascending order.
    using Id = std::decay_t<decltype(documents.front()->id)>;
    if constexpr (std::is_enum_v<Id>)
    {
        const auto before = [](const std::shared_ptr<T>& a, const std::shared_ptr<T>& b)
        { return a->id < b->id; };
        if (!std::is_sorted(documents.begin(), documents.end(), before))
            std::stable_sort(documents.begin(), documents.end(), before);
        return List::Create(std::move(documents));
    }
    else
    {
        // Most lists are read in id order and are taken as they are, with nothing copied out.
        const auto inOrder = [&]
        {
            for (std::size_t i = 1; i < documents.size(); ++i)
            {
                const Id& previous = documents[i - 1]->id;
                const Id& id = documents[i]->id;
                if (previous && (!id || std::string_view(*id) < std::string_view(*previous)))
                    return false;
            }
            return true;
        };
        if (inOrder())
            return List::Create(std::move(documents));
        // Filled in place: a growing vector's call per key costs more than the key.
        std::vector<TextKey> keys(documents.size());
        std::size_t present = 0;
        std::vector<std::uint32_t> absent;
        for (std::size_t i = 0; i < documents.size(); ++i)
        {
            if (const Id& id = documents[i]->id)
                keys[present++] = {*id, static_cast<std::uint32_t>(i)};
            else
                absent.push_back(static_cast<std::uint32_t>(i));
        }
        keys.resize(present);
        SortTextKeys(keys);
        std::vector<std::shared_ptr<T>> result;
        result.reserve(documents.size());
        for (const std::uint32_t at : absent)
            result.push_back(std::move(documents[at]));
        for (const TextKey& key : keys)
            result.push_back(std::move(documents[key.index]));
        return List::Create(std::move(result));
    }
}

void WarnDuplicateId(std::string_view schemaName, const std::string& id, int count);
void WarnDuplicateKey(std::string_view schemaName, std::string_view keyName, const std::string& key,
                      int count);

// One warning per id that several documents share; the index keeps the last of them.
template <class T>
void WarnDuplicateIds(const ReadOnlyList<std::shared_ptr<T>>& all)
{
    const auto present = [](const auto& id)
    {
        if constexpr (std::is_enum_v<std::decay_t<decltype(id)>>)
            return true;
        else
            return id.has_value();
    };
    for (int i = 0; i < all.Count();)
    {
        int end = i + 1;
        while (end < all.Count() && all[end]->id == all[i]->id)
            ++end;
        if (end - i > 1 && present(all[i]->id))
        {
            if constexpr (std::is_enum_v<std::decay_t<decltype(all[i]->id)>>)
                WarnDuplicateId(T::SchemaName, EnumToString(all[i]->id), end - i);
            else
                WarnDuplicateId(T::SchemaName, *all[i]->id, end - i);
        }
        i = end;
    }
}

// A secondary-key index of a type: one open-addressed table of the documents, built once from the
// sorted list, so building it makes one allocation instead of one per document. Among documents that
// share a key the last one answers, as in a dictionary filled in list order; null text keys are left
// out. With a key name one warning per key that several documents share.
template <class K, class T>
class KeyIndex
{
public:
    KeyIndex() = default;
    template <class Select>
    KeyIndex(const ReadOnlyList<std::shared_ptr<T>>& list, Select keySelector, std::string_view keyName = {})
    {
        if (list.Count() == 0)
            return;
        std::size_t capacity = 8;
        while (capacity < static_cast<std::size_t>(list.Count()) * 2)
            capacity *= 2;
        _slots.resize(capacity);
        std::vector<std::pair<K, int>> shared;  // rare, so a list
        for (const auto& document : list)
        {
            const auto& key = keySelector(*document);
            if constexpr (std::is_same_v<std::decay_t<decltype(key)>, NullableString>)
            {
                if (key)
                    Add(K(*key), *document, keyName, shared);
            }
            else
                Add(key, *document, keyName, shared);
        }
        for (const auto& [key, count] : shared)
            WarnDuplicateKey(T::SchemaName, keyName, KeyText(key), count);
    }

    const T* Find(const K& key) const noexcept
    {
        if (_slots.empty())
            return nullptr;
        const std::size_t mask = _slots.size() - 1;
        for (std::size_t at = std::hash<K>{}(key)&mask;; at = (at + 1) & mask)
        {
            const Slot& slot = _slots[at];
            if (slot.document == nullptr)
                return nullptr;
            if (slot.key == key)
                return slot.document;
        }
    }

private:
    struct Slot
    {
        K key{};
        const T* document = nullptr;
    };

    void Add(const K& key, const T& document, std::string_view keyName,
             std::vector<std::pair<K, int>>& shared)
    {
        const std::size_t mask = _slots.size() - 1;
        for (std::size_t at = std::hash<K>{}(key)&mask;; at = (at + 1) & mask)
        {
            Slot& slot = _slots[at];
            if (slot.document == nullptr)
            {
                slot = {key, &document};
                return;
            }
            if (slot.key == key)
            {
                slot.document = &document;
                if (keyName.empty())
                    return;
                const auto counted =
                    std::find_if(shared.begin(), shared.end(), [&](const auto& c) { return c.first == key; });
                if (counted == shared.end())
                    shared.emplace_back(key, 2);
                else
                    ++counted->second;
                return;
            }
        }
    }

    std::vector<Slot> _slots;  // a power of two long, at most half full
};

template <class K, class T, class A>
const T* Find(const KeyIndex<K, T>& index, const A& key, const char* paramName)
{
    return index.Find(Required(key, paramName));
}

// Id conversions of the resolver: a reference's id as read, brought to the type of the target's id.
NullableString ToTextId(const DataValue& id);
std::int64_t ToInt64Id(const DataValue& id);
template <class E>
E ToEnumId(const DataValue& id)
{
    return static_cast<E>(static_cast<std::int32_t>(ToInt64Id(id)));
}

}  // namespace Ostrik::Data::Lookups
