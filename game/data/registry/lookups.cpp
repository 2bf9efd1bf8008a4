#include "game/data/registry/lookups.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/debug.h"
#include "game/data/values/invariant_text.h"

namespace Ostrik::Data::Lookups
{
namespace
{
[[noreturn]] void ThrowInvalidCast(const DataValue& id, const char* target)
{
    const char* kind = id.GetKind() == DataValue::Kind::List ? "List" : "Map";
    throw Engine::InvalidCastException(std::string("Invalid cast from '") + kind + "' to '" + target + "'.");
}
}  // namespace

namespace
{

template <class Before>
void StableSort(std::span<TextKey> keys, Before before)
{
    // Few keys, the common case, need no merge buffer.
    if (keys.size() > 32)
    {
        std::stable_sort(keys.begin(), keys.end(), before);
        return;
    }
    for (std::size_t i = 1; i < keys.size(); ++i)
    {
        const TextKey key = keys[i];
        std::size_t at = i;
        for (; at > 0 && before(key, keys[at - 1]); --at)
            keys[at] = keys[at - 1];
        keys[at] = key;
    }
}

// A key's eight bytes, then its count and its place in the list: distinct for every key, so ordering
// these pairs is the stable order of the keys.
struct RankedKey
{
    std::uint64_t head;
    std::uint64_t rest;  // count << 32 | place
};

bool Before(const RankedKey& a, const RankedKey& b) noexcept
{
    return (a.head < b.head) | ((a.head == b.head) & (a.rest < b.rest));
}

// Bottom-up merge sort of the 16-byte pairs: with every tie already broken by place it needs none of a
// stable sort's bookkeeping, and moves less than half the bytes of whole keys.
void SortRanked(std::vector<RankedKey>& keys, std::vector<RankedKey>& spare)
{
    const std::size_t count = keys.size();
    spare.resize(count);
    RankedKey* from = keys.data();
    RankedKey* to = spare.data();
    for (std::size_t width = 1; width < count; width *= 2)
    {
        for (std::size_t start = 0; start < count; start += 2 * width)
        {
            const RankedKey* left = from + start;
            const RankedKey* leftEnd = from + std::min(start + width, count);
            const RankedKey* right = leftEnd;
            const RankedKey* rightEnd = from + std::min(start + 2 * width, count);
            RankedKey* out = to + start;
            while (left < leftEnd && right < rightEnd)
            {
                const bool takeRight = Before(*right, *left);
                *out++ = takeRight ? *right : *left;
                right += takeRight;
                left += !takeRight;
            }
            out = std::copy(left, leftEnd, out);
            std::copy(right, rightEnd, out);
        }
        std::swap(from, to);
    }
    if (from != keys.data())
        keys.swap(spare);
}

// Sorts keys whose texts all share their first `depth` bytes.
void SortTextKeysFrom(std::span<TextKey> keys, std::size_t depth)
{
    // Past a few steps (texts far longer than ids are) whole texts are compared.
    if (depth > 256)
    {
        StableSort(keys, [](const TextKey& a, const TextKey& b) { return a.text < b.text; });
        return;
    }
    for (TextKey& key : keys)
    {
        // Zero-padded, with the count of bytes present beside it: a text that ends inside the eight
        // bytes orders before one that goes on with the same bytes.
        const std::size_t count = std::min<std::size_t>(key.text.size() - depth, 8);
        std::uint64_t head = 0;
        for (std::size_t i = 0; i < 8; ++i)
            head = head << 8 | (i < count ? static_cast<unsigned char>(key.text[depth + i]) : 0u);
        key.head = head;
        key.left = key.text.size() - depth > 8 ? 9u : static_cast<std::uint32_t>(count);
    }
    if (keys.size() > 32)
    {
        std::vector<RankedKey> ranked(keys.size());
        for (std::size_t i = 0; i < keys.size(); ++i)
            ranked[i] = {keys[i].head, std::uint64_t{keys[i].left} << 32 | i};
        std::vector<RankedKey> spare;
        SortRanked(ranked, spare);
        std::vector<TextKey> sorted(keys.size());
        for (std::size_t i = 0; i < keys.size(); ++i)
            sorted[i] = keys[static_cast<std::uint32_t>(ranked[i].rest)];
        std::copy(sorted.begin(), sorted.end(), keys.begin());
    }
    else
        StableSort(keys, [](const TextKey& a, const TextKey& b)
                   { return a.head != b.head ? a.head < b.head : a.left < b.left; });
    // Runs that tie and go on past these bytes are ordered by what follows; other ties are equal texts.
    for (std::size_t start = 0; start < keys.size();)
    {
        std::size_t end = start + 1;
        while (end < keys.size() && keys[end].head == keys[start].head && keys[end].left == keys[start].left)
            ++end;
        if (end - start > 1 && keys[start].left > 8)
            SortTextKeysFrom(keys.subspan(start, end - start), depth + 8);
        start = end;
    }
}

}  // namespace

void SortTextKeys(std::span<TextKey> keys)
{
    if (keys.size() < 2)
        return;
    const std::string_view first = keys.front().text;
    std::size_t shared = first.size();
    for (const TextKey& key : keys)
    {
        const std::size_t most = std::min(shared, key.text.size());
        shared = static_cast<std::size_t>(
            std::mismatch(first.begin(), first.begin() + static_cast<std::ptrdiff_t>(most), key.text.begin())
                .first -
            first.begin());
    }
    SortTextKeysFrom(keys, shared);
}

void WarnDuplicateId(std::string_view schemaName, const std::string& id, int count)
{
    Engine::Debug::LogWarning("GameData: " + std::to_string(count) + " " + std::string(schemaName) +
                              " documents share the id '" + id + "'; the last of them is indexed.");
}

void WarnDuplicateKey(std::string_view schemaName, std::string_view keyName, const std::string& key,
                      int count)
{
    Engine::Debug::LogWarning("GameData: " + std::to_string(count) + " " + std::string(schemaName) +
                              " documents share the " + std::string(keyName) + " '" + key +
                              "'; the last of them is indexed.");
}

NullableString ToTextId(const DataValue& id)
{
    switch (id.GetKind())
    {
        case DataValue::Kind::Null:
            return std::nullopt;
        case DataValue::Kind::Text:
            return id.AsText();
        case DataValue::Kind::Integer:
        case DataValue::Kind::Real:
        case DataValue::Kind::Boolean:
            return id.ToString();
        default:
            ThrowInvalidCast(id, "String");
    }
}

std::int64_t ToInt64Id(const DataValue& id)
{
    switch (id.GetKind())
    {
        case DataValue::Kind::Null:
            return 0;
        case DataValue::Kind::Text:
            return InvariantText::ParseInteger<std::int64_t>(id.AsText());
        case DataValue::Kind::Integer:
            return id.AsInteger();
        case DataValue::Kind::Real:
        {
            const double rounded = std::nearbyint(id.AsReal());
            if (!(rounded >= -9223372036854775808.0 && rounded < 9223372036854775808.0))
                InvariantText::ThrowOverflow("Int64");
            return static_cast<std::int64_t>(rounded);
        }
        case DataValue::Kind::Boolean:
            return id.AsBoolean() ? 1 : 0;
        default:
            ThrowInvalidCast(id, "Int64");
    }
}

}  // namespace Ostrik::Data::Lookups
