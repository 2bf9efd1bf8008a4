/*
 * Checks the text, position and error code of ReaderException, both when a factory builds it from
 * a reader and when it starts from a bare message. A FakeReader fixes the current node, line and
 * column, so no input is parsed. The first test runs a table of factory calls against one shared
 * reader; the others cover a token without a value, a null reader, and a position filled in later
 * through Update.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "game/data/readers/reader_exception.h"
#include "reader_test_support.h"

namespace Ostrik::Data
{
namespace
{
using Testing::FakeReader;

// One row of the table. The loop calls make with the reader, so rows can be listed before that
// reader exists.
struct MessageCase
{
    const char* name;
    std::function<ReaderException(Reader*)> make;
    const char* message;
    ReaderErrorCode code;
};

TEST(ReaderException, FactoriesGiveTheirMessagesAndTheReadersPosition)
{
    // The lambdas below capture these arrays by reference, so both must outlive the loop that
    // calls them. Names appear in the message in array order, as in 'Member, Value'.
    const std::array<ReaderToken, 2> memberOrValue = {ReaderToken::Member, ReaderToken::Value};
    const std::array<ReaderToken, 1> beginObject = {ReaderToken::BeginObject};
    // The found part of the token messages comes from the reader's node, a Value holding text,
    // hence 'Value'(String). Size and depth rows pass the actual figure first and the limit
    // second: 65, 64 gives '65' with a maximum of 64.
    const std::vector<MessageCase> cases = {
        {"end", [](Reader* r) { return ReaderException::UnexpectedEndOfStream(r); },
         "Unexpected end of stream.", ReaderErrorCode::UnexpectedEndOfStream},
        {"token", [&](Reader* r) { return ReaderException::UnexpectedToken(r, beginObject); },
         "Expected one of there 'BeginObject' but found 'Value'(String).", ReaderErrorCode::UnexpectedToken},
        {"tokens", [&](Reader* r) { return ReaderException::UnexpectedToken(r, memberOrValue); },
         "Expected one of there 'Member, Value' but found 'Value'(String).",
         ReaderErrorCode::UnexpectedToken},
        {"no tokens", [](Reader* r) { return ReaderException::UnexpectedToken(r, {}); },
         "Expected one of there '<no tokens>' but found 'Value'(String).", ReaderErrorCode::UnexpectedToken},
        {"escape", [](Reader* r) { return ReaderException::UnknownEscapeSequence("\\q", r); },
         "An unknown escape sequence '\\q'.", ReaderErrorCode::UnknownEscapeSequence},
        {"unterminated", [](Reader* r) { return ReaderException::UnterminatedStringLiteral(r); },
         "An unterminated string literal.", ReaderErrorCode::UnterminatedStringLiteral},
        {"notation", [](Reader* r) { return ReaderException::UnknownNotation(r, "/x"); },
         "An unknown notation '/x'.", ReaderErrorCode::UnknownNotation},
        {"string", [](Reader* r) { return ReaderException::StringLiteralIsTooLong(r, 16777217, 16777216); },
         "String literal is too long '16777217'. Maximum size is 16777216.",
         ReaderErrorCode::StringLiteralIsTooLong},
        {"binary", [](Reader* r) { return ReaderException::BinaryDataIsTooLong(r, 20, 10); },
         "Binary data is too long '20'. Maximum size is 10.", ReaderErrorCode::BinaryDataIsTooLong},
        {"broken", [](Reader* r) { return ReaderException::ReadingBrokenDocument(r, "extra"); },
         "Failed to continue deserialize because document's structure is invalid. Additional information: "
         "extra",
         ReaderErrorCode::ReadingBrokenDocument},
        {"type", [](Reader* r) { return ReaderException::UnknownMessagePackType("Unused", r); },
         "An unknown Message Pack type 'Unused'.", ReaderErrorCode::UnknownMessagePackType},
        {"null",
         [](Reader* r)
         { return ReaderException::UnexpectedNullValue("value of Number type", "Speed", "Dash", r); },
         "A null value is deserialized instead of value of Number type for required property 'Speed' in "
         "schema "
         "'Dash'.",
         ReaderErrorCode::UnexpectedNullValue},
        {"depth", [](Reader* r) { return ReaderException::NestingIsTooDeep(r, 65, 64); },
         "Document nesting is too deep '65'. Maximum depth is 64.", ReaderErrorCode::NestingIsTooDeep},
    };
    const std::string text = "abc";
    // Line and column differ, so a factory that swapped them would fail the checks below.
    FakeReader reader(ReaderNode(ReaderToken::Value, std::string_view(text)), 3, 17);
    for (const MessageCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const ReaderException error = c.make(&reader);
        EXPECT_EQ(error.Message(), c.message);
        // what() returns a C string, so its content is compared; EXPECT_EQ on two char pointers
        // would compare addresses.
        EXPECT_STREQ(error.what(), c.message);
        EXPECT_EQ(error.LineNumber(), 3);
        EXPECT_EQ(error.ColumnNumber(), 17);
        EXPECT_EQ(error.ErrorCode(), c.code);
        EXPECT_EQ(error.Code(), static_cast<std::int32_t>(c.code));
    }
}

TEST(ReaderException, UnexpectedTokenNamesVoidForTokensWithoutValue)
{
    // This node is built from a token alone, and its value type is then reported as Void.
    FakeReader reader(ReaderNode(ReaderToken::EndOfObject), 1, 1);
    const std::array<ReaderToken, 1> expected = {ReaderToken::Value};
    EXPECT_EQ(ReaderException::UnexpectedToken(&reader, expected).Message(),
              "Expected one of there 'Value' but found 'EndOfObject'(Void).");
}

TEST(ReaderException, WithoutReaderHasNoPositionAndFactoriesRequireOne)
{
    const ReaderException error("broken");
    EXPECT_EQ(error.LineNumber(), 0);
    EXPECT_EQ(error.ColumnNumber(), 0);
    EXPECT_EQ(error.Code(), 0);

    // Caught by hand because the parameter name is checked as well as the exception type.
    try
    {
        (void)ReaderException::UnterminatedStringLiteral(nullptr);
        // FAIL also returns from the test body, so the Update checks are skipped if the factory
        // accepts null.
        FAIL() << "expected an argument-null error";
    }
    catch (const Engine::ArgumentNullException& e)
    {
        EXPECT_EQ(e.ParamName(), "reader");
    }
    ReaderException updated("late");
    EXPECT_THROW(updated.Update(nullptr), Engine::ArgumentNullException);
    // The same exception object is used again after the rejected Update, and must now take its
    // position from this reader.
    FakeReader reader(ReaderNode(ReaderToken::Null), 4, 9);
    updated.Update(&reader);
    EXPECT_EQ(updated.LineNumber(), 4);
    EXPECT_EQ(updated.ColumnNumber(), 9);
}

}  // namespace
}  // namespace Ostrik::Data
