/*
 * Reads a JSON value that is still text as whichever type is asked for, parsing it anew on each
 * call. The conversions start from `Raw`, which drops the enclosing quotes. Integers go straight
 * to the `JsonUtils` parsers, while booleans, floating-point values and decimals have their
 * escapes decoded first when there are any. The box is read-only: `Store` always throws.
 */
#include <algorithm>
#include <cstdint>

#include "engine/core/exceptions.h"
#include "game/data/readers/json_reader.h"
#include "game/data/values/invariant_text.h"

namespace Ostrik::Data
{
namespace
{
using Utils = JsonReader::JsonUtils;

// A narrower integer from a wider parse, with the narrower type's overflow error.
template <class Narrow, class Wide>
Narrow Narrowed(Wide value)
{
    // Reading "300" as a byte parses it as 32 bits and fails here, while "-1" is already refused
    // by the unsigned parser as a format error.
    if (!std::in_range<Narrow>(value))
        InvariantText::ThrowOverflow(InvariantText::IntegerTypeName<Narrow>());
    return static_cast<Narrow>(value);
}

// Runs `parse` on the text, decoding escapes only when there are any.
template <class Parse>
auto OnText(std::string_view raw, bool escaped, Parse parse)
{
    if (!escaped || std::none_of(raw.begin(), raw.end(), [](char c) { return c == '\\'; }))
        return parse(raw);
    // The decoded text lives only until `parse` has returned, so `parse` must not return a view of
    // it.
    const std::string text = Utils::UnEscape(raw);
    return parse(std::string_view(text));
}
// A plain decimal (an optional '-', digits, and optionally a point and more digits) of at most 15
// digits: the digits as an integer and the power of ten are exact doubles, so one division rounds
// as a full parse does. False for anything else.
bool TryPlainDecimal(std::string_view text, double& value) noexcept
{
    static constexpr double Powers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const bool negative = !text.empty() && text[0] == '-';
    std::size_t at = negative ? 1 : 0;
    std::uint64_t digits = 0;
    std::size_t count = 0;
    std::size_t point = 0;
    for (; at < text.size(); ++at)
    {
        const auto digit = static_cast<unsigned>(static_cast<unsigned char>(text[at]) - '0');
        if (digit <= 9)
        {
            digits = digits * 10 + digit;
            ++count;
        }
        else if (text[at] == '.' && point == 0 && count != 0)
            point = at;
        else
            return false;
    }
    // Up to 15 digits stay below 2^53, where each integer is an exact double. A longer run may
    // have wrapped `digits`, but it is refused here, as is a point that ends the text.
    if (count == 0 || count > 15 || point + 1 == text.size())
        return false;
    // A `point` of 0 means none was seen, since a point needs a digit before it. "-12.50" gives
    // 1250 with two fraction digits, so 1250 / 100 = 12.5.
    const std::size_t fraction = point == 0 ? 0 : text.size() - point - 1;
    const double magnitude = static_cast<double>(digits) / Powers[fraction];
    // Negating the double rather than the integer keeps the sign of "-0".
    value = negative ? -magnitude : magnitude;
    return true;
}
}  // namespace

void JsonReader::JsonValueBox::Store(const PlainValue& value)
{
    throw Engine::InvalidCastException("Unable to store value of type '" +
                                       std::string(TypeName(TypeOf(value))) + "' in a JSON text box.");
}

// The view points into the memory behind `_data`, without a copy. Asking for two characters keeps
// a lone quote from counting as both ends.
std::string_view JsonReader::JsonValueBox::Raw() const noexcept
{
    std::string_view range(_data, _size);
    if (range.size() >= 2 && range.front() == '"' && range.back() == '"')
        return range.substr(1, range.size() - 2);
    return range;
}

std::string JsonReader::JsonValueBox::Text() const
{
    return _escaped ? Utils::UnEscape(Raw()) : std::string(Raw());
}

bool JsonReader::JsonValueBox::AsBoolean() const
{
    return OnText(Raw(), _escaped, [](std::string_view text) { return InvariantText::ParseBoolean(text); });
}

// The integer readers do not decode escapes, so a backslash in the text is a format error.
std::uint8_t JsonReader::JsonValueBox::AsByte() const
{
    return Narrowed<std::uint8_t>(Utils::StringToUInt32(Raw()));
}
std::int16_t JsonReader::JsonValueBox::AsInt16() const
{
    return Narrowed<std::int16_t>(Utils::StringToInt32(Raw()));
}
std::int32_t JsonReader::JsonValueBox::AsInt32() const
{
    return Utils::StringToInt32(Raw());
}
std::int64_t JsonReader::JsonValueBox::AsInt64() const
{
    return Utils::StringToInt64(Raw());
}
std::int8_t JsonReader::JsonValueBox::AsSByte() const
{
    return Narrowed<std::int8_t>(Utils::StringToInt32(Raw()));
}
std::uint16_t JsonReader::JsonValueBox::AsUInt16() const
{
    return Narrowed<std::uint16_t>(Utils::StringToUInt32(Raw()));
}
std::uint32_t JsonReader::JsonValueBox::AsUInt32() const
{
    return Utils::StringToUInt32(Raw());
}
std::uint64_t JsonReader::JsonValueBox::AsUInt64() const
{
    return Utils::StringToUInt64(Raw());
}

float JsonReader::JsonValueBox::AsSingle() const
{
    return OnText(Raw(), _escaped, [](std::string_view text) { return InvariantText::ParseSingle(text); });
}

double JsonReader::JsonValueBox::AsDouble() const
{
    // Most fractions of the data are short plain decimals.
    if (double value; TryPlainDecimal(Raw(), value))
        return value;
    // A backslash makes the short path fail, so escaped texts arrive here too.
    return OnText(Raw(), _escaped, [](std::string_view text) { return InvariantText::ParseDouble(text); });
}

Decimal JsonReader::JsonValueBox::AsDecimal() const
{
    return OnText(Raw(), _escaped, [](std::string_view text) { return InvariantText::ParseDecimal(text); });
}

}  // namespace Ostrik::Data
