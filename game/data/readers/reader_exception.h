#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/exceptions.h"
#include "game/data/readers/reader_token.h"

namespace Ostrik::Data
{

class Reader;

// What went wrong, one code per factory, so callers and tests match codes rather than texts.
// None is an error made from a bare message.
enum class ReaderErrorCode : std::int32_t
{
    None = 0,
    UnexpectedEndOfStream,
    UnexpectedToken,
    UnknownEscapeSequence,
    UnterminatedStringLiteral,
    UnknownNotation,
    StringLiteralIsTooLong,
    BinaryDataIsTooLong,
    ReadingBrokenDocument,
    UnknownMessagePackType,
    UnexpectedNullValue,
    NestingIsTooDeep,
    // A value of the wrong kind or outside its member's range.
    InvalidValue,
    // Found by the check after loading, so without a position.
    MissingSingleDocument,
    RepeatedSingleDocument,
    UnresolvedReference,
};

// The one error of game-data reading, with the reader's position when it was made
// (0 and 0 when made without a reader). The factories build it; the caller throws it.
class ReaderException : public Engine::Exception
{
public:
    explicit ReaderException(const std::string& message, const Reader* reader = nullptr,
                             ReaderErrorCode code = ReaderErrorCode::None);

    std::int32_t Code() const noexcept { return static_cast<std::int32_t>(_code); }
    ReaderErrorCode ErrorCode() const noexcept { return _code; }
    std::int64_t LineNumber() const noexcept { return _lineNumber; }
    std::int64_t ColumnNumber() const noexcept { return _columnNumber; }
    // The member and the document type the error is about; empty when it is about neither.
    const std::string& PropertyName() const noexcept { return _propertyName; }
    const std::string& SchemaName() const noexcept { return _schemaName; }

    // Takes the reader's position; an argument-null error ("reader") without one.
    void Update(const Reader* reader);

    static ReaderException UnexpectedEndOfStream(const Reader* reader);
    // The current token is read first when none has been read yet, hence the mutable reader.
    static ReaderException UnexpectedToken(Reader* reader, std::span<const ReaderToken> expectedTokens);
    static ReaderException UnknownEscapeSequence(std::string_view escape, const Reader* reader);
    static ReaderException UnterminatedStringLiteral(const Reader* reader);
    static ReaderException UnknownNotation(const Reader* reader, std::string_view notation);
    static ReaderException StringLiteralIsTooLong(const Reader* reader, std::int64_t size,
                                                  std::int64_t maxSize);
    static ReaderException BinaryDataIsTooLong(const Reader* reader, std::int64_t size, std::int64_t maxSize);
    static ReaderException ReadingBrokenDocument(const Reader* reader,
                                                 std::string_view additionalInformation);
    static ReaderException UnknownMessagePackType(std::string_view type, const Reader* reader);
    static ReaderException UnexpectedNullValue(std::string_view expected, std::string_view propertyName,
                                               std::string_view schemaName, const Reader* reader);
    // Containers nested deeper than the readers allow.
    static ReaderException NestingIsTooDeep(const Reader* reader, std::int64_t depth, std::int64_t maxDepth);
    // The value at the reader does not convert to its member's type; `reason` says why.
    static ReaderException InvalidValue(std::string_view expected, std::string_view propertyName,
                                        std::string_view schemaName, std::string_view reason,
                                        const Reader* reader);
    // A single document type with no document, or with `count` of them.
    static ReaderException MissingSingleDocument(std::string_view schemaName);
    static ReaderException RepeatedSingleDocument(std::string_view schemaName, std::int64_t count);
    // A reference whose id names no document of its target type.
    static ReaderException UnresolvedReference(std::string_view schemaName, std::string_view propertyName,
                                               std::string_view documentId, std::string_view targetSchemaName,
                                               std::string_view targetId);

    // Names the member and the document type the error is about.
    ReaderException& About(std::string_view propertyName, std::string_view schemaName);

private:
    ReaderErrorCode _code = ReaderErrorCode::None;
    std::string _propertyName;
    std::string _schemaName;
    std::int64_t _lineNumber = 0;
    std::int64_t _columnNumber = 0;
};

}  // namespace Ostrik::Data
