/*
 * Checks that JsonReader and MessagePackReader report the same tokens for equivalent documents.
 * Packer builds the binary half of each case through chained calls, Tokens drains each reader to
 * EndOfStream, and AsJsonSees evens out the one accepted difference before the two lists are
 * compared.
 */
#include <gtest/gtest.h>

#include <bit>
#include <sstream>

#include "game/data/readers/json_reader.h"
#include "game/data/readers/message_pack_reader.h"
#include "reader_test_support.h"

namespace Ostrik::Data
{
namespace
{
using Testing::Token;
using Testing::Tokens;

// Writes MessagePack by hand, so the two encodings of a case sit side by side.
class Packer
{
public:
    // The count shares a byte with the type bits, so it must stay below 16: Map(16) would give
    // 0x90, the same byte as Array(0).
    Packer& Map(std::uint8_t pairs) { return Byte(static_cast<std::uint8_t>(0x80 | pairs)); }
    Packer& Array(std::uint8_t items) { return Byte(static_cast<std::uint8_t>(0x90 | items)); }
    Packer& Str(std::string_view text)
    {
        // The length takes one byte and counts bytes, not characters, so text may not exceed 255
        // bytes.
        Byte(0xD9).Byte(static_cast<std::uint8_t>(text.size()));
        _bytes.insert(_bytes.end(), text.begin(), text.end());
        return *this;
    }
    Packer& Int(std::int32_t value)
    {
        // Uses the 32-bit form even for small numbers, high byte first: -12 becomes D2 FF FF FF
        // F4.
        Byte(0xD2);
        for (int shift = 24; shift >= 0; shift -= 8)
            Byte(static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> shift));
        return *this;
    }
    Packer& Double(double value)
    {
        Byte(0xCB);
        // The bit pattern is sent high byte first, so 2.5 becomes CB 40 04 and six zero bytes.
        const auto bits = std::bit_cast<std::uint64_t>(value);
        for (int shift = 56; shift >= 0; shift -= 8)
            Byte(static_cast<std::uint8_t>(bits >> shift));
        return *this;
    }
    Packer& Bool(bool value) { return Byte(value ? 0xC3 : 0xC2); }
    Packer& Nil() { return Byte(0xC0); }
    std::string Bytes() const { return std::string(_bytes.begin(), _bytes.end()); }

private:
    Packer& Byte(std::uint8_t byte)
    {
        _bytes.push_back(byte);
        return *this;
    }
    std::vector<std::uint8_t> _bytes;
};

struct Document
{
    const char* name;
    std::string json;
    std::string messagePack;
};

// Member names are Value tokens in JSON and Member tokens in MessagePack; the rest must agree.
std::vector<Token> AsJsonSees(std::vector<Token> tokens)
{
    for (Token& token : tokens)
        if (token.token == ReaderToken::Member)
            token.token = ReaderToken::Value;
    return tokens;
}

TEST(SameTokens, JsonAndMessagePackGiveOneStream)
{
    // Map counts pairs, not items, so a name and its value add one. In the last case JSON spells é
    // as an escape while MessagePack holds its two UTF-8 bytes; both must yield the same text.
    const std::vector<Document> documents = {
        {"scalar", "-12", Packer().Int(-12).Bytes()},
        {"empty object", "{}", Packer().Map(0).Bytes()},
        {"empty array", "[ ]", Packer().Array(0).Bytes()},
        {"dash", R"({"ChangeNumber": 12, "Dash": [{"Id": "a1", "Speed": 2.5, "On": true, "X": null}]})",
         Packer()
             .Map(2)
             .Str("ChangeNumber")
             .Int(12)
             .Str("Dash")
             .Array(1)
             .Map(4)
             .Str("Id")
             .Str("a1")
             .Str("Speed")
             .Double(2.5)
             .Str("On")
             .Bool(true)
             .Str("X")
             .Nil()
             .Bytes()},
        {"nested arrays", R"([[1, [false]], {"k": []}, "t\u00e9xt"])",
         Packer()
             .Array(3)
             .Array(2)
             .Int(1)
             .Array(1)
             .Bool(false)
             .Map(1)
             .Str("k")
             .Array(0)
             .Str("t\xC3\xA9xt")
             .Bytes()},
    };
    for (const Document& document : documents)
    {
        SCOPED_TRACE(document.name);
        JsonReader json(Testing::TextOf(document.json));
        MessagePackReader pack(std::make_shared<std::istringstream>(document.messagePack));
        // Compares kind, value type and text of each token, the closing EndOfStream included.
        EXPECT_EQ(Tokens(json), AsJsonSees(Tokens(pack)));
    }
}

}  // namespace
}  // namespace Ostrik::Data
