#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Ostrik::Data
{

// One node of a search tree over 8-character chunks packed into 64-bit keys (first character in
// the lowest byte). Inner nodes lead to the next chunk's node, leaves hold the strings.
class StringSet
{
public:
    // Keys must be strictly ascending; arrays of different lengths are an argument error.
    StringSet(std::vector<std::uint64_t> keys, std::vector<std::shared_ptr<const StringSet>> subSets);
    StringSet(std::vector<std::uint64_t> keys, std::vector<std::string> values);

    bool TryNarrow(std::uint64_t octet, const StringSet*& value) const noexcept;
    bool TryGetValue(std::uint64_t octet, const std::string*& value) const noexcept;

    bool IsLeaf() const noexcept { return _subSets.empty() && !_values.empty(); }
    std::size_t Count() const noexcept { return _keys.size(); }

private:
    friend class StringLookupTable;

    // Index of `key` or -1: one or two comparisons, a scan up to five keys, else a binary search.
    std::ptrdiff_t Find(std::uint64_t key) const noexcept;

    std::vector<std::uint64_t> _keys;
    std::vector<std::shared_ptr<const StringSet>> _subSets;
    std::vector<std::string> _values;
};

// Recognises known ASCII strings of 1 to 64 characters straight from raw input, bytes or UTF-16
// characters, without decoding or allocating, and hands out one shared instance per string.
// Its contents change allocations only, never what a reader yields.
class StringLookupTable
{
public:
    static constexpr int MAX_STRING_SIZE = 64;

    // One root per length 0..64; a shorter array is padded with empty roots, a longer one cut.
    explicit StringLookupTable(std::vector<std::shared_ptr<const StringSet>> table);

    // Builds the trees of a list of strings; strings that cannot be known (empty, longer than 64,
    // non-ASCII, with a backslash) and repeats are left out.
    static StringLookupTable FromStrings(std::span<const std::string_view> strings);

    // The shared empty string, the answer for a count of 0.
    static const std::string& EmptyString() noexcept;

    // Argument errors: a missing array ("bytes"/"chars"), a negative count ("count"), a negative
    // offset or a range past the array ("offset").
    bool TryGetString(const std::uint8_t* bytes, std::size_t length, std::int64_t offset, std::int64_t count,
                      const std::string*& value) const;
    bool TryGetString(const char16_t* chars, std::size_t length, std::int64_t offset, std::int64_t count,
                      const std::string*& value) const;
    // The readers' path over UTF-8 text; no argument checks needed.
    bool TryGetString(std::string_view text, const std::string*& value) const noexcept;
    // The same lookup answering with a view of the shared string, without reading the string itself.
    bool TryGetText(std::string_view text, std::string_view& value) const noexcept
    {
        const std::string_view known = KnownText(text);
        if (known.data() != nullptr)
            value = known;
        return known.data() != nullptr;
    }
    // The same answer returned in registers: the shared text, or a view without characters (null data)
    // for a text the table does not know.
    std::string_view KnownText(std::string_view text) const noexcept;

    // Packs up to eight elements from offset up to end into one key; 0 when offset is not below end.
    static std::uint64_t GetUInt64(const std::uint8_t* bytes, std::int64_t offset, std::int64_t end) noexcept;
    static std::uint64_t GetUInt64(const char16_t* chars, std::int64_t offset, std::int64_t end) noexcept;

private:
    // One known text of the index: its first and last eight bytes, the characters of the tree's answer
    // for it and where that answer stands in _values.
    struct Slot
    {
        std::uint64_t first = 0;
        std::uint64_t last = 0;
        const char* data = nullptr;
        std::uint32_t size = 0;
        std::uint32_t valueIndex = 0;
    };

    const Slot* Find(std::string_view text) const noexcept;

    template <class Element>
    bool Lookup(const Element* elements, std::size_t count, const std::string*& value) const noexcept;
    // Collects the texts the trees can answer into the flat index.
    void BuildIndex();
    void IndexPaths(const StringSet& node, std::size_t length, std::string& path,
                    std::vector<std::pair<std::string, const std::string*>>& found) const;

    std::array<std::shared_ptr<const StringSet>, MAX_STRING_SIZE + 1> _table;
    // A flat hash of every text the trees know, in front of them for byte lookups: a miss costs one
    // hash and usually one probe instead of a walk down the chunks.
    std::vector<Slot> _index;
    std::vector<const std::string*> _values;
    // One byte per slot, a few bits of its hash: small enough to stay in the nearest cache, so a text
    // the table does not know is usually turned away without touching the slots.
    std::vector<std::uint8_t> _tags;
};

// The known strings the shared table is built from (member names, schema names and ids of the data).
std::span<const std::string_view> SharedStrings() noexcept;

}  // namespace Ostrik::Data
