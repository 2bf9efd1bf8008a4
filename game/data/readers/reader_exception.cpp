/*
 * Builds the errors raised while reading tokens and documents, each a fixed message paired with
 * its error code. Factories given a reader insist that it is not null and record its position as
 * the exception is constructed. Those about the data set as a whole pass no reader and so record
 * no position. Errors that concern a schema or property also store those names through About, so a
 * handler needn't parse them out of the message.
 */
#include "game/data/readers/reader_exception.h"

#include "game/data/readers/reader.h"

namespace Ostrik::Data
{
namespace
{
// Returns the pointer it checked, so a factory can test its reader inside the argument list. A
// null reader surfaces as an argument-null error in place of the reader error being built.
const Reader* Required(const Reader* reader)
{
    if (reader == nullptr)
        throw Engine::ArgumentNullException("reader");
    return reader;
}

// The quote marks belong to the before and after pieces and are not added here, which lets
// ReadingBrokenDocument pass an empty tail and end its message unquoted.
std::string Quoted(std::string_view before, std::string_view value, std::string_view after)
{
    std::string text(before);
    text += value;
    text += after;
    return text;
}
}  // namespace

// Null is allowed here, unlike in Update: it means the error has no place in a stream.
ReaderException::ReaderException(const std::string& message, const Reader* reader, ReaderErrorCode code)
    : Engine::Exception(message), _code(code)
{
    if (reader != nullptr)
        Update(reader);
}

void ReaderException::Update(const Reader* reader)
{
    Required(reader);
    _lineNumber = reader->LineNumber();
    _columnNumber = reader->ColumnNumber();
}

ReaderException ReaderException::UnexpectedEndOfStream(const Reader* reader)
{
    return ReaderException("Unexpected end of stream.", Required(reader),
                           ReaderErrorCode::UnexpectedEndOfStream);
}

// Takes a non-const reader because Node() may have to read the first token. That read can itself
// fail, and then its error leaves here instead.
ReaderException ReaderException::UnexpectedToken(Reader* reader, std::span<const ReaderToken> expectedTokens)
{
    Required(reader);
    std::string expected;
    for (const ReaderToken token : expectedTokens)
    {
        // Puts the separator before every name but the first, so two tokens read as "A, B" with
        // nothing trailing.
        if (!expected.empty())
            expected += ", ";
        expected += ReaderTokenName(token);
    }
    // An empty list of expected tokens still gives a readable message.
    if (expected.empty())
        expected = "<no tokens>";
    // Fetched before the exception is built, so the recorded position already includes a token
    // read by this call.
    const ReaderNode node = reader->Node();
    return ReaderException("Expected one of there '" + expected + "' but found '" +
                               std::string(ReaderTokenName(node.Token())) + "'(" +
                               std::string(TypeName(node.ValueType())) + ").",
                           reader, ReaderErrorCode::UnexpectedToken);
}

ReaderException ReaderException::UnknownEscapeSequence(std::string_view escape, const Reader* reader)
{
    Required(reader);
    return ReaderException(Quoted("An unknown escape sequence '", escape, "'."), reader,
                           ReaderErrorCode::UnknownEscapeSequence);
}

ReaderException ReaderException::UnterminatedStringLiteral(const Reader* reader)
{
    return ReaderException("An unterminated string literal.", Required(reader),
                           ReaderErrorCode::UnterminatedStringLiteral);
}

ReaderException ReaderException::UnknownNotation(const Reader* reader, std::string_view notation)
{
    return ReaderException(Quoted("An unknown notation '", notation, "'."), Required(reader),
                           ReaderErrorCode::UnknownNotation);
}

// Only formats the numbers; the caller compares them. MessagePackReader accepts a length equal to
// its limit, so with a maximum of 16777216 the smallest size rejected is 16777217.
ReaderException ReaderException::StringLiteralIsTooLong(const Reader* reader, std::int64_t size,
                                                        std::int64_t maxSize)
{
    return ReaderException("String literal is too long '" + std::to_string(size) + "'. Maximum size is " +
                               std::to_string(maxSize) + ".",
                           Required(reader), ReaderErrorCode::StringLiteralIsTooLong);
}

ReaderException ReaderException::BinaryDataIsTooLong(const Reader* reader, std::int64_t size,
                                                     std::int64_t maxSize)
{
    return ReaderException("Binary data is too long '" + std::to_string(size) + "'. Maximum size is " +
                               std::to_string(maxSize) + ".",
                           Required(reader), ReaderErrorCode::BinaryDataIsTooLong);
}

ReaderException ReaderException::ReadingBrokenDocument(const Reader* reader,
                                                       std::string_view additionalInformation)
{
    return ReaderException(Quoted("Failed to continue deserialize because document's structure is invalid. "
                                  "Additional information: ",
                                  additionalInformation, ""),
                           Required(reader), ReaderErrorCode::ReadingBrokenDocument);
}

ReaderException ReaderException::UnknownMessagePackType(std::string_view type, const Reader* reader)
{
    return ReaderException(Quoted("An unknown Message Pack type '", type, "'."), Required(reader),
                           ReaderErrorCode::UnknownMessagePackType);
}

ReaderException ReaderException::UnexpectedNullValue(std::string_view expected, std::string_view propertyName,
                                                     std::string_view schemaName, const Reader* reader)
{
    Required(reader);
    ReaderException error("A null value is deserialized instead of " + std::string(expected) +
                              " for required property '" + std::string(propertyName) + "' in schema '" +
                              std::string(schemaName) + "'.",
                          reader, ReaderErrorCode::UnexpectedNullValue);
    // About returns a reference to the local, so this return copies the exception, names included,
    // before the local is destroyed.
    return error.About(propertyName, schemaName);
}

ReaderException ReaderException::NestingIsTooDeep(const Reader* reader, std::int64_t depth,
                                                  std::int64_t maxDepth)
{
    return ReaderException("Document nesting is too deep '" + std::to_string(depth) + "'. Maximum depth is " +
                               std::to_string(maxDepth) + ".",
                           Required(reader), ReaderErrorCode::NestingIsTooDeep);
}

// The reason goes last, after the colon, and only a full stop follows it, so it should be a phrase
// without its own ending.
ReaderException ReaderException::InvalidValue(std::string_view expected, std::string_view propertyName,
                                              std::string_view schemaName, std::string_view reason,
                                              const Reader* reader)
{
    ReaderException error("Property '" + std::string(propertyName) + "' in schema '" +
                              std::string(schemaName) + "' expects a " + std::string(expected) + ": " +
                              std::string(reason),
                          Required(reader), ReaderErrorCode::InvalidValue);
    return error.About(propertyName, schemaName);
}

// Covers a count of zero, while RepeatedSingleDocument covers more than one. Absence has no
// position in a stream, hence the null reader, and the property name is left empty because the
// whole schema is concerned.
ReaderException ReaderException::MissingSingleDocument(std::string_view schemaName)
{
    ReaderException error(
        "The data set has no " + std::string(schemaName) + " document; it needs exactly one.", nullptr,
        ReaderErrorCode::MissingSingleDocument);
    return error.About({}, schemaName);
}

// The count is reported as given, without a check: 3 yields "The data set has 3 ... documents; it
// needs exactly one."
ReaderException ReaderException::RepeatedSingleDocument(std::string_view schemaName, std::int64_t count)
{
    ReaderException error("The data set has " + std::to_string(count) + " " + std::string(schemaName) +
                              " documents; it needs exactly one.",
                          nullptr, ReaderErrorCode::RepeatedSingleDocument);
    return error.About({}, schemaName);
}

// The names stored through About are those of the referring side, where the bad id stands. The
// target schema and both ids appear only in the message text.
ReaderException ReaderException::UnresolvedReference(std::string_view schemaName,
                                                     std::string_view propertyName,
                                                     std::string_view documentId,
                                                     std::string_view targetSchemaName,
                                                     std::string_view targetId)
{
    ReaderException error("Property '" + std::string(propertyName) + "' of " + std::string(schemaName) +
                              " document '" + std::string(documentId) + "' refers to " +
                              std::string(targetSchemaName) + " '" + std::string(targetId) +
                              "', which the data set does not have.",
                          nullptr, ReaderErrorCode::UnresolvedReference);
    return error.About(propertyName, schemaName);
}

// Sets both names together, replacing earlier ones, and leaves message, code and position alone.
ReaderException& ReaderException::About(std::string_view propertyName, std::string_view schemaName)
{
    _propertyName = propertyName;
    _schemaName = schemaName;
    return *this;
}

}  // namespace Ostrik::Data
