#include <algorithm>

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
    const std::string text = Utils::UnEscape(raw);
    return parse(std::string_view(text));
}
}  // namespace

void JsonReader::JsonValueBox::Store(const PlainValue& value)
{
    throw Engine::InvalidCastException("Unable to store value of type '" +
                                       std::string(TypeName(TypeOf(value))) + "' in a JSON text box.");
}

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
    return OnText(Raw(), _escaped, [](std::string_view text) { return InvariantText::ParseDouble(text); });
}

Decimal JsonReader::JsonValueBox::AsDecimal() const
{
    return OnText(Raw(), _escaped, [](std::string_view text) { return InvariantText::ParseDecimal(text); });
}

}  // namespace Ostrik::Data
