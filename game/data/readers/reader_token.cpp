/*
 * Looks up the printed names of token kinds and value types by the enumerator's number, answering
 * "Unknown" for a number outside the table.
 */
#include "game/data/readers/reader_token.h"

#include <array>

namespace Ostrik::Data
{
namespace
{
constexpr std::array<std::string_view, 10> TokenNames = {
    "None",   "BeginArray", "EndOfArray", "BeginObject", "EndOfObject",
    "Member", "Null",       "Value",      "Comment",     "EndOfStream",
};

// Follows TypeCode's order, so a new type needs its name at the same position; ByteArray, number
// 18, prints as Byte[].
constexpr std::array<std::string_view, 19> TypeNames = {
    "Void",     "Boolean",        "Byte",     "SByte",  "Int16",  "UInt16",  "Int32",
    "UInt32",   "Int64",          "UInt64",   "Single", "Double", "Decimal", "String",
    "DateTime", "DateTimeOffset", "TimeSpan", "Guid",   "Byte[]",
};
}  // namespace

std::string_view ReaderTokenName(ReaderToken token) noexcept
{
    // A negative number turns into a huge index here, so one comparison covers both ends.
    const auto index = static_cast<std::size_t>(token);
    return index < TokenNames.size() ? TokenNames[index] : std::string_view("Unknown");
}

std::string_view TypeName(TypeCode type) noexcept
{
    const auto index = static_cast<std::size_t>(type);
    return index < TypeNames.size() ? TypeNames[index] : std::string_view("Unknown");
}

}  // namespace Ostrik::Data
