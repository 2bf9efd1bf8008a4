/*
 * Gives read access to a shared hash map and throws from every operation that would change it.
 * Reads go through InnerDictionary, which puts one static empty map in place of a null pointer, so
 * a view without a map behaves as an empty one and the methods need no null checks. Values are
 * compared with FieldEquals, while the hash comes from the identity of the wrapped map.
 * Enumeration follows the map's own unordered sequence.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/exceptions.h"
#include "game/data/model/field_values.h"

namespace Ostrik::Data
{

// A read-only view over the registry's indexes. Copies share the wrapped map, which the view never changes.
template <class KeyT, class ValueT>
class ReadOnlyDictionary
{
public:
    using Map = std::unordered_map<KeyT, ValueT>;
    using Pair = std::pair<const KeyT, ValueT>;
    using const_iterator = typename Map::const_iterator;

    ReadOnlyDictionary() = default;
    explicit ReadOnlyDictionary(std::shared_ptr<const Map> dictionary) : _dictionary(std::move(dictionary)) {}

    static const ReadOnlyDictionary& Empty()
    {
        static const ReadOnlyDictionary empty;
        return empty;
    }
    // One object per key and value type. Its fixed address makes views without a map count as the
    // same map in Equals and GetHashCode.
    static const Map& EmptyDictionary()
    {
        static const Map empty;
        return empty;
    }
    static ReadOnlyDictionary Create(std::shared_ptr<const Map> map)
    {
        // A null map gives a copy of the empty view.
        return map ? ReadOnlyDictionary(std::move(map)) : Empty();
    }

    // Throws on an absent key, where the map's own operator would insert one. The reference lasts
    // as long as some view or other owner keeps the map alive.
    const ValueT& operator[](const KeyT& key) const
    {
        const auto found = InnerDictionary().find(key);
        if (found == InnerDictionary().end())
            throw Engine::KeyNotFoundException("The given key was not present in the dictionary.");
        return found->second;
    }
    bool TryGetValue(const KeyT& key, ValueT& value) const
    {
        const auto found = InnerDictionary().find(key);
        if (found == InnerDictionary().end())
        {
            // An absent key overwrites the caller's value with a default one, so no earlier
            // content survives a failed lookup.
            value = ValueT{};
            return false;
        }
        value = found->second;
        return true;
    }
    bool ContainsKey(const KeyT& key) const { return InnerDictionary().contains(key); }
    bool ContainsValue(const ValueT& value) const
    {
        // Values have no index, so this walks the whole map in the worst case; the lookups by key
        // don't.
        for (const auto& [key, item] : InnerDictionary())
            if (FieldEquals(item, value))
                return true;
        return false;
    }
    bool Contains(const std::pair<KeyT, ValueT>& pair) const
    {
        const auto found = InnerDictionary().find(pair.first);
        return found != InnerDictionary().end() && FieldEquals(found->second, pair.second);
    }
    void CopyTo(std::vector<std::pair<KeyT, ValueT>>& array, int arrayIndex) const
    {
        // Tested before the first write, so a failed call leaves the array untouched. Three
        // entries at `arrayIndex` 3 need 6 places, and an array of 5 throws. The negative test
        // comes first because the cast would turn -1 into a huge number.
        if (arrayIndex < 0 || static_cast<std::size_t>(arrayIndex) + InnerDictionary().size() > array.size())
            throw Engine::ArgumentException("Destination array was not long enough.", "arrayIndex");
        auto out = array.begin() + arrayIndex;
        // The array must already have its elements: they are assigned over, not appended.
        for (const auto& pair : InnerDictionary())
            *out++ = pair;
    }
    int Count() const noexcept { return static_cast<int>(InnerDictionary().size()); }
    bool IsReadOnly() const noexcept { return true; }
    // Keys and Values walk the same unchanged map, so position i in one belongs to position i in
    // the other.
    std::vector<KeyT> Keys() const
    {
        std::vector<KeyT> keys;
        for (const auto& pair : InnerDictionary())
            keys.push_back(pair.first);
        return keys;
    }
    std::vector<ValueT> Values() const
    {
        std::vector<ValueT> values;
        for (const auto& pair : InnerDictionary())
            values.push_back(pair.second);
        return values;
    }
    typename Map::key_equal Comparer() const { return InnerDictionary().key_eq(); }
    // Returns a copy that the caller may change without touching the view.
    Map ToDictionary() const { return InnerDictionary(); }
    const_iterator begin() const noexcept { return InnerDictionary().begin(); }
    const_iterator end() const noexcept { return InnerDictionary().end(); }

    [[noreturn]] void Set(const KeyT&, const ValueT&) const { Refuse(); }
    [[noreturn]] void Add(const KeyT&, const ValueT&) const { Refuse(); }
    [[noreturn]] void Add(const std::pair<KeyT, ValueT>&) const { Refuse(); }
    // Refuse doesn't return, which is why a bool function can do without a return statement.
    [[noreturn]] bool Remove(const KeyT&) const { Refuse(); }
    [[noreturn]] bool Remove(const std::pair<KeyT, ValueT>&) const { Refuse(); }
    [[noreturn]] void Clear() const { Refuse(); }

    // Equal when both enumerate pairwise equal pairs in the same order.
    bool Equals(const ReadOnlyDictionary& other) const
    {
        // Views of one map, or two views without a map, are equal without looking at the entries.
        return &InnerDictionary() == &other.InnerDictionary() || Equals(other.InnerDictionary());
    }
    bool Equals(const Map& other) const
    {
        // Equal sizes keep `theirs` from running past the end, as both iterators advance together
        // below.
        if (other.size() != InnerDictionary().size())
            return false;
        auto theirs = other.begin();
        for (const auto& [key, value] : InnerDictionary())
        {
            if (!(key == theirs->first) || !FieldEquals(value, theirs->second))
                return false;
            ++theirs;
        }
        return true;
    }
    // Copies of a view hash alike because they share the map; the entries aren't read.
    std::int32_t GetHashCode() const noexcept { return HashIdentity(&InnerDictionary()); }
    std::string ToString() const { return std::to_string(Count()); }
    friend bool operator==(const ReadOnlyDictionary& a, const ReadOnlyDictionary& b) { return a.Equals(b); }
    friend bool operator==(const ReadOnlyDictionary& a, const Map& b) { return a.Equals(b); }

private:
    // Every read passes through here, so a new method should use it and not `_dictionary`, which
    // is null in a default view.
    const Map& InnerDictionary() const noexcept { return _dictionary ? *_dictionary : EmptyDictionary(); }
    [[noreturn]] static void Refuse() { throw Engine::NotSupportedException(""); }

    // Shared ownership keeps the map, and references into it, alive while any copy of the view
    // exists.
    std::shared_ptr<const Map> _dictionary;
};

}  // namespace Ostrik::Data
