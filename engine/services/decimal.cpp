#include "engine/services/decimal.h"

#include "engine/core/exceptions.h"

#include <cstdlib>
#include <utility>

namespace Engine
{

Decimal::Decimal(std::int64_t units, int scale) : _units(units), _scale(scale)
{
    if (scale < 0 || scale > MaxScale)
        throw ArgumentOutOfRangeException("scale");
}

Decimal Decimal::Parse(std::string_view text)
{
    std::string_view digits = text;
    bool negative = false;
    if (!digits.empty() && (digits.front() == '-' || digits.front() == '+'))
    {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    std::uint64_t units = 0;
    int scale = 0;
    int count = 0;
    bool point = false;
    for (char c : digits)
    {
        if (c == '.' && !point)
        {
            point = true;
            continue;
        }
        if (c < '0' || c > '9')
            throw FormatException("Input string was not in a correct format.");
        // Leading zeros count too. Eighteen digits fit in a signed 64-bit integer and keep the
        // scale within MaxScale.
        if (++count > 18)
            throw OverflowException("Value was either too large or too small for a Decimal.");
        units = units * 10 + static_cast<std::uint64_t>(c - '0');
        if (point)
            ++scale;
    }
    // Refuses "", "-" and ".", while "5." and ".5" pass.
    if (count == 0)
        throw FormatException("Input string was not in a correct format.");
    auto value = static_cast<std::int64_t>(units);
    return Decimal(negative ? -value : value, scale);
}

std::string Decimal::ToString() const
{
    // Negating as unsigned gives the right magnitude even for the lowest 64-bit value, where
    // signed negation would overflow.
    std::uint64_t magnitude =
        _units < 0 ? 0 - static_cast<std::uint64_t>(_units) : static_cast<std::uint64_t>(_units);
    std::string digits = std::to_string(magnitude);
    if (_scale > 0)
    {
        // Leaves a digit before the point: 5 with scale 2 becomes "005", then "0.05".
        if (digits.size() <= static_cast<std::size_t>(_scale))
            digits.insert(0, static_cast<std::size_t>(_scale) + 1 - digits.size(), '0');
        digits.insert(digits.size() - static_cast<std::size_t>(_scale), 1, '.');
    }
    return _units < 0 ? "-" + digits : digits;
}

double Decimal::ToDouble() const noexcept
{
    return std::strtod(ToString().c_str(), nullptr);
}

bool Decimal::operator==(const Decimal& other) const noexcept
{
    auto normalise = [](std::int64_t units, int scale)
    {
        // 150 with scale 2 becomes 15 with scale 1, matching 1.5; the scale test also stops the
        // loop for zero.
        while (scale > 0 && units % 10 == 0)
        {
            units /= 10;
            --scale;
        }
        return std::pair(units, scale);
    };
    return normalise(_units, _scale) == normalise(other._units, other._scale);
}

}  // namespace Engine
