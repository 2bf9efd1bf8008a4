/*
 * Checks the 32-bit and 64-bit hashers against known results, and that folding in an integer
 * equals folding in its bytes, lowest first.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>

#include "engine/core/fnv1a.h"

namespace EngineTest
{
namespace
{

// The published FNV-1a test values.
TEST(Fnv1aTest, TextsHashToTheirPublishedValues)
{
    struct Case
    {
        std::string_view text;
        std::uint32_t hash32;
        std::uint64_t hash64;
    };
    for (const Case& c :
         {Case{"", 0x811c9dc5u, 0xcbf29ce484222325ull}, Case{"a", 0xe40c292cu, 0xaf63dc4c8601ec8cull},
          Case{"foobar", 0xbf9cf968u, 0x85944171f73967e8ull}})
    {
        SCOPED_TRACE(c.text);
        Engine::Fnv1a32 narrow;
        narrow.Text(c.text);
        EXPECT_EQ(narrow.Value(), c.hash32);
        Engine::Fnv1a64 wide;
        // The narrow hasher goes through Text and the wide one through Bytes, so both ways in are
        // covered.
        wide.Bytes(c.text.data(), c.text.size());
        EXPECT_EQ(wide.Value(), c.hash64);
    }
}

TEST(Fnv1aTest, NumbersFoldLeastSignificantByteFirst)
{
    Engine::Fnv1a64 number;
    number.LittleEndian(0x0102030405060708ull, 8);
    Engine::Fnv1a64 bytes;
    const unsigned char inOrder[] = {8, 7, 6, 5, 4, 3, 2, 1};
    bytes.Bytes(inOrder, sizeof inOrder);
    EXPECT_EQ(number.Value(), bytes.Value());

    Engine::Fnv1a64 low;
    // The width limits what is hashed: with 2, 0xAABBCCDD feeds 0xDD and then 0xCC, and the upper
    // two bytes are ignored.
    low.LittleEndian(0xAABBCCDDu, 2);
    Engine::Fnv1a64 twoBytes;
    twoBytes.Mix(0xDD);
    twoBytes.Mix(0xCC);
    EXPECT_EQ(low.Value(), twoBytes.Value());
}

}  // namespace
}  // namespace EngineTest
