#pragma once

#include <cstdint>
#include <string_view>

namespace Ostrik::Data
{

// Token kinds of every token reader. The names show up in error messages and in a node's text form.
enum class ReaderToken : std::int32_t
{
    None = 0,
    BeginArray = 1,
    EndOfArray = 2,
    BeginObject = 3,
    EndOfObject = 4,
    Member = 5,
    Null = 6,
    Value = 7,
    Comment = 8,
    EndOfStream = 9,
};

std::string_view ReaderTokenName(ReaderToken token) noexcept;

// The declared type of a token value; the names are those the messages print.
enum class TypeCode : std::int32_t
{
    Void,
    Boolean,
    Byte,
    SByte,
    Int16,
    UInt16,
    Int32,
    UInt32,
    Int64,
    UInt64,
    Single,
    Double,
    Decimal,
    String,
    DateTime,
    DateTimeOffset,
    TimeSpan,
    Guid,
    ByteArray,
};

std::string_view TypeName(TypeCode type) noexcept;

}  // namespace Ostrik::Data
