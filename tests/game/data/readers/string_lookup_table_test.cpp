/*
 * Checks that a string table hands out one stored instance per known text, whether the text
 * arrives as a string view, a byte range or a UTF-16 range. Three helpers turn a lookup into a
 * pointer, null on a miss, so the tests compare results by address as well as by content. Tables
 * are built from a list of strings, from hand-made StringSet trees indexed by text length, or
 * taken from the reader's shared instance. The closing tests tie that shared table to the runtime
 * schema.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/core/exceptions.h"
#include "game/data/enums.h"
#include "game/data/readers/reader.h"
#include "game/data/readers/string_lookup_table.h"
#include "game/data/schema.h"

namespace Ostrik::Data
{
namespace
{
// Also requires the returned flag and the pointer to agree, which the two helpers below leave
// unchecked.
const std::string* Find(const StringLookupTable& table, std::string_view text)
{
    const std::string* value = nullptr;
    const bool found = table.TryGetString(text, value);
    EXPECT_EQ(found, value != nullptr) << text;
    return value;
}

const std::string* FindChars(const StringLookupTable& table, std::u16string_view text)
{
    // Starts as null, so a miss that writes nothing still reads as a miss.
    const std::string* value = nullptr;
    table.TryGetString(text.data(), text.size(), 0, static_cast<std::int64_t>(text.size()), value);
    return value;
}

const std::string* FindBytes(const StringLookupTable& table, std::string_view text)
{
    const std::string* value = nullptr;
    table.TryGetString(reinterpret_cast<const std::uint8_t*>(text.data()), text.size(), 0,
                       static_cast<std::int64_t>(text.size()), value);
    return value;
}

class StringLookupTableTest : public ::testing::Test
{
protected:
    // Lengths sit around the eight-character chunk that one 64-bit key holds: 8 fills one, 9
    // spills a character into a second, 24 fills three and 64 fills eight. ProductId and ProductIs
    // share their first chunk, so only the ninth character tells them apart. The order matters, as
    // a test takes the 64-character entry by its index 7.
    static constexpr std::array<std::string_view, 9> Known = {
        "%",
        "Id",
        "Speed",
        "ProductId",
        "ProductIs",
        "12345678",
        "3214d1630fa153e40d000044",
        "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef",
        "a\\b"};
    const StringLookupTable table = StringLookupTable::FromStrings(Known);
};

TEST_F(StringLookupTableTest, KnownStringsGiveOneSharedInstance)
{
    for (const std::string_view text : Known)
    {
        // The entry with a backslash is given to the table but cannot be looked up; the next test
        // checks that it misses.
        if (text == "a\\b")
            continue;
        SCOPED_TRACE(text);
        const std::string* first = Find(table, text);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(*first, text);
        // Compares addresses: an equal copy would not do, since one shared instance is what the
        // table promises.
        EXPECT_EQ(Find(table, text), first);
        EXPECT_EQ(FindBytes(table, text), first);
        const std::u16string wide(text.begin(), text.end());
        EXPECT_EQ(FindChars(table, wide), first);
    }
}

TEST_F(StringLookupTableTest, UnknownTooLongNonAsciiAndBackslashedStringsMiss)
{
    EXPECT_EQ(Find(table, "a\\b"), nullptr);
    // Same length and first character as Id, so the miss has to come from the key and not from the
    // length.
    EXPECT_EQ(Find(table, "Ie"), nullptr);
    EXPECT_EQ(Find(table, "ProductI"), nullptr);   // first chunk of a 9-character string
    EXPECT_EQ(Find(table, "ProductIx"), nullptr);  // known first chunk, unknown ninth character
    // One character longer than the longest known string.
    EXPECT_EQ(Find(table, std::string(65, 'a')), nullptr);
    EXPECT_EQ(Find(table, "S\xC3\xA9"), nullptr);
    // One character of 128 or more anywhere, also past the first chunk.
    const std::string longest(Known[7]);
    // First and last place of the first chunk, first place of the second, and the very last
    // character.
    for (std::size_t at : {std::size_t{0}, std::size_t{7}, std::size_t{8}, std::size_t{63}})
    {
        std::u16string wide(longest.begin(), longest.end());
        // Gives 0x30 + 0x80 = 0xB0, the same value the byte variant uses. At position 0 the
        // original character is '0' (0x30), so a lookup that dropped the high bit would wrongly
        // find the string there.
        wide[at] = static_cast<char16_t>(u'0' + 128);
        EXPECT_EQ(FindChars(table, wide), nullptr) << at;
        std::string bytes = longest;
        bytes[at] = static_cast<char>(0xB0);
        EXPECT_EQ(FindBytes(table, bytes), nullptr) << at;
    }
}

TEST_F(StringLookupTableTest, EmptyRangeIsTheSharedEmptyString)
{
    const std::uint8_t bytes[] = {'a'};
    const std::string* value = nullptr;
    EXPECT_TRUE(table.TryGetString(bytes, 0, 0, 0, value));
    EXPECT_EQ(value, &StringLookupTable::EmptyString());
    // An offset equal to the length is valid when the count is 0.
    EXPECT_TRUE(table.TryGetString(bytes, 1, 1, 0, value));
    EXPECT_EQ(value, &StringLookupTable::EmptyString());
}

TEST_F(StringLookupTableTest, ArgumentChecks)
{
    const std::string* value = nullptr;
    const std::uint8_t bytes[] = {'I', 'd'};
    // Gives the parameter name the exception carries, or "none" if the call returns. An exception
    // of an unrelated type escapes and fails the test.
    auto paramOf = [&](auto call)
    {
        try
        {
            call();
        }
        catch (const Engine::ArgumentException& e)
        {
            return e.ParamName();
        }
        return std::string("none");
    };
    // Null is refused even for an empty range, so the null check has to come before the shared
    // empty string is returned.
    EXPECT_EQ(paramOf([&] { table.TryGetString(static_cast<const std::uint8_t*>(nullptr), 0, 0, 0, value); }),
              "bytes");
    EXPECT_EQ(paramOf([&] { table.TryGetString(static_cast<const char16_t*>(nullptr), 0, 0, 0, value); }),
              "chars");
    EXPECT_EQ(paramOf([&] { table.TryGetString(bytes, 2, 0, -1, value); }), "count");
    EXPECT_EQ(paramOf([&] { table.TryGetString(bytes, 2, -1, 1, value); }), "offset");
    // 1 + 2 runs past the length 2; the error is put on the offset, not on the count.
    EXPECT_EQ(paramOf([&] { table.TryGetString(bytes, 2, 1, 2, value); }), "offset");
    EXPECT_TRUE(table.TryGetString(bytes, 2, 0, 2, value));
}

TEST(StringLookupTable, PacksTheFirstCharacterLowest)
{
    const std::uint8_t id[] = {'I', 'd'};
    // 'I' is 0x49 and 'd' is 0x64, so the sum is 0x49 + (0x64 << 8) = 0x6449.
    EXPECT_EQ(StringLookupTable::GetUInt64(id, 0, 2), 0x6449u);
    EXPECT_EQ(StringLookupTable::GetUInt64(id, 2, 2), 0u);
    const char16_t productId[] = u"ProductId";
    // The last argument is the length of the whole text, not a count from the offset: from 8 up to
    // 9 leaves just 'd', 0x64.
    EXPECT_EQ(StringLookupTable::GetUInt64(productId, 8, 9), 0x64u);
}

TEST(StringLookupTable, ShortTableAnswersFalseForLongerLengths)
{
    // The index is the text length, so three roots cover lengths 0 to 2. Longer texts must be
    // turned away before the vector is indexed.
    std::vector<std::shared_ptr<const StringSet>> roots(3);
    roots[2] =
        std::make_shared<const StringSet>(std::vector<std::uint64_t>{0x6261}, std::vector<std::string>{"ab"});
    const StringLookupTable cut(std::move(roots));
    const std::string* value = nullptr;
    EXPECT_TRUE(cut.TryGetString("ab", value));
    EXPECT_FALSE(cut.TryGetString("abc", value));
    EXPECT_FALSE(cut.TryGetString(std::string(64, 'a'), value));
}

// Byte lookups go through a flat index built from the trees; character lookups walk the trees.
// Both must give the same answer and instance, also for hand-built trees whose leaf strings differ
// from their keys, whose keys carry bytes past the length, or which are not in key order.
TEST(StringLookupTable, ByteAndCharacterLookupsAgreeOnHandBuiltTrees)
{
    std::vector<std::shared_ptr<const StringSet>> roots(10);
    // The first key is "ab" and yields whatever string is stored beside it. The second spells
    // "abx", three bytes in the set for length 2, so no two-character text packs to it.
    roots[2] = std::make_shared<const StringSet>(std::vector<std::uint64_t>{0x6261, 0x786261},
                                                 std::vector<std::string>{"not ab", "unreachable"});
    // Six unsorted keys: the binary search cannot find the first.
    roots[3] = std::make_shared<const StringSet>(
        std::vector<std::uint64_t>{0x7A7A7A, 0x616161, 0x626262, 0x636363, 0x646464, 0x656565},
        std::vector<std::string>{"zzz", "aaa", "bbb", "ccc", "ddd", "eee"});
    const auto leaf = std::make_shared<const StringSet>(std::vector<std::uint64_t>{0x64},
                                                        std::vector<std::string>{"ProductId"});
    // Read from the lowest byte up, the key is 50 72 6F 64 75 63 74 49, "ProductI"; the leaf then
    // decides on the ninth character, 'd'.
    roots[9] = std::make_shared<const StringSet>(std::vector<std::uint64_t>{0x49746375646F7250},
                                                 std::vector<std::shared_ptr<const StringSet>>{leaf});
    const StringLookupTable custom(std::move(roots));
    for (const std::string_view text :
         {"ab", "abx", "zzz", "aaa", "ccc", "eee", "ProductId", "ProductIs", "Pr"})
    {
        SCOPED_TRACE(text);
        const std::u16string wide(text.begin(), text.end());
        // Two misses agree as well, which is why "ab" is checked for a real hit after the loop.
        EXPECT_EQ(FindBytes(custom, text), FindChars(custom, wide));
        EXPECT_EQ(Find(custom, text), FindChars(custom, wide));
    }
    ASSERT_NE(Find(custom, "ab"), nullptr);
    EXPECT_EQ(*Find(custom, "ab"), "not ab");
}

TEST(StringLookupTable, ByteAndCharacterLookupsAgreeOnNearMisses)
{
    const StringLookupTable& shared = Reader::SharedStringsLookupTable();
    for (const std::string_view known : SharedStrings())
    {
        // The string itself, the string without its first character, and one character more.
        // Shared strings must not be empty, because substr(1) would throw.
        std::vector<std::string> probes{std::string(known), std::string(known.substr(1)),
                                        std::string(known) + "x"};
        for (std::size_t i = 0; i < known.size(); i += 3)
        {
            std::string changed(known);
            // Flips the lowest bit, so 'I' (0x49) becomes 'H' (0x48) and the probe stays ASCII.
            // The 0xC3 below overwrites the same place and makes it non-ASCII.
            changed[i] = static_cast<char>(changed[i] ^ 0x01);
            probes.push_back(changed);
            changed[i] = static_cast<char>(0xC3);
            probes.push_back(changed);
        }
        for (const std::string& probe : probes)
        {
            std::u16string wide;
            // Without the cast, a signed char 0xC3 would widen to 0xFFC3 and the two probes would
            // hold different characters.
            for (const char c : probe)
                wide.push_back(static_cast<unsigned char>(c));
            ASSERT_EQ(FindBytes(shared, probe), FindChars(shared, wide)) << probe;
        }
    }
}

TEST(StringLookupTable, SetsOfDifferentLengthsAreRejected)
{
    try
    {
        // Two keys against one string: the constructor has to throw before a key without a partner
        // can be used.
        StringSet set({1, 2}, std::vector<std::string>{"a"});
        FAIL();
    }
    catch (const Engine::ArgumentException& e)
    {
        EXPECT_EQ(e.Message(), "invalid sets");
        EXPECT_EQ(e.ParamName(), "keys");
    }
}

TEST(StringLookupTable, SharedTableKnowsMemberNames)
{
    const StringLookupTable& shared = Reader::SharedStringsLookupTable();
    EXPECT_EQ(&shared, &Reader::SharedStringsLookupTable());
    for (const std::string_view name : {"Id", "Name", "Hero", "3214d1630fa153e40d000044"})
        EXPECT_NE(Find(shared, name), nullptr) << name;
    for (const std::string_view text : SharedStrings())
    {
        EXPECT_NE(Find(shared, text), nullptr) << text;
        // A shared string with a backslash could never be found, as lookups miss on such texts.
        EXPECT_EQ(text.find('\\'), std::string_view::npos);
    }
}

// The table is generated from the schema table too; a schema change must reach both.
TEST(StringLookupTable, SharedTableKnowsTheRuntimeSchema)
{
    const StringLookupTable& shared = Reader::SharedStringsLookupTable();
    for (const DocumentSchema& document : DocumentSchemas())
    {
        EXPECT_NE(Find(shared, document.name), nullptr) << document.name;
        EXPECT_NE(Find(shared, document.schemaId), nullptr) << document.name;
        for (const MemberSchema& member : document.members)
            EXPECT_NE(Find(shared, member.name), nullptr) << document.name << "." << member.name;
    }
    for (const auto& member : EnumMembers<PassiveType>::Members())
        EXPECT_NE(Find(shared, member.name), nullptr) << member.name;
}

}  // namespace
}  // namespace Ostrik::Data
