#pragma once

#include <cstddef>
#include <cstdint>

namespace Ostrik::Data::JsonMasks
{

// Bit masks of 64 read characters, a bit each (lowest bit first): blanks between lexemes, the
// characters a quoted text stops at, and those that end an unquoted word.
struct Block
{
    std::uint64_t blank;
    std::uint64_t quoted;
    std::uint64_t word;

    friend bool operator==(const Block&, const Block&) = default;
};

// The masks of `blocks` whole blocks of 64 characters from `data`, the widest way this processor
// has; nothing without SSE2, where the reader finds every token character by character.
void Build(const char* data, std::size_t blocks, Block* out) noexcept;

// The two ways, 16 and 32 characters a step, for the tests to hold one against the other. The wide
// one may only run where WideAvailable() says so.
void BuildNarrow(const char* data, std::size_t blocks, Block* out) noexcept;
void BuildWide(const char* data, std::size_t blocks, Block* out) noexcept;
bool WideAvailable() noexcept;

}  // namespace Ostrik::Data::JsonMasks
