#include "game/data/registry/lookups.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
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

// A key's eight bytes, then its count and its place in the run being sorted: distinct for every key,
// so ordering these pairs is the stable order of the keys.
struct RankedKey
{
    std::uint64_t head;
    std::uint64_t rest;  // count << 32 | place
};

bool Before(const RankedKey& a, const RankedKey& b) noexcept
{
    return (a.head < b.head) | ((a.head == b.head) & (a.rest < b.rest));
}

// Sorts `keys` into order, `spare` as long; few keys, the common case, are sorted in place by insertion.
// Bottom-up merges otherwise: with every tie already broken by place they need none of a stable
// sort's bookkeeping. Leaves the sorted pairs in `keys`.
void SortRanked(std::span<RankedKey> keys, std::span<RankedKey> spare)
{
    const std::size_t count = keys.size();
    if (count <= 32)
    {
        for (std::size_t i = 1; i < count; ++i)
        {
            const RankedKey key = keys[i];
            std::size_t at = i;
            for (; at > 0 && Before(key, keys[at - 1]); --at)
                keys[at] = keys[at - 1];
            keys[at] = key;
        }
        return;
    }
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
        std::copy(from, from + count, keys.data());
}

// Up to eight bytes of `text` from `at` as one number, first byte highest, zero-padded.
std::uint64_t HeadAt(std::string_view text, std::size_t at) noexcept
{
    const std::size_t count = std::min<std::size_t>(text.size() - at, 8);
    if (count == 8)
    {
        std::uint64_t word;
        std::memcpy(&word, text.data() + at, 8);
        return std::endian::native == std::endian::little ? __builtin_bswap64(word) : word;
    }
    std::uint64_t head = 0;
    for (std::size_t i = 0; i < count; ++i)
        head |= std::uint64_t{static_cast<unsigned char>(text[at + i])} << (56 - 8 * i);
    return head;
}

// Sorts keys whose texts all share their first `depth` bytes; `ranked`, `spare` and `sorted` are
// scratch as long as `keys`.
void SortTextKeysFrom(std::span<TextKey> keys, std::size_t depth, std::span<RankedKey> ranked,
                      std::span<RankedKey> spare, std::span<TextKey> sorted)
{
    // Past a few steps (texts far longer than ids are) whole texts are compared.
    if (depth > 256)
    {
        std::stable_sort(keys.begin(), keys.end(),
                         [](const TextKey& a, const TextKey& b) { return a.text < b.text; });
        return;
    }
    for (std::size_t i = 0; i < keys.size(); ++i)
    {
        // With the count of bytes present beside the zero-padded bytes, a text that ends inside the
        // eight bytes orders before one that goes on with the same bytes.
        const std::string_view text = keys[i].text;
        const std::uint64_t left = text.size() - depth > 8 ? 9u : text.size() - depth;
        ranked[i] = {HeadAt(text, depth), left << 32 | i};
    }
    SortRanked(ranked, spare);
    for (std::size_t i = 0; i < keys.size(); ++i)
        sorted[i] = keys[static_cast<std::uint32_t>(ranked[i].rest)];
    std::copy(sorted.begin(), sorted.end(), keys.begin());
    // Runs that tie and go on past these bytes are ordered by what follows; other ties are equal texts.
    const auto tie = [&](std::size_t a, std::size_t b)
    { return ranked[a].head == ranked[b].head && (ranked[a].rest >> 32) == (ranked[b].rest >> 32); };
    for (std::size_t start = 0; start < keys.size();)
    {
        std::size_t end = start + 1;
        while (end < keys.size() && tie(start, end))
            ++end;
        if (end - start > 1 && (ranked[start].rest >> 32) > 8)
        {
            const std::size_t count = end - start;
            SortTextKeysFrom(keys.subspan(start, count), depth + 8, ranked.subspan(start, count),
                             spare.subspan(start, count), sorted.subspan(start, count));
        }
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
    std::vector<RankedKey> ranked(keys.size() * 2);
    std::vector<TextKey> sorted(keys.size());
    SortTextKeysFrom(keys, shared, std::span(ranked).first(keys.size()),
                     std::span(ranked).subspan(keys.size()), sorted);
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
