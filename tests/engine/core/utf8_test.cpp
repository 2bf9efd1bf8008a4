#include "engine/core/utf8.h"

#include <gtest/gtest.h>

#include <string_view>

namespace EngineTest
{
namespace
{

std::size_t Prefix(std::string_view text)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    return Engine::Utf8::WellFormedPrefix(bytes, bytes + text.size());
}

// Where one character at a time through Decode first meets a malformed or cut-off character.
std::size_t PrefixByDecode(std::string_view text)
{
    const auto* at = reinterpret_cast<const std::uint8_t*>(text.data());
    const auto* end = at + text.size();
    std::size_t done = 0;
    while (at + done < end)
    {
        char32_t cp = 0;
        const std::size_t used = Engine::Utf8::Decode(at + done, end, true, cp);
        const bool literalReplacement = used == 3 && at[done] == 0xEF && at[done + 1] == 0xBF;
        if (cp == Engine::Utf8::Replacement && !literalReplacement)
            break;
        done += used;
    }
    return done;
}

TEST(Utf8, WellFormedPrefixStopsWhereDecodingFirstReplaces)
{
    const struct
    {
        std::string_view text;
        std::size_t prefix;
    } cases[] = {
        {"", 0},
        {"plain ascii text longer than sixteen bytes", 42},
        {"caf\xC3\xA9", 5},
        {"\xD0\x97\xD0\xB0\xD0\xB1\xD0\xB5\xD1\x80\xD0\xB8 ok", 15},
        {"\xE2\x82\xAC euro", 8},
        {"\xF0\x9F\x98\x80!", 5},
        {"\xF4\x8F\xBF\xBF", 4},
        {"\xEF\xBF\xBD", 3},        // U+FFFD itself is a character like any other
        {"ab\xC0\xAF", 2},          // overlong
        {"ab\xC1\xBF", 2},          // overlong
        {"ab\xE0\x9F\xBF", 2},      // overlong three-byte form
        {"ab\xED\xA0\x80", 2},      // surrogate
        {"ab\xED\x9F\xBF", 5},      // last before the surrogates
        {"ab\xF0\x8F\xBF\xBF", 2},  // overlong four-byte form
        {"ab\xF4\x90\x80\x80", 2},  // past U+10FFFF
        {"ab\xF5\x80\x80\x80", 2},  // no such lead
        {"ab\x80", 2},              // continuation alone
        {"ab\xC3", 2},              // cut off at the end
        {"ab\xE2\x82", 2},          // cut off at the end
        {"ab\xF0\x9F\x98", 2},      // cut off at the end
        {"ab\xC3(", 2},             // lead without continuation
        {"0123456789abcdef\xC3\xA9\xFF", 18},
        // Runs of characters outside ASCII, as in the data's Russian texts, and faults inside them.
        {"ascii then \xD0\x97\xD0\xB0\xD0\xB1\xD0\xB5\xD1\x80\xD0\xB8\xE2\x82\xAC ok \xF0\x9F\x98\x80", 34},
        {"\xD0\x97\xD0\xB0\x80x", 4},          // a continuation alone right after a run
        {"\xD0\x97\xD0\xB0 \xD0\xB1\xD0", 7},  // cut off after a run
        {"\xD0\x97\xD0\xB0\xED\xA0\x80", 4},   // a surrogate right after a run
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(Prefix(c.text), c.prefix) << testing::PrintToString(c.text);
        EXPECT_EQ(PrefixByDecode(c.text), c.prefix) << testing::PrintToString(c.text);
        EXPECT_EQ(
            Engine::Utf8::IsValid({reinterpret_cast<const std::uint8_t*>(c.text.data()), c.text.size()}),
            c.prefix == c.text.size())
            << testing::PrintToString(c.text);
    }
}

// The block-wise check of longer texts against the character-wise one, with each sequence at every
// place around the 16-byte blocks and the overlapping last block, alone and in runs.
TEST(Utf8, IsValidAgreesWithWellFormedPrefixAcrossBlocks)
{
    const std::string_view sequences[] = {"\xC3\xA9",
                                          "\xD0\x96",
                                          "\xDF\xBF",
                                          "\xC2\x80",
                                          "\xE2\x82\xAC",
                                          "\xF0\x9F\x98\x80",
                                          "\x80",
                                          "\xBF",
                                          "\xC3",
                                          "\xDF",
                                          "\xC0\xAF",
                                          "\xC1\xBF",
                                          "\xE0\x9F\xBF",
                                          "\xED\xA0\x80",
                                          "\xF5\x80",
                                          "\xFF",
                                          "\xC3\xC3\xA9",
                                          "\xC3\xA9\xA9",
                                          "\xD0\x97\xD0\xB0",
                                          "\xE2\x82",
                                          "\xF0\x9F\x98",
                                          "\xC3\xA9\xC3"};
    std::size_t checked = 0;
    for (std::size_t size = 16; size <= 50; ++size)
        for (const std::string_view sequence : sequences)
            for (std::size_t at = 0; at + sequence.size() <= size; ++at)
                for (const bool run : {false, true})
                {
                    // Alone in ASCII, or after a run of two-byte characters up to it.
                    std::string text(size, 'a');
                    if (run)
                        for (std::size_t i = 0; i + 2 <= at; i += 2)
                            text.replace(i, 2, "\xD0\xB1");
                    text.replace(at, sequence.size(), sequence);
                    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
                    ASSERT_EQ(Engine::Utf8::IsValid({bytes, text.size()}), Prefix(text) == text.size())
                        << testing::PrintToString(text);
                    ++checked;
                }
    EXPECT_GT(checked, 10000u);
}

}  // namespace
}  // namespace EngineTest
