/*
 * Drives the JSON reader over small texts and compares what comes out: tokens with their declared
 * types, converted values, line and column, and the errors for broken input. Most tests build a
 * reader over a string, step it with NextToken and inspect Node, which describes the current
 * token. Several repeat the same text with tiny buffers or a guarded stream, since the result must
 * not depend on how the input arrives. Others pin where a text is stored, because known names are
 * expected to be views into a shared table rather than copies.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <fstream>
#include <random>

#include "engine/core/utf8.h"
#include "game/data/readers/json_reader.h"
#include "game/data/readers/reader_exception.h"
#include "game/data/readers/string_lookup_table.h"
#include "game/data/values/invariant_text.h"
#include "reader_test_support.h"

namespace Ostrik::Data
{
namespace
{
using Testing::Json;
using Testing::TextOf;
using Testing::Token;
using Testing::Tokens;
using T = ReaderToken;
using C = TypeCode;

// Member names arrive as ordinary string values, and commas and colons leave no token, so a
// consumer has to tell names from values by their place. The end of the stream is listed as a
// token of its own.
const std::vector<Token> DashTokens = {
    {T::BeginObject, C::Void, ""},  {T::Value, C::String, "ChangeNumber"},
    {T::Value, C::Int32, "12"},     {T::Value, C::String, "Dash"},
    {T::BeginArray, C::Void, ""},   {T::BeginObject, C::Void, ""},
    {T::Value, C::String, "Id"},    {T::Value, C::String, "a1"},
    {T::Value, C::String, "Speed"}, {T::Value, C::Double, "2.5"},
    {T::Value, C::String, "On"},    {T::Value, C::Boolean, "True"},
    {T::Value, C::String, "X"},     {T::Null, C::Void, ""},
    {T::EndOfObject, C::Void, ""},  {T::EndOfArray, C::Void, ""},
    {T::EndOfObject, C::Void, ""},  {T::EndOfStream, C::Void, ""},
};

// The replacement is blind to quotes. That suits the sample below, as none of its quoted texts
// holds a comma or a colon.
std::string Replace(std::string text, char from, std::string_view to)
{
    std::string out;
    for (const char c : text)
        if (c == from)
            out += to;
        else
            out.push_back(c);
    return out;
}

TEST(JsonReader, ReadsTheSameTokensWithAndWithoutSeparators)
{
    const std::string standard =
        R"({"ChangeNumber": 12, "Dash": [{"Id": "a1", "Speed": 2.5, "On": true, "X": null}]})";
    const std::string noSeparators = Replace(Replace(standard, ',', " "), ':', " ");
    const std::string colons = Replace(standard, ',', ":");
    // Sizes 7 and 1 are shorter than the 14 characters of the quoted ChangeNumber, so that token
    // has to be put together across buffer ends.
    for (const std::string& text : {standard, noSeparators, colons})
        for (const int bufferSize : {JsonReader::DEFAULT_BUFFER_SIZE, 7, 1})
        {
            SCOPED_TRACE(text + " / " + std::to_string(bufferSize));
            auto reader = Json(text, bufferSize);
            EXPECT_EQ(Tokens(*reader), DashTokens);
        }
}

TEST(JsonReader, WorksWithoutAStringTable)
{
    // The null in last place is the string table; texts must then read the same, escapes included,
    // with nothing to look them up in.
    JsonReader reader(TextOf(R"({"Id": "a\"b"})"), false, 64, nullptr);
    const std::vector<Token> expected = {{T::BeginObject, C::Void, ""},
                                         {T::Value, C::String, "Id"},
                                         {T::Value, C::String, "a\"b"},
                                         {T::EndOfObject, C::Void, ""},
                                         {T::EndOfStream, C::Void, ""}};
    EXPECT_EQ(Tokens(reader), expected);
}

TEST(JsonReader, KnownStringsComeFromTheSharedTable)
{
    auto reader = Json(R"("Id" "NotAKnownMemberName")");
    reader->NextToken();
    const ReaderNode known = reader->Node();
    ASSERT_EQ(known.Kind(), ReaderNode::ValueKind::Text);
    const std::string* shared = nullptr;
    ASSERT_TRUE(Reader::SharedStringsLookupTable().TryGetString("Id", shared));
    // Comparing the data pointers, not the characters, proves that the node views the table's own
    // storage; a copy with equal text would fail here.
    EXPECT_EQ(known.Text().data(), shared->data());
    reader->NextToken();
    // A name the table lacks comes back boxed, so callers must check Kind before they use Text.
    EXPECT_EQ(reader->Node().Kind(), ReaderNode::ValueKind::Box);
}

// Each text as read, marked when it is the table's own instance of the text.
std::vector<std::string> TextsRead(JsonReader& reader)
{
    const StringLookupTable& table = Reader::SharedStringsLookupTable();
    std::vector<std::string> read;
    while (reader.NextToken())
    {
        const ReaderNode node = reader.Node();
        if (node.ValueType() != C::String)
            continue;
        // Text is read only from nodes of the Text kind; a boxed one goes through AsString and
        // gets no mark.
        if (node.Kind() != ReaderNode::ValueKind::Text)
        {
            read.push_back(node.AsString());
            continue;
        }
        const std::string_view text = node.Text();
        // Equal characters are not enough for the mark: the node's view has to start at the very
        // address that the table returns for that text.
        read.push_back(std::string(text) + (table.KnownText(text).data() == text.data() ? "=shared" : ""));
    }
    return read;
}

std::vector<std::string> TextsRead(std::string json, int bufferSize = JsonReader::DEFAULT_BUFFER_SIZE)
{
    JsonReader reader(TextOf(std::move(json)), false, bufferSize);
    return TextsRead(reader);
}

// Texts the JSON holds as they are: valid UTF-8, nothing to escape.
bool Plain(std::string_view text)
{
    // The cast to unsigned matters where char is signed: the bytes of an accented letter would be
    // negative there, count as less than 0x20, and wrongly rule the name out.
    return Engine::Utf8::IsValid({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}) &&
           std::none_of(text.begin(), text.end(),
                        [](char c) { return c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20; });
}

// Known texts keep coming from the table however often they recur and whatever texts near them
// look alike; an escaped text is looked up as it is written, before unescaping, as always.
TEST(JsonReader, RecurringTextsAreTheTablesOwn)
{
    std::vector<std::string> names;
    for (const std::string& name : Testing::NamesAndNearMisses())
        if (Plain(name))
            names.push_back(name);
    std::vector<std::string> expected;
    std::string body;
    // The first round meets the names in order, the later two meet them again, so a result that
    // changes once a text has been seen shows up as a difference.
    for (int round = 0; round < 3; ++round)
        for (const std::string& name : names)
        {
            const bool known = Reader::SharedStringsLookupTable().KnownText(name).data() != nullptr;
            expected.push_back(name + (known ? "=shared" : ""));
            body += "\"" + name + "\",";
            // The escaped form is not the table's, though the same name is remembered.
            if (round == 1 && name == "Id")
            {
                expected.push_back("Id");
                body += "\"I\\u0064\",";
            }
        }
    // Each added blank moves all the texts by one byte, so they start at 20 successive places
    // relative to blocks and words.
    for (std::size_t padding = 0; padding < 20; ++padding)
    {
        SCOPED_TRACE(padding);
        const std::string json = std::string(padding, ' ') + "[" + body + "null]";
        EXPECT_EQ(TextsRead(json), expected);
        EXPECT_EQ(TextsRead(json, 7), expected);
        JsonReader guarded(std::make_shared<TextReader>(std::make_shared<Testing::GuardedStream>(json)),
                           false, JsonReader::DEFAULT_BUFFER_SIZE);
        EXPECT_EQ(TextsRead(guarded), expected);
    }
}

// A text among the last bytes of the input, with fewer bytes after it than a word: read in place
// from a stream whose memory ends where the input does (the text reader keeps the first 64 KiB
// itself, then two whole reads are left where they are), from the buffer and in small pieces.
TEST(JsonReader, TextsAtTheEndOfTheInput)
{
    const StringLookupTable& table = Reader::SharedStringsLookupTable();
    // Lengths 1 to 17 pass both 8 and 16, where a comparison made in whole words goes from one
    // word to the next.
    for (std::size_t length = 1; length <= 17; ++length)
    {
        const auto known =
            std::find_if(SharedStrings().begin(), SharedStrings().end(),
                         [&](std::string_view text)
                         { return text.size() == length && Plain(text) && table.KnownText(text).data(); });
        // The loop below dereferences this iterator, so the test has to stop here if the table
        // holds no plain text of this length.
        ASSERT_NE(known, SharedStrings().end());
        for (const std::string& name : {std::string(*known), std::string(length, '~')})
            for (const std::string_view after : {"", "]", " ]"})
            {
                SCOPED_TRACE(name + std::string(after));
                // Numbers before it, so the reader finds the text the quick way it takes after a token.
                constexpr std::size_t Read = 4096;
                std::string json = "[";
                // The filler grows one character at a time, alternating 0 and a blank, and stops
                // exactly where the rest fits. For Id followed by a bracket it stops at 73723;
                // four characters of quoted name and one bracket then make 73728.
                while (json.size() < 64 * 1024 + 2 * Read - 2 - name.size() - after.size())
                    json += json.size() % 2 ? "0" : " ";
                // Depending on the length, the filler may end in a digit; a blank there keeps the
                // opening quote apart from the number before it.
                json.back() = ' ';
                json += "\"" + name + "\"" + std::string(after);
                ASSERT_EQ(json.size(), 64 * 1024 + 2 * Read);
                const std::vector<std::string> expected = {name + (name == *known ? "=shared" : "")};
                EXPECT_EQ(TextsRead(json), expected);
                EXPECT_EQ(TextsRead(json, 7), expected);
                // The buffer is as large as the read size that the padding was computed with, so
                // the two reads after the first 64 KiB are whole ones.
                JsonReader guarded(
                    std::make_shared<TextReader>(std::make_shared<Testing::GuardedStream>(json)), false,
                    static_cast<int>(Read));
                EXPECT_EQ(TextsRead(guarded), expected);
            }
    }
}

TEST(JsonReader, StrayClosingBracketsPassThrough)
{
    // The reader reports brackets as they come and does not match them, so an array may end inside
    // an object. Whoever consumes the tokens has to check the structure.
    auto reader = Json(R"({"a" ] })");
    const std::vector<Token> expected = {{T::BeginObject, C::Void, ""},
                                         {T::Value, C::String, "a"},
                                         {T::EndOfArray, C::Void, ""},
                                         {T::EndOfObject, C::Void, ""},
                                         {T::EndOfStream, C::Void, ""}};
    EXPECT_EQ(Tokens(*reader), expected);
}

struct DeclaredCase
{
    const char* word;
    TypeCode type;
    ReaderNode::ValueKind kind = ReaderNode::ValueKind::Box;
};

TEST(JsonReader, DeclaresNumbersByKindAndLength)
{
    // The type follows from the spelling, not from the value. Up to 9 digits give Int32, 10 to 18
    // Int64 and more UInt64, with the sign not counted: -2147483648 would fit 32 bits, but its 10
    // digits make it Int64. A point or an e gives Double, which is why True is one, while
    // Infinity, having neither, is Int32.
    const DeclaredCase cases[] = {
        {"7", C::Int32},
        {"17", C::Int32},
        {"123456789", C::Int32},
        {"1234567890", C::Int64},
        {"2147483648", C::Int64},
        {"-2147483648", C::Int64},
        {"-214748364", C::Int32},
        {"123456789012345678", C::Int64},
        {"1234567890123456789", C::UInt64},
        {"12345678901234567890", C::UInt64},
        {"1.0", C::Double},
        {"1e5", C::Double},
        {"+5", C::Int32},
        {"-x", C::Int32},
        {"1.5.5", C::Double},
        {"1e5e+3", C::Double},
        {"abc", C::Int32},
        {"Infinity", C::Int32},
        {"True", C::Double},
        {"\"text\"", C::String},
        {"true", C::Boolean},
    };
    for (const DeclaredCase& c : cases)
    {
        SCOPED_TRACE(c.word);
        auto reader = Json(c.word);
        // Node asked before any NextToken reads the first token by itself; a NextToken after that
        // moves on to the second.
        const ReaderNode node = reader->Node();
        EXPECT_EQ(node.Token(), T::Value);
        EXPECT_EQ(node.ValueType(), c.type);
    }
    auto digit = Json("7");
    EXPECT_EQ(digit->Node().AsInt32(), 7);
    EXPECT_TRUE(digit->Node().AsBoolean());
    // Naming std::int32_t checks the type held as well as the value, since std::get fails on any
    // other alternative.
    EXPECT_EQ(std::get<std::int32_t>(digit->Node().AsObject()), 7);
}

TEST(JsonReader, FractionsConvertAsTheFullParseDoes)
{
    // The fixed words lie around the limits of exact double arithmetic: whole numbers are exact up
    // to 2^53, which is 9007199254740992, and powers of ten up to 1e22. So 9007199254740993 has to
    // be rounded, and the words with minus and zero check that the sign survives.
    std::vector<std::string> words = {"0.125",
                                      "-0.000",
                                      "-0",
                                      "0",
                                      "2.5",
                                      "1234.567",
                                      "0.1",
                                      "0.3",
                                      "00.10",
                                      "1.",
                                      "-.5",
                                      "1.5e3",
                                      "1e22",
                                      "123456789012345",
                                      "-999999999999999",
                                      "1234567890123456",
                                      "12345678901234.5",
                                      "0.000000000000001",
                                      "0.0000000000000001",
                                      "9007199254740993",
                                      "\"2.5\"",
                                      "\"-1.25\"",
                                      "\"1\\u002e5\"",
                                      "\" 1.5\""};
    // Decimals of up to 17 digits, the point anywhere.
    std::mt19937_64 random(7);
    for (int n = 0; n < 3000; ++n)
    {
        std::string word = random() % 2 ? "-" : "";
        const std::size_t count = 1 + random() % 17;
        // A point drawn as 0 or as count leaves the word without one, so whole numbers are covered
        // too and no word begins with a point, which the reader rejects as an unknown notation.
        // With count 3 and point 1 a word looks like 4.07.
        const std::size_t point = random() % (count + 1);
        for (std::size_t i = 0; i < count; ++i)
        {
            if (i == point && i != 0)
                word += '.';
            word += static_cast<char>('0' + random() % 10);
        }
        words.push_back(word);
    }
    for (const std::string& word : words)
    {
        SCOPED_TRACE(word);
        auto reader = Json(word);
        const ReaderNode node = reader->Node();
        const std::string text = word.front() == '"' ? node.AsString() : word;
        // Comparing the bits tells -0.0 from 0.0, which the == of doubles treats as equal, and
        // catches a difference in the last place.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(node.AsDouble()),
                  std::bit_cast<std::uint64_t>(InvariantText::ParseDouble(text)));
    }
}

TEST(JsonReader, UnknownNotations)
{
    for (const char* bad : {"1-2", "e5", ".5", "1e+-3", "-", "x", "#", "/x", "\xC3\xA9"})
    {
        SCOPED_TRACE(bad);
        auto reader = Json(bad);
        try
        {
            reader->NextToken();
            FAIL() << "expected an unknown notation";
        }
        catch (const ReaderException& e)
        {
            // The message quotes the whole word, not just the character that broke it, and a
            // two-byte letter comes back intact as UTF-8.
            EXPECT_EQ(e.Message(), "An unknown notation '" + std::string(bad) + "'.");
        }
    }
}

TEST(JsonReader, QuotedTextsKeepEscapedQuotesAndBackslashes)
{
    auto reader = Json(R"("a\"b" "a\\" "")");
    reader->NextToken();
    EXPECT_EQ(reader->Node().AsString(), "a\"b");
    reader->NextToken();
    EXPECT_EQ(reader->Node().AsString(), "a\\");
    reader->NextToken();
    EXPECT_EQ(reader->Node().Kind(), ReaderNode::ValueKind::Text);
    EXPECT_EQ(reader->Node().AsString(), "");
    EXPECT_FALSE(reader->NextToken());
}

TEST(JsonReader, CommentsAreSkippedAnywhereBetweenTokens)
{
    // Neither the star before b nor the slash before c ends the comment; it takes the two
    // together.
    auto block = Json("/* a*b/c */ 5");
    EXPECT_EQ(block->Node().AsInt32(), 5);
    auto line = Json("// text\n5");
    EXPECT_EQ(line->Node().AsInt32(), 5);
    EXPECT_EQ(line->LineNumber(), 2);
    // The carriage return has to end the line comment, or 3 and the closing bracket would be lost.
    // The six tokens are the two brackets, three numbers and the end.
    auto between = Json("[1 /**/2 //x\r3]");
    EXPECT_EQ(Tokens(*between).size(), 6u);
    // Inside a word a slash is just a character of it.
    auto inWord = Json("1/**/2");
    // A word runs on until a blank or a bracket, so the comment marks stay in its text.
    EXPECT_EQ(inWord->Node().AsString(), "1/**/2");
    // Unclosed comments and a lone slash at the end are the end of the input.
    for (const char* tail : {"  \n // only\n /* c */ ", "/* never closed", "/"})
    {
        auto reader = Json(tail);
        EXPECT_FALSE(reader->NextToken()) << tail;
        EXPECT_EQ(reader->Node().Token(), T::EndOfStream);
    }
}

TEST(JsonReader, EmptyInputEndsAtOnceAndStaysEnded)
{
    auto reader = Json("");
    EXPECT_EQ(reader->Node().Token(), T::EndOfStream);
    EXPECT_FALSE(reader->NextToken());
    EXPECT_FALSE(reader->NextToken());
    // The text form is the token's name, a colon and the value, which is empty here.
    EXPECT_EQ(reader->Node().ToString(), "EndOfStream:");
}

// Both numbers start at 1, and the column is that of the next unread character.
struct Position
{
    std::int64_t line;
    std::int64_t column;
    friend bool operator==(const Position&, const Position&) = default;
};

std::vector<Position> PositionsAfterEachToken(const std::string& text, int bufferSize)
{
    auto reader = Json(text, bufferSize);
    std::vector<Position> positions;
    while (reader->NextToken())
        positions.push_back({reader->LineNumber(), reader->ColumnNumber()});
    // Once NextToken has returned false, the end position is added too, so the list has one entry
    // more than there are values and brackets.
    positions.push_back({reader->LineNumber(), reader->ColumnNumber()});
    return positions;
}

TEST(JsonReader, LineAndColumnAfterEachToken)
{
    for (const int bufferSize : {JsonReader::DEFAULT_BUFFER_SIZE, 3, 1})
    {
        SCOPED_TRACE(bufferSize);
        // The delimiter after a word has been read, once.
        EXPECT_EQ(PositionsAfterEachToken("12,34", bufferSize),
                  (std::vector<Position>{{1, 4}, {1, 6}, {1, 6}}));
        // The quoted text stands in columns 3 to 6 and leaves the reader at 2:7, as its closing
        // quote is the last character read. The 7 is a word, so the line feed after it is read as
        // well and the position is already 4:1.
        EXPECT_EQ(PositionsAfterEachToken("[\n  \"ab\", // c\n  7\n]", bufferSize),
                  (std::vector<Position>{{1, 2}, {2, 7}, {4, 1}, {4, 2}, {4, 2}}));
        // A carriage return alone starts no line; a line feed ending a word does.
        EXPECT_EQ(PositionsAfterEachToken("1\r2\n3", bufferSize),
                  (std::vector<Position>{{1, 3}, {2, 1}, {2, 2}, {2, 2}}));
        // Columns count UTF-16 code units: é is one, 😀 two, NO-BREAK SPACE one.
        EXPECT_EQ(PositionsAfterEachToken("\"\xC3\xA9\xF0\x9F\x98\x80\"\xC2\xA0"
                                          "5",
                                          bufferSize),
                  (std::vector<Position>{{1, 6}, {1, 8}, {1, 8}}));
        // The same past the first sixteen bytes of a line.
        EXPECT_EQ(PositionsAfterEachToken("\"abcdefghijklmnop\xC3\xA9qrstuvwxyz\xF0\x9F\x98\x80"
                                          "abcdefghijklmnopqrstuvwxyz\"",
                                          bufferSize),
                  (std::vector<Position>{{1, 58}, {1, 58}}));
    }
}

TEST(JsonReader, LineBreakInsideQuotesIsUnterminatedOnTheStringsLine)
{
    for (const char* text : {"[\n \"ab\ncd\"]", "[\n \"ab\\\ncd\"]"})
    {
        auto reader = Json(text);
        reader->NextToken();
        try
        {
            reader->NextToken();
            FAIL();
        }
        catch (const ReaderException& e)
        {
            EXPECT_EQ(e.Message(), "An unterminated string literal.");
            EXPECT_EQ(e.LineNumber(), 2);
        }
    }
}

TEST(JsonReader, TruncatedInput)
{
    for (const char* text : {"\"abc", "\"abc\\", "[\"a"})
    {
        SCOPED_TRACE(text);
        auto reader = Json(text, 2);
        // The loop is needed for the last text, whose opening bracket is still a good token; the
        // error comes with the one after it.
        EXPECT_THROW(
            {
                while (reader->NextToken())
                {
                }
            },
            ReaderException);
    }
    // A number at the very end needs nothing after it; an open container just ends.
    auto number = Json("[12");
    // The array is still open when the input ends, yet the end is reported as a normal token and
    // not as an error.
    EXPECT_EQ(Tokens(*number),
              (std::vector<Token>{
                  {T::BeginArray, C::Void, ""}, {T::Value, C::Int32, "12"}, {T::EndOfStream, C::Void, ""}}));
}

TEST(JsonReader, LexemesLongerThanTheBufferArriveWhole)
{
    std::string text(40000, 'x');
    text[100] = '\\';
    text[101] = 'n';
    const std::string json = "[\"" + text + "\", 123456789012, \"" + text + "\"]";
    auto reader = Json(json, JsonReader::DEFAULT_BUFFER_SIZE);
    std::string expected = text;
    // The backslash and the n at 100 and 101 form one escape, so the decoded text has 39999
    // characters.
    expected.replace(100, 2, "\n");
    reader->NextToken();
    reader->NextToken();
    EXPECT_EQ(reader->Node().AsString(), expected);
    reader->NextToken();
    EXPECT_EQ(reader->Node().AsInt64(), 123456789012);
    reader->NextToken();
    EXPECT_EQ(reader->Node().AsString(), expected);
    reader->NextToken();
    EXPECT_EQ(reader->Node().Token(), T::EndOfArray);
    // The column counts the input as written, not as decoded: the 80022 characters on the single
    // line leave it at 80023.
    EXPECT_EQ(reader->ColumnNumber(), static_cast<std::int64_t>(json.size()) + 1);
}

TEST(JsonReader, ReusedBoxHoldsTheLatestValue)
{
    auto reader = Json("17 42");
    reader->NextToken();
    // The copied node still refers to the reader's box, which the next number overwrites: it said
    // 17 and then says 42. A value must be converted before the reader moves on if it is to be
    // kept.
    const ReaderNode first = reader->Node();
    const std::int32_t converted = first.AsInt32();
    reader->NextToken();
    EXPECT_EQ(converted, 17);
    EXPECT_EQ(first.AsInt32(), 42);
}

TEST(JsonReader, LexemeCapStopsRunawayInput)
{
    // There is no closing quote, so the input would be an error anyway; the message checked below
    // shows that the size cap, 16777216, struck first.
    std::string huge = "\"" + std::string(JsonReader::MaxLexemeSize + 10, 'a');
    auto reader = Json(std::move(huge), 4096);
    try
    {
        reader->NextToken();
        FAIL();
    }
    catch (const ReaderException& e)
    {
        // Searching backwards from position 0 can match only at the start, so this tests the
        // prefix and leaves open which part of the long text follows it.
        EXPECT_EQ(e.Message().rfind("String literal is too long '", 0), 0u) << e.Message();
        EXPECT_NE(e.Message().find("Maximum size is 16777216."), std::string::npos);
    }
    // Exactly at the cap is still a value.
    auto atCap = Json(std::string(JsonReader::MaxLexemeSize, '1'), 4096);
    // Only the declared type is asked for, as no integer type could hold a number of that many
    // digits.
    EXPECT_EQ(atCap->Node().ValueType(), C::UInt64);
}

TEST(JsonReader, NestingDepthIsBounded)
{
    const auto depth = static_cast<std::size_t>(Reader::MaxNestingDepth);
    auto ok = Json(std::string(depth, '[') + std::string(depth, ']'));
    // Each bracket is one token and the end of the stream adds one: a depth of 3 would give 7.
    EXPECT_EQ(Tokens(*ok).size(), 2 * depth + 1);
    auto tooDeep = Json(std::string(depth + 1, '['));
    EXPECT_THROW(Tokens(*tooDeep), ReaderException);
}

TEST(JsonReader, ByteOrderMarkDecidesTheEncoding)
{
    // The encoding passed here contradicts the mark on purpose; the mark must win, or the bytes
    // would be paired up as UTF-16.
    auto utf8 = std::make_unique<JsonReader>(TextOf("\xEF\xBB\xBF\"Id\" 5", TextEncoding::Utf16BigEndian));
    EXPECT_EQ(utf8->Node().AsString(), "Id");
    EXPECT_EQ(utf8->ColumnNumber(), 5);  // the mark is no character

    // The length is given because the bytes include zeros, at which a plain literal would stop.
    // The literal is cut before the 5 because \0 followed by 5 would be read as one octal escape.
    const std::string utf16le(
        "\xFF\xFE\"\0\xE9\0\"\0 \0"
        "5\0",
        12);
    JsonReader little(TextOf(utf16le));
    EXPECT_EQ(little.Node().AsString(), "\xC3\xA9");
    little.NextToken();
    EXPECT_EQ(little.Node().AsInt32(), 5);

    // The pair D83D DE00 joins into U+1F600: 0x3D shifted left by 10 bits is 0xF400, and adding
    // 0x200 and 0x10000 gives 0x1F600.
    const std::string utf16be("\xFE\xFF\0[\xD8\x3D\xDE\x00\0]", 10);
    JsonReader big(TextOf(utf16be));
    EXPECT_EQ(big.Node().Token(), T::BeginArray);
    EXPECT_THROW(big.NextToken(), ReaderException);  // 😀 alone is an unknown notation

    // This mark begins with the same two bytes as the UTF-16 one, so the longer mark has to be
    // recognised first.
    const std::string utf32le(
        "\xFF\xFE\0\0"
        "7\0\0\0",
        8);
    JsonReader wide(TextOf(utf32le));
    EXPECT_EQ(wide.Node().AsInt32(), 7);
}

TEST(JsonReader, MalformedBytesBecomeReplacementCharacters)
{
    // A stray continuation byte, a truncated sequence, an overlong form and a surrogate half.
    auto reader = Json(
        "[\"a\x80"
        "b\xE2\x82"
        "c\xC0\xAF"
        "d\xED\xA0\x80"
        "e\"]");
    // The literal above is cut after its hex escapes because the letters b to e are hex digits and
    // would be taken into them.
    reader->NextToken();
    reader->NextToken();
    // A sequence that is merely cut short, E2 82, becomes one replacement. C0 can start nothing
    // and A0 may not follow ED, so there each byte is replaced by itself: two for C0 AF, three for
    // ED A0 80.
    const std::string fffd = "\xEF\xBF\xBD";
    EXPECT_EQ(reader->Node().AsString(),
              "a" + fffd + "b" + fffd + "c" + fffd + fffd + "d" + fffd + fffd + fffd + "e");
    // Truncated at the very end of the input.
    const std::string tail("\"x\xF0\x9F", 4);
    auto cut = Json(tail);
    // The cut character does not hide the real error, the missing closing quote.
    EXPECT_THROW(cut->NextToken(), ReaderException);
}

TEST(JsonReader, ArgumentsAndDispose)
{
    try
    {
        JsonReader reader(nullptr);
        FAIL();
    }
    catch (const Engine::ArgumentNullException& e)
    {
        EXPECT_EQ(e.ParamName(), "textReader");
    }
    try
    {
        // Zero is refused when the reader is built; a buffer of one character is small but valid,
        // as earlier tests use it.
        JsonReader reader(TextOf("1"), false, 0);
        FAIL();
    }
    catch (const Engine::ArgumentOutOfRangeException& e)
    {
        EXPECT_EQ(e.ParamName(), "bufferSize");
    }
    auto kept = TextOf("1");
    // The second argument decides who closes the text reader: with true it stays open after
    // Dispose, with false it is disposed along with the JSON reader.
    JsonReader leaveOpen(kept, true);
    leaveOpen.Dispose();
    EXPECT_FALSE(kept->IsDisposed());
    auto closed = TextOf("1");
    JsonReader owner(closed, false);
    owner.Dispose();
    // A second Dispose has to pass without an error.
    owner.Dispose();
    EXPECT_TRUE(closed->IsDisposed());
}

}  // namespace
}  // namespace Ostrik::Data
