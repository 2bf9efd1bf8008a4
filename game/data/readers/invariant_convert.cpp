#include "game/data/readers/invariant_convert.h"

namespace Ostrik::Data::Invariant
{

std::string BytesToText(std::span<const std::uint8_t> bytes)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(bytes.size() * 3);
    for (std::size_t i = 0; i < bytes.size(); ++i)
    {
        if (i != 0)
            text.push_back('-');
        text.push_back(Hex[bytes[i] >> 4]);
        text.push_back(Hex[bytes[i] & 0xF]);
    }
    return text;
}

void ThrowInvalidCast(TypeCode from, TypeCode to)
{
    throw Engine::InvalidCastException("Invalid cast from '" + std::string(TypeName(from)) + "' to '" +
                                       std::string(TypeName(to)) + "'.");
}

}  // namespace Ostrik::Data::Invariant
