/*
 * Answers whether a short text is one of a fixed set of strings, and hands out the set's own
 * shared copy. The strings live in trees, one per text length, in which each level consumes the
 * next eight bytes as one integer key. When a table is constructed, the trees are walked once to
 * fill a flat hash index that points at the strings they hold. Byte texts are then answered from
 * the index and UTF-16 texts from the trees, and both give the same string instance. The index
 * holds plain pointers, so it relies on the table keeping the trees alive.
 */
#include "game/data/readers/string_lookup_table.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <map>

#include "engine/core/exceptions.h"

namespace Ostrik::Data
{
namespace
{
// The sum cannot wrap, because both numbers are known to be non-negative when they are added as
// unsigned. With length 10, offset 8 and count 3 are refused as 11 > 10, while offset 10 with
// count 0 passes as an empty range.
void CheckRange(const void* array, const char* arrayName, std::size_t length, std::int64_t offset,
                std::int64_t count)
{
    if (array == nullptr)
        throw Engine::ArgumentNullException(arrayName);
    if (count < 0)
        throw Engine::ArgumentOutOfRangeException("count");
    if (offset < 0 || static_cast<std::uint64_t>(offset) + static_cast<std::uint64_t>(count) > length)
        throw Engine::ArgumentOutOfRangeException("offset");
}

// Packs up to eight elements into one key, the first in the lowest byte and unused bytes zero:
// "abc" gives 0x636261. Wider elements keep only their low byte, so U+0161 would pack like 'a';
// Lookup therefore turns away anything from 128 up before packing.
template <class Element>
std::uint64_t Pack(const Element* elements, std::size_t count) noexcept
{
    if constexpr (sizeof(Element) == 1 && std::endian::native == std::endian::little)
    {
        // The first character lands in the lowest byte, as a little-endian load puts it.
        std::uint64_t key = 0;
        std::memcpy(&key, elements, count < 8 ? count : 8);
        return key;
    }
    std::uint64_t key = 0;
    for (std::size_t i = 0; i < count && i < 8; ++i)
        key |= static_cast<std::uint64_t>(static_cast<std::uint8_t>(elements[i])) << (8 * i);
    return key;
}

// The chunk must begin inside the text, or the subtraction wraps around.
std::uint64_t ChunkKey(std::string_view text, std::size_t chunk) noexcept
{
    const std::size_t start = chunk * 8;
    return Pack(text.data() + start, std::min<std::size_t>(8, text.size() - start));
}

// Strings sharing the chunks before `chunk`, grouped by that chunk's key.
std::shared_ptr<const StringSet> Build(const std::vector<std::string_view>& strings, std::size_t chunk,
                                       std::size_t chunks)
{
    // The ordered map yields the keys in ascending order, which the binary search in
    // StringSet::Find depends on.
    std::map<std::uint64_t, std::vector<std::string_view>> groups;
    for (const std::string_view text : strings)
        groups[ChunkKey(text, chunk)].push_back(text);
    std::vector<std::uint64_t> keys;
    keys.reserve(groups.size());
    // The last chunk ends in strings, earlier ones in further sets. A length of 20 makes three
    // levels, with keys of 8, 8 and 4 bytes.
    if (chunk + 1 == chunks)
    {
        std::vector<std::string> values;
        for (const auto& [key, group] : groups)
        {
            keys.push_back(key);
            // Texts still grouped together here have equal length and equal chunks, so they are
            // duplicates and one copy stands for them.
            values.emplace_back(group.front());
        }
        return std::make_shared<const StringSet>(std::move(keys), std::move(values));
    }
    std::vector<std::shared_ptr<const StringSet>> subSets;
    for (const auto& [key, group] : groups)
    {
        keys.push_back(key);
        subSets.push_back(Build(group, chunk + 1, chunks));
    }
    return std::make_shared<const StringSet>(std::move(keys), std::move(subSets));
}

template <class Word>
Word Load(const char* at) noexcept
{
    Word word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

// The chunk of `text` at `start` as Pack gives it, with whole-word loads that stay inside the
// text: a copy of a few bytes into a word would stall the load that follows it. Inlined: every
// lookup takes two.
[[gnu::always_inline]] inline std::uint64_t Chunk(const char* text, std::size_t start,
                                                  std::size_t count) noexcept
{
    // Must be at least 1: the byte case at the end reads the position rest - 1.
    const std::size_t rest = count - start;
    if constexpr (std::endian::native != std::endian::little)
        return Pack(text + start, rest);
    if (rest >= 8)
        return Load<std::uint64_t>(text + start);
    // The tail of a longer text is taken from its last eight bytes, with the bytes before the
    // chunk shifted out. For count 11 and start 8, bytes 3 to 10 are loaded and shifted right by
    // 40 bits, leaving bytes 8 to 10.
    if (count >= 8)
        return Load<std::uint64_t>(text + count - 8) >> (8 * (8 - rest));
    // From here the text is shorter than eight bytes and start is 0. The two loads may overlap,
    // but shared bytes land on the same place: for six bytes, the second load holds bytes 2 to 5
    // and moves up by 16 bits.
    if (rest >= 4)
        return Load<std::uint32_t>(text) | static_cast<std::uint64_t>(Load<std::uint32_t>(text + rest - 4))
                                               << (8 * (rest - 4));
    const auto byte = [text](std::size_t i) { return std::uint64_t{static_cast<unsigned char>(text[i])}; };
    // Covers one to three bytes without a branch: the positions read are 0, 0, 0 for one byte, 0,
    // 1, 1 for two and 0, 1, 2 for three.
    return byte(0) | byte(rest / 2) << (8 * (rest / 2)) | byte(rest - 1) << (8 * (rest - 1));
}

// Equal texts of `count` bytes, compared a word at a time (texts are short; no call needed).
bool SameText(const char* a, const char* b, std::size_t count) noexcept
{
    for (std::size_t i = 0; i < count; i += 8)
        if (Chunk(a, i, count) != Chunk(b, i, count))
            return false;
    return true;
}

// The first and last eight bytes of a text (the same word up to 8 bytes). With the length they tell
// the known strings apart well enough to hash, and compare texts up to 16 bytes completely.
struct Ends
{
    std::uint64_t first;
    std::uint64_t last;

    // Needs a text that is not empty. From 9 to 15 bytes the two words overlap, which does no harm
    // to the comparison.
    Ends(const char* text, std::size_t count) noexcept
        : first(Chunk(text, 0, count)), last(count > 8 ? Chunk(text, count - 8, count) : first)
    {
    }

    std::uint64_t Hash(std::size_t count) const noexcept
    {
        constexpr std::uint64_t Mix = 0xFF51AFD7ED558CCDULL;
        std::uint64_t hash = (count * 0x9E3779B97F4A7C15ULL ^ first) * Mix;
        // A multiplication carries only upwards, so the high half is folded down to reach the low
        // bits, from which the slot is chosen.
        hash ^= hash >> 32;
        hash = (hash ^ last) * Mix;
        return hash ^ (hash >> 32);
    }
};

// A slot's byte in the tag array: never 0, which marks a free slot.
std::uint8_t Tag(std::uint64_t hash) noexcept
{
    // The shift binds before the or: the hash's top seven bits go under a set high bit, giving
    // 0x80 to 0xFF. The slot comes from the low bits, so the tag still tells apart texts that meet
    // in one slot.
    return static_cast<std::uint8_t>(0x80 | hash >> 57);
}

// Texts refused here are skipped without an error by FromStrings, so looking them up later is a
// miss. The empty text needs no entry, as the lookups answer it themselves.
bool IsKnowable(std::string_view text) noexcept
{
    if (text.empty() || text.size() > StringLookupTable::MAX_STRING_SIZE)
        return false;
    return std::none_of(text.begin(), text.end(),
                        [](char c) { return static_cast<unsigned char>(c) >= 128 || c == '\\'; });
}
}  // namespace

// The keys must be ascending, which is not checked here; Find relies on it once there are more
// than five.
StringSet::StringSet(std::vector<std::uint64_t> keys, std::vector<std::shared_ptr<const StringSet>> subSets)
    : _keys(std::move(keys)), _subSets(std::move(subSets))
{
    // Compares the members, since the parameters have already been moved from.
    if (_keys.size() != _subSets.size())
        throw Engine::ArgumentException("invalid sets", "keys");
}

StringSet::StringSet(std::vector<std::uint64_t> keys, std::vector<std::string> values)
    : _keys(std::move(keys)), _values(std::move(values))
{
    if (_keys.size() != _values.size())
        throw Engine::ArgumentException("invalid sets", "keys");
}

// Gives the position of the key, which is also that of its set or string in the parallel vector,
// or -1. Up to five keys are simply scanned; larger sets, and the empty one, go to the binary
// search.
std::ptrdiff_t StringSet::Find(std::uint64_t key) const noexcept
{
    const std::size_t count = _keys.size();
    const std::uint64_t* keys = _keys.data();
    switch (count)
    {
        case 1:
            return keys[0] == key ? 0 : -1;
        case 2:
            return keys[0] == key ? 0 : (keys[1] == key ? 1 : -1);
        case 3:
        case 4:
        case 5:
            for (std::size_t i = 0; i < count; ++i)
                if (keys[i] == key)
                    return static_cast<std::ptrdiff_t>(i);
            return -1;
        default:
        {
            const std::uint64_t* found = std::lower_bound(keys, keys + count, key);
            return found != keys + count && *found == key ? found - keys : -1;
        }
    }
}

// A set that holds strings has no sub-sets and so answers false, as does a null sub-set stored
// under the key.
bool StringSet::TryNarrow(std::uint64_t octet, const StringSet*& value) const noexcept
{
    const std::ptrdiff_t index = _subSets.empty() ? -1 : Find(octet);
    value = index < 0 ? nullptr : _subSets[static_cast<std::size_t>(index)].get();
    return value != nullptr;
}

bool StringSet::TryGetValue(std::uint64_t octet, const std::string*& value) const noexcept
{
    const std::ptrdiff_t index = _values.empty() ? -1 : Find(octet);
    // Points into this set, so the result is good only while the set lives.
    value = index < 0 ? nullptr : &_values[static_cast<std::size_t>(index)];
    return value != nullptr;
}

// Entry i is the tree for texts of i bytes; entries beyond the table's size are dropped. The index
// is built last because it walks the finished table.
StringLookupTable::StringLookupTable(std::vector<std::shared_ptr<const StringSet>> table)
{
    for (std::size_t i = 0; i < table.size() && i < _table.size(); ++i)
        _table[i] = std::move(table[i]);
    _table[0] = nullptr;
    BuildIndex();
}

// The given texts need to live only for this call, as Build copies those it keeps.
StringLookupTable StringLookupTable::FromStrings(std::span<const std::string_view> strings)
{
    // Sorting by length first keeps a short chunk's zero padding from being mistaken for
    // characters.
    std::vector<std::vector<std::string_view>> buckets(MAX_STRING_SIZE + 1);
    for (const std::string_view text : strings)
        if (IsKnowable(text))
            buckets[text.size()].push_back(text);
    std::vector<std::shared_ptr<const StringSet>> roots(MAX_STRING_SIZE + 1);
    for (std::size_t length = 1; length < buckets.size(); ++length)
        if (!buckets[length].empty())
            roots[length] = Build(buckets[length], 0, (length + 7) / 8);
    return StringLookupTable(std::move(roots));
}

const std::string& StringLookupTable::EmptyString() noexcept
{
    static const std::string empty;
    return empty;
}

template <class Element>
bool StringLookupTable::Lookup(const Element* elements, std::size_t count,
                               const std::string*& value) const noexcept
{
    // Set first, so that each early return below leaves null behind.
    value = nullptr;
    if (count == 0)
    {
        value = &EmptyString();
        return true;
    }
    if (count > MAX_STRING_SIZE)
        return false;
    const StringSet* node = _table[count].get();
    if (node == nullptr)
        return false;
    if constexpr (sizeof(Element) == 1)
    {
        // The mask tests the high bit of eight bytes at once; the loop after it takes the
        // remaining ones.
        std::size_t i = 0;
        for (; i + 8 <= count; i += 8)
        {
            std::uint64_t word;
            std::memcpy(&word, elements + i, 8);
            if ((word & 0x8080808080808080ULL) != 0)
                return false;
        }
        for (; i < count; ++i)
            if (static_cast<std::make_unsigned_t<Element>>(elements[i]) >= 128)
                return false;
    }
    else
    {
        for (std::size_t i = 0; i < count; ++i)
            if (elements[i] >= 128)
                return false;
    }
    std::uint64_t key = Pack(elements, count);
    // Descends once for each chunk but the last, whose key is left for TryGetValue: no step for 8
    // bytes, one for 9, two for 20.
    for (std::size_t k = 1; k <= (count - 1) / 8; ++k)
    {
        const StringSet* child = nullptr;
        if (!node->TryNarrow(key, child))
            return false;
        node = child;
        key = Pack(elements + 8 * k, count - 8 * k);
    }
    return node->TryGetValue(key, value);
}

// Rebuilds the texts from the keys, eight bytes per level, in one shared buffer that is cut back
// to its old size after each key.
void StringLookupTable::IndexPaths(const StringSet& node, std::size_t length, std::string& path,
                                   std::vector<std::pair<std::string, const std::string*>>& found) const
{
    const std::size_t start = path.size();
    for (std::size_t i = 0; i < node._keys.size(); ++i)
    {
        const std::uint64_t key = node._keys[i];
        for (std::size_t b = 0; b < 8; ++b)
            path.push_back(static_cast<char>(key >> (8 * b)));
        // More chunks follow. For a length of 20 this holds at starts 0 and 8; at 16 the path
        // reaches 24 bytes and is trimmed to 20.
        if (start + 8 < length)
        {
            if (i < node._subSets.size() && node._subSets[i] != nullptr)
                IndexPaths(*node._subSets[i], length, path, found);
        }
        else
        {
            // Only texts the trees actually answer go in, with the very instance they answer.
            path.resize(length);
            const std::string* value = nullptr;
            if (Lookup(path.data(), length, value))
                found.emplace_back(path, value);
        }
        path.resize(start);
    }
}

void StringLookupTable::BuildIndex()
{
    std::vector<std::pair<std::string, const std::string*>> found;
    std::string path;
    for (std::size_t length = 1; length <= MAX_STRING_SIZE; ++length)
        if (_table[length] != nullptr)
            IndexPaths(*_table[length], length, path, found);
    // Half full at most, so probes stay short.
    std::size_t capacity = 16;
    // Stays a power of two, so that masking with capacity - 1 wraps a position: 100 texts give 256
    // slots. The free slots are also what ends the probe loop in Find, which has no other stop on
    // a miss.
    while (capacity < 2 * found.size())
        capacity *= 2;
    _index.assign(capacity, Slot());
    _tags.assign(capacity, 0);
    for (const auto& [text, value] : found)
    {
        const Ends ends(text.data(), text.size());
        const std::uint64_t hash = ends.Hash(text.size());
        std::size_t at = hash & (capacity - 1);
        bool known = false;
        // Stops at a free slot or just past an equal text; in the second case the position is not
        // used, because the repeated text is skipped.
        for (; _tags[at] != 0 && !known; at = (at + 1) & (capacity - 1))
            known =
                _index[at].size == text.size() && std::memcmp(_index[at].data, text.data(), text.size()) == 0;
        if (known)
            continue;
        // Takes the address from the tree's string, since the path texts are local to this
        // function. The value index is the size before the push below, so the two must stay in
        // this order.
        _index[at] = {ends.first, ends.last, value->data(), static_cast<std::uint32_t>(text.size()),
                      static_cast<std::uint32_t>(_values.size())};
        _tags[at] = Tag(hash);
        _values.push_back(value);
    }
}

bool StringLookupTable::TryGetString(const std::uint8_t* bytes, std::size_t length, std::int64_t offset,
                                     std::int64_t count, const std::string*& value) const
{
    CheckRange(bytes, "bytes", length, offset, count);
    return TryGetString(
        std::string_view(reinterpret_cast<const char*>(bytes) + offset, static_cast<std::size_t>(count)),
        value);
}

// Goes through the trees, as the index hashes single-byte text only.
bool StringLookupTable::TryGetString(const char16_t* chars, std::size_t length, std::int64_t offset,
                                     std::int64_t count, const std::string*& value) const
{
    CheckRange(chars, "chars", length, offset, count);
    return Lookup(chars + offset, static_cast<std::size_t>(count), value);
}

// Expects a text that is not empty, which both callers make sure of.
inline const StringLookupTable::Slot* StringLookupTable::Find(std::string_view text) const noexcept
{
    const std::size_t count = text.size();
    const Ends ends(text.data(), count);
    const std::uint64_t hash = ends.Hash(count);
    const std::uint8_t tag = Tag(hash);
    const std::size_t mask = _index.size() - 1;
    for (std::size_t at = hash & mask;; at = (at + 1) & mask)
    {
        const std::uint8_t seen = _tags[at];
        // Insertion took the first free slot on this same path, so a free one proves the text is
        // not in the index.
        if (seen == 0)
            return nullptr;
        // The tag rejects most other texts without touching their larger slot.
        if (seen != tag)
            continue;
        const Slot& slot = _index[at];
        // The ends cover texts of up to 16 bytes; longer ones compare their middle too.
        if (slot.first == ends.first && slot.last == ends.last && slot.size == count &&
            (count <= 16 || SameText(slot.data + 8, text.data() + 8, count - 16)))
            return &slot;
    }
}

bool StringLookupTable::TryGetString(std::string_view text, const std::string*& value) const noexcept
{
    value = nullptr;
    if (text.empty())
    {
        value = &EmptyString();
        return true;
    }
    if (text.size() > MAX_STRING_SIZE)
        return false;
    const Slot* slot = Find(text);
    if (slot != nullptr)
        value = _values[slot->valueIndex];
    return slot != nullptr;
}

// A miss is a view with null data, while the empty text gives an empty view with non-null data.
// Callers must therefore test the data pointer, as RecentTexts does, and not the size.
std::string_view StringLookupTable::KnownText(std::string_view text) const noexcept
{
    if (text.empty())
        return EmptyString();
    if (text.size() > MAX_STRING_SIZE)
        return {};
    const Slot* slot = Find(text);
    return slot != nullptr ? std::string_view(slot->data, slot->size) : std::string_view();
}

// The end is exclusive and at most eight bytes count: offset 2 and end 20 pack bytes 2 to 9. An
// empty or reversed range gives 0, and the caller answers for the range lying inside the array.
std::uint64_t StringLookupTable::GetUInt64(const std::uint8_t* bytes, std::int64_t offset,
                                           std::int64_t end) noexcept
{
    return offset < end ? Pack(bytes + offset, static_cast<std::size_t>(end - offset)) : 0;
}

// Only the low byte of a character enters the key, so U+0141 and 'A' give the same one unless the
// caller rules out non-ASCII text.
std::uint64_t StringLookupTable::GetUInt64(const char16_t* chars, std::int64_t offset,
                                           std::int64_t end) noexcept
{
    return offset < end ? Pack(chars + offset, static_cast<std::size_t>(end - offset)) : 0;
}

}  // namespace Ostrik::Data
