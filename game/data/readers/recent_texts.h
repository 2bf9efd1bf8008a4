#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "game/data/readers/string_lookup_table.h"

namespace Ostrik::Data
{

// The string table's answers for texts of up to 16 bytes lately met, keyed by the texts' bytes: every
// document of a kind repeats its member names, and a repeated one is answered without a table call.
// Only known texts are kept, so an unknown one always asks the table.
class RecentTexts
{
    struct Entry
    {
        std::uint64_t first = 0;
        std::uint64_t last = 0;
        const char* shared = nullptr;
        // 0 in an unused entry: the texts kept have 1 to 16 bytes.
        std::uint64_t size = 0;
    };

public:
    static constexpr std::size_t Longest = 16;

    RecentTexts() : _entries(new Entry[Count]()) {}

    // The table's shared copy of the `length` (1 to 16) bytes at `at`, of which eight must be
    // readable, or null: from memory when met lately, else asked of the table (none gives null) and
    // kept when it is known.
    [[gnu::always_inline]] const char* Answer(const StringLookupTable* table, const char* at,
                                              std::size_t length) noexcept
    {
        const Key key(at, length);
        Entry& entry = _entries[((key.first ^ length) * 0x9E3779B97F4A7C15ULL) >> (64 - Bits)];
        if (((entry.first ^ key.first) | (entry.last ^ key.last) | (entry.size ^ length)) == 0) [[likely]]
            return entry.shared;
        return Ask(entry, table, at, length);
    }

private:
    [[gnu::noinline]] static const char* Ask(Entry& entry, const StringLookupTable* table, const char* at,
                                             std::size_t length) noexcept
    {
        if (table == nullptr)
            return nullptr;
        const char* shared = table->KnownText({at, length}).data();
        if (shared != nullptr)
        {
            const Key key(at, length);
            entry = {key.first, key.last, shared, length};
        }
        return shared;
    }

    // A text's first and last eight bytes (one word up to eight), without the bytes after it.
    struct Key
    {
        [[gnu::always_inline]] Key(const char* at, std::size_t length) noexcept
        {
            const std::size_t within = std::min<std::size_t>(length, 8);
            const std::uint64_t mask = ~std::uint64_t{0} >> (64 - 8 * within);
            std::memcpy(&first, at, sizeof first);
            std::memcpy(&last, at + length - within, sizeof last);
            first &= mask;
            last &= mask;
        }

        std::uint64_t first;
        std::uint64_t last;
    };

    static constexpr std::size_t Bits = 8;
    static constexpr std::size_t Count = std::size_t{1} << Bits;

    std::unique_ptr<Entry[]> _entries;
};

}  // namespace Ostrik::Data
