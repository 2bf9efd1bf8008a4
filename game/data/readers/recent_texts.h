#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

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

    // Where a text belongs, and whether its entry holds it.
    struct Probe
    {
        Entry* entry;
        bool kept;

        // The table's shared copy, when kept.
        const char* Shared() const noexcept { return entry->shared; }
    };

    RecentTexts() : _entries(new Entry[Count]()) {}

    // The `length` (1 to 16) bytes at `at`, of which eight must be readable, looked up.
    [[gnu::always_inline]] Probe Find(const char* at, std::size_t length) const noexcept
    {
        const Key key(at, length);
        Entry& entry = _entries[((key.first ^ length) * 0x9E3779B97F4A7C15ULL) >> (64 - Bits)];
        return {&entry, ((entry.first ^ key.first) | (entry.last ^ key.last) | (entry.size ^ length)) == 0};
    }

    // Keeps the table's answer for the text just probed; an unknown text (null) is not kept.
    static void Remember(const Probe& probe, const char* at, std::size_t length, const char* shared) noexcept
    {
        if (shared == nullptr)
            return;
        const Key key(at, length);
        *probe.entry = {key.first, key.last, shared, length};
    }

private:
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
