/*
 * Pins the three bit masks that are built for each block of 64 characters. The narrow builder is
 * checked first, against predicates written out here character by character. Its output then
 * serves as the expected value for the wide builder and for the one that chooses between them, so
 * an error in the first test also undermines the second.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "game/data/readers/json_masks.h"

namespace Ostrik::Data
{
namespace
{
using JsonMasks::Block;

std::vector<Block> Narrow(const std::string& text)
{
    // The division drops a last part shorter than 64 characters, so a text of 130 gives two masks.
    std::vector<Block> masks(text.size() / 64);
    JsonMasks::BuildNarrow(text.data(), masks.size(), masks.data());
    return masks;
}

// Bits of the characters of `text` (one block of 64) that `test` holds for.
template <class Test>
std::uint64_t BitsWhere(const std::string& text, Test test)
{
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < 64; ++i)
        if (test(static_cast<unsigned char>(text[i])))
            bits |= std::uint64_t{1} << i;
    return bits;
}

TEST(JsonMasks, EachCharacterLandsInItsMasks)
{
    // Every byte value at every place of a block, the block's other characters plain letters.
    const auto blank = [](unsigned char c)
    { return (c >= '\t' && c <= '\r') || c == ' ' || c == ',' || c == ':'; };
    const auto quoted = [](unsigned char c) { return c == '"' || c == '\\' || c == '\n' || c == '\r'; };
    // 0xC2 is the UTF-8 lead byte of NEL and NO-BREAK SPACE, so a word may end there; the mask
    // marks the byte without looking at the next one.
    const auto word = [&](unsigned char c)
    { return blank(c) || c == '[' || c == ']' || c == '{' || c == '}' || c == 0xC2; };
    for (int value = 0; value < 256; ++value)
    {
        std::string text(64, 'a');
        // The value 34, a quote, starts at 34 % 3 = 1 and fills places 1, 4 and so on up to 61.
        for (std::size_t i = static_cast<std::size_t>(value) % 3; i < 64; i += 3)
            text[i] = static_cast<char>(value);
        const Block expected = {BitsWhere(text, blank), BitsWhere(text, quoted), BitsWhere(text, word)};
        SCOPED_TRACE(value);
        EXPECT_EQ(Narrow(text).at(0), expected);
    }
}

TEST(JsonMasks, TheWideWayGivesTheNarrowWaysMasks)
{
    if (!JsonMasks::WideAvailable())
        GTEST_SKIP() << "no wide instructions on this processor";
    std::mt19937 random(20240611);
    std::string text;
    // Random bytes, then JSON-like text, so both rare and common characters meet at every place.
    for (int i = 0; i < 64 * 64; ++i)
        text.push_back(static_cast<char>(random() & 0xFF));
    const std::string json = R"({"Id": "a1\"b", "List": [1, 2.5, -3], "On": true, "Text": "x\\ny"},)"
                             "\r\n\t\xC2\xA0";
    while (text.size() < 64 * 128)
        text += json;
    text.resize(64 * 128);
    for (const std::size_t offset : {0u, 1u, 17u, 33u})
    {
        SCOPED_TRACE(offset);
        // Taking 64 characters less than the whole leaves room for the largest offset, 33, and
        // keeps the length at 8128, which is 127 full blocks each time.
        const std::string shifted = text.substr(offset, text.size() - 64);
        const std::vector<Block> narrow = Narrow(shifted);
        std::vector<Block> wide(narrow.size());
        JsonMasks::BuildWide(shifted.data(), wide.size(), wide.data());
        EXPECT_EQ(wide, narrow);
        std::vector<Block> chosen(narrow.size());
        JsonMasks::Build(shifted.data(), chosen.size(), chosen.data());
        EXPECT_EQ(chosen, narrow);
    }
}

}  // namespace
}  // namespace Ostrik::Data
