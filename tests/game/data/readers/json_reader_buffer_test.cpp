// The tokens, their positions and the errors of a text do not depend on how the reader's buffer
// cuts it: a buffer too small for a 64-character block is read by the character loops alone, a
// large one mostly from the block masks, and a middling one by both with every kind of token cut at
// a buffer end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/readers/json_reader.h"
#include "game/data/readers/reader_exception.h"
#include "reader_test_support.h"

namespace Ostrik::Data
{
namespace
{
using Testing::Json;

// Every token with its value and the position after it, then the error that ended the text, if any.
std::vector<std::string> Trace(const std::string& text, int bufferSize)
{
    std::vector<std::string> trace;
    auto reader = Json(text, bufferSize);
    try
    {
        for (;;)
        {
            const bool more = reader->NextToken();
            const ReaderNode node = reader->Node();
            std::string value;
            try
            {
                value = node.AsString();
            }
            catch (const Engine::Exception& e)
            {
                value = "not decoded: " + e.Message();
            }
            trace.push_back(std::string(ReaderTokenName(node.Token())) + "(" +
                            std::string(TypeName(node.ValueType())) + ")" + value + " @" +
                            std::to_string(reader->LineNumber()) + ":" +
                            std::to_string(reader->ColumnNumber()));
            if (!more)
                return trace;
        }
    }
    catch (const ReaderException& e)
    {
        trace.push_back("error " + std::to_string(e.Code()) + " " + e.Message() + " @" +
                        std::to_string(e.LineNumber()) + ":" + std::to_string(e.ColumnNumber()));
    }
    return trace;
}

// Pieces that run on without an error, each some tokens long.
const std::string_view Pieces[] = {
    R"({"Name": "Hero_Jack", "Speed": 2.5, "Count": -12, "On": true, "Off": false, "X": null})",
    R"(["0123456789abcdef01234567", 7, 12345678901, 18446744073709551615, -2147483649])",
    R"("with \"quoted\" words and a \\ backslash\n and caf\u00e9 " "\\" "\"" "" "a\\\"b")",
    "[1,2,3]:{}\t\v\f\r\n,,::[[]]{\"a\":{\"b\":[]}}",
    // NEL and NO-BREAK SPACE between tokens and right after words; another two-byte character inside.
    "1\xC2\x85 2\xC2\xA0[\xC2\xA0\"x\"\xC2\x85]\xC2\x85word\xC2\xA9s true\xC2\xA0",
    "\"caf\xC3\xA9 \xF0\x9F\x98\x80 \xC2\x85\" \xE2\x82\xAC"
    "5",
    "// a comment \"with quotes\" and [brackets]\n7 /* a block \n comment */ 8 /**/9//end\n",
    "12/* after a word */ab// after a word\n\"q\"/* after a text */",
    R"("a long text past one block, with no escapes at all, to see it cross the block and the next")",
    R"("a long text \"past\" one block, with escapes \\ spread all \n over it, \u0041\u0042 to the end")",
    "1e5 -3.25e-2 +7 0x1F 00012 -0 1. -. 5.5.5 -5.5 0.000 1234567890123456 123456789012345678",
    "-123456789 -1234567890 -12345678901 999999999 1234567890 12345678901234567890 9 -9 0 -0.0 5",
    "x5 +5 +5.5 5x.5 1..2 -5.",
    "\"\\u00\" \"\\x4\"",
    "  \n    \n        \n            ",
};

// Pieces that end in an error.
const std::string_view Endings[] = {
    "\"a line\nbreak\"",
    "\"a line\rbreak\"",
    "\"an escaped line\\\nbreak\"",
    "\"an escaped return\\\rbreak\"",
    "\"\\\\\\\nafter three backslashes\"",
    "\"unterminated",
    "\"unterminated\\",
    "tru",
    "x",
    "--5",
    "1.2.3e+4-",
    "/x",
    "/\xC3\xA9",
    "/* open comment",
    "word",
    "-",
    "5",
    ".5",
    "5-",
    "e5",
    ".",
};

// Every piece at every offset around a block's start and end, read through buffers of every kind.
TEST(JsonReaderBuffer, SameTraceWhereverTheBlocksAndFillsCut)
{
    std::vector<std::string> pieces(std::begin(Pieces), std::end(Pieces));
    // Runs of backslashes across block ends, each parity at each cut: an odd run escapes the quote
    // after it, an even one does not.
    pieces.push_back("\"" + std::string(65, '\\') + "\" x " + std::string(66, '\\') + "\" \"" +
                     std::string(3, '\\') + "\"" + std::string(130, '\\') + "\"");
    std::vector<std::string> texts;
    std::string all;
    for (const std::string& piece : pieces)
        all += piece + " ";
    for (std::size_t offset = 0; offset < 140; ++offset)
    {
        // The first token of a fill is read by the character loops, so each text starts with one.
        const std::string pad = "0" + std::string(offset, ' ');
        for (const std::string& piece : pieces)
            texts.push_back(pad + piece + " " + piece);
        texts.push_back(pad + all);
        for (const std::string_view ending : Endings)
        {
            texts.push_back(pad + std::string(ending));
            texts.push_back(pad + "[1, \"two\"]\n" + pad + std::string(ending) + " 3");
            // Followed by more than a block, so the masks reach past the error.
            texts.push_back(pad + std::string(ending) + " 3" + std::string(80, ' ') + "4");
        }
    }
    for (const std::string& text : texts)
    {
        const std::vector<std::string> scalar = Trace(text, 4);
        for (const int bufferSize : {JsonReader::DEFAULT_BUFFER_SIZE, 64, 100, 129, 200})
        {
            ASSERT_EQ(Trace(text, bufferSize), scalar) << bufferSize << " / " << text;
        }
    }
}

// The differential test above needs both sides right; these pin a few answers well past the first
// block, where the masks find the tokens.
TEST(JsonReaderBuffer, PositionsAndErrorsFarIntoTheText)
{
    // A first token, read by the character loops, then tokens found from the masks.
    const std::string pad = "0" + std::string(99, ' ');
    auto reader = Json(pad + "\"ab\" x12");
    ASSERT_TRUE(reader->NextToken());
    ASSERT_TRUE(reader->NextToken());
    EXPECT_EQ(reader->Node().AsString(), "ab");
    EXPECT_EQ(reader->ColumnNumber(), 105);
    auto words = Json(pad + "12 -3 4.5 true\xC2\xA0null 7 1234567890 -123456789 5. 1.2.3");
    const std::vector<Testing::Token> tokens = Testing::Tokens(*words);
    ASSERT_EQ(tokens.size(), 12U);
    using Testing::Token;
    EXPECT_EQ(tokens[1], (Token{ReaderToken::Value, TypeCode::Int32, "12"}));
    EXPECT_EQ(tokens[2], (Token{ReaderToken::Value, TypeCode::Int32, "-3"}));
    EXPECT_EQ(tokens[3], (Token{ReaderToken::Value, TypeCode::Double, "4.5"}));
    EXPECT_EQ(tokens[4].type, TypeCode::Boolean);
    EXPECT_EQ(tokens[5].token, ReaderToken::Null);
    EXPECT_EQ(tokens[6], (Token{ReaderToken::Value, TypeCode::Int32, "7"}));
    EXPECT_EQ(tokens[7], (Token{ReaderToken::Value, TypeCode::Int64, "1234567890"}));
    EXPECT_EQ(tokens[8], (Token{ReaderToken::Value, TypeCode::Int32, "-123456789"}));
    EXPECT_EQ(tokens[9], (Token{ReaderToken::Value, TypeCode::Double, "5."}));
    EXPECT_EQ(tokens[10], (Token{ReaderToken::Value, TypeCode::Double, "1.2.3"}));

    auto broken = Json(pad + "[\"one\", \"two\n\"]");
    broken->NextToken();
    broken->NextToken();
    broken->NextToken();
    try
    {
        broken->NextToken();
        FAIL();
    }
    catch (const ReaderException& e)
    {
        EXPECT_EQ(e.ErrorCode(), ReaderErrorCode::UnterminatedStringLiteral);
        EXPECT_EQ(e.LineNumber(), 1);
        EXPECT_EQ(e.ColumnNumber(), 114);
    }
}

}  // namespace
}  // namespace Ostrik::Data
