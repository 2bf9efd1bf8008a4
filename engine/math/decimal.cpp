/*
 * Converts decimals to and from integers, doubles, text and their four-word form, and compares
 * them. Parse and FromDouble both reduce their input to plain digits plus a count of integer
 * digits, and FromDigits then does the accumulating, rounding and overflow checks for both. The
 * magnitude is stored as three 32-bit words but computed on as one 128-bit integer.
 */
#include "engine/math/decimal.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/core/exceptions.h"

namespace Engine
{
namespace
{
__extension__ typedef unsigned __int128 UInt128;

// The largest value three 32-bit words hold, 29 digits long. The spare 32 bits of UInt128 let
// FromDigits multiply by ten first and test against this limit afterwards.
constexpr UInt128 MaxMagnitude = (static_cast<UInt128>(1) << 96) - 1;

UInt128 Pow10(int exponent)
{
    UInt128 result = 1;
    for (int i = 0; i < exponent; ++i)
        result *= 10;
    return result;
}

UInt128 Magnitude(std::uint32_t lo, std::uint32_t mid, std::uint32_t hi)
{
    return (static_cast<UInt128>(hi) << 64) | (static_cast<UInt128>(mid) << 32) | lo;
}

[[noreturn]] void ThrowOverflow()
{
    throw OverflowException("Value was either too large or too small for a Decimal.");
}

// Halves to even, with `sticky` telling whether anything non-zero lay beyond the dropped digit.
UInt128 RoundDropped(UInt128 kept, int droppedDigit, bool sticky)
{
    // An exact half goes to the even neighbour: 2 with a dropped 5 stays 2, 3 becomes 4. With
    // `sticky` set the rest is more than half, so 2 becomes 3.
    if (droppedDigit > 5 || (droppedDigit == 5 && (sticky || (kept & 1) != 0)))
        return kept + 1;
    return kept;
}
}  // namespace

Decimal Decimal::FromBits(std::int32_t lo, std::int32_t mid, std::int32_t hi, std::int32_t flags)
{
    const auto rawFlags = static_cast<std::uint32_t>(flags);
    // Refuses stray flag bits and scales above 28; Pow10 and the digit buffer in ToString depend
    // on that bound.
    if ((rawFlags & ~(SignMask | 0x00FF0000u)) != 0 || ((rawFlags >> 16) & 0xFF) > MaxScale)
        throw ArgumentException(
            "Decimal byte array constructor requires an array of length four containing valid decimal "
            "bytes.");
    Decimal result;
    result._lo = static_cast<std::uint32_t>(lo);
    result._mid = static_cast<std::uint32_t>(mid);
    result._hi = static_cast<std::uint32_t>(hi);
    result._flags = rawFlags;
    return result;
}

Decimal Decimal::FromUInt64(std::uint64_t value) noexcept
{
    Decimal result;
    result._lo = static_cast<std::uint32_t>(value);
    result._mid = static_cast<std::uint32_t>(value >> 32);
    return result;
}

Decimal Decimal::FromInt64(std::int64_t value) noexcept
{
    const bool negative = value < 0;
    // Negated as unsigned, because the magnitude of the lowest int64, 2^63, has no positive int64
    // form.
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    Decimal result = FromUInt64(magnitude);
    if (negative)
        result._flags = SignMask;
    return result;
}

Decimal::Decimal(std::int64_t units, int scale)
{
    if (scale < 0 || scale > MaxScale)
        throw ArgumentOutOfRangeException("scale");
    *this = FromInt64(units);
    // FromInt64 leaves the scale bits zero, so the OR sets them and keeps the sign: units -150
    // with scale 2 is -1.50.
    _flags |= static_cast<std::uint32_t>(scale) << 16;
}

Decimal Decimal::FromDouble(double value, int significantDigits)
{
    // As a double this limit is 2^96. A smaller value whose rounding to `significantDigits`
    // carries it past the maximum is still caught in FromDigits.
    if (!std::isfinite(value) || std::fabs(value) >= 7.9228162514264337593543950335e28)
        ThrowOverflow();
    if (value == 0)
        return Decimal();
    // Scientific text with exactly the wanted digits ("-d.ddde+xx"), then its digits placed by the exponent.
    char text[64];
    const int length = std::snprintf(text, sizeof text, "%.*e", significantDigits - 1, value);
    const std::string_view scientific(text, static_cast<std::size_t>(length));
    const std::size_t e = scientific.find('e');
    std::string digits;
    for (char c : scientific.substr(0, e))
        if (c >= '0' && c <= '9')
            digits.push_back(c);
    int exponent = 0;
    // from_chars accepts a leading '-' but not a '+', so the plus is stepped over here.
    std::from_chars(scientific.data() + e + (scientific[e + 1] == '+' ? 2 : 1), scientific.data() + length,
                    exponent);
    // How many digits stand before the decimal point. 0.00123 with three digits prints as
    // "1.23e-03", so this is -2, two zeros go in front, and "00123" is read with no integer
    // digits.
    const long pointAt = 1L + exponent;
    if (pointAt <= 0)
        digits.insert(0, static_cast<std::size_t>(-pointAt), '0');
    else if (pointAt > static_cast<long>(digits.size()))
        digits.append(static_cast<std::size_t>(pointAt) - digits.size(), '0');
    const std::size_t integerDigits = pointAt <= 0 ? 0 : static_cast<std::size_t>(pointAt);
    // Trailing zeros of the fraction say nothing and would only widen the scale.
    while (digits.size() > integerDigits && digits.back() == '0')
        digits.pop_back();
    return FromDigits(value < 0, digits, integerDigits);
}

Decimal Decimal::Parse(std::string_view text)
{
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+'))
    {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    std::string digits;
    std::size_t integerDigits = std::string_view::npos;
    for (char c : text)
    {
        if (c == '.' && integerDigits == std::string_view::npos)
            integerDigits = digits.size();
        else if (c >= '0' && c <= '9')
            digits.push_back(c);
        else
            throw FormatException("Input string was not in a correct format.");
    }
    // Reached by empty text, a lone sign or a lone point; "5." and ".5" both pass.
    if (digits.empty())
        throw FormatException("Input string was not in a correct format.");
    return FromDigits(negative, digits,
                      integerDigits == std::string_view::npos ? digits.size() : integerDigits);
}

Decimal Decimal::FromDigits(bool negative, std::string_view digits, std::size_t integerDigits)
{
    UInt128 magnitude = 0;
    int scale = 0;
    // Stays set once a digit fails to fit. A later, smaller digit might fit again, but taking it
    // would put it in the wrong decimal place.
    bool full = false;
    int dropped = -1;
    bool sticky = false;
    std::size_t index = 0;
    for (char c : digits)
    {
        const bool fraction = index++ >= integerDigits;
        const int digit = c - '0';
        if (!full)
        {
            const UInt128 next = magnitude * 10 + static_cast<unsigned>(digit);
            if (next <= MaxMagnitude && (!fraction || scale < MaxScale))
            {
                magnitude = next;
                if (fraction)
                    ++scale;
                continue;
            }
            full = true;
        }
        // Only fraction digits can be dropped; losing an integer digit would change the value
        // tenfold.
        if (!fraction)
            ThrowOverflow();
        if (dropped < 0)
            dropped = digit;
        else if (digit != 0)
            sticky = true;
    }
    if (dropped >= 0)
    {
        magnitude = RoundDropped(magnitude, dropped, sticky);
        // Rounding up from the maximum gives 2^96, which no longer fits, so one more fraction
        // digit is given up: 79228162514264337593543950336 at scale 28 becomes
        // 7922816251426433759354395034 at scale 27. At scale 0 there is no such digit left.
        if (magnitude > MaxMagnitude)
        {
            if (scale == 0)
                ThrowOverflow();
            magnitude = RoundDropped(magnitude / 10, static_cast<int>(magnitude % 10), false);
            --scale;
        }
    }

    Decimal result;
    result._lo = static_cast<std::uint32_t>(magnitude);
    result._mid = static_cast<std::uint32_t>(magnitude >> 32);
    result._hi = static_cast<std::uint32_t>(magnitude >> 64);
    // A negative zero keeps its sign bit here; ToString and the equality operator disregard it.
    result._flags = (static_cast<std::uint32_t>(scale) << 16) | (negative ? SignMask : 0);
    return result;
}

std::array<std::int32_t, 4> Decimal::GetBits() const noexcept
{
    return {static_cast<std::int32_t>(_lo), static_cast<std::int32_t>(_mid), static_cast<std::int32_t>(_hi),
            static_cast<std::int32_t>(_flags)};
}

double Decimal::ToDouble() const noexcept
{
    // Through the text so the result is the nearest double, not a product of rounded steps.
    const std::string text = ToString();
    double result = 0;
    std::from_chars(text.data(), text.data() + text.size(), result);
    return result;
}

bool Decimal::RoundToInteger(bool& negative, std::uint64_t& magnitude) const noexcept
{
    const UInt128 value = Magnitude(_lo, _mid, _hi);
    const UInt128 divisor = Pow10(Scale());
    UInt128 quotient = value / divisor;
    const UInt128 remainder = value % divisor;
    // Doubling the remainder compares it with one half without fractions: 2.50 leaves 50 of 100,
    // an exact tie, and the even 2 stays.
    const UInt128 twice = remainder * 2;
    if (twice > divisor || (twice == divisor && (quotient & 1) != 0))
        ++quotient;
    // Set even when the result is false, while `magnitude` is then left untouched. A value that
    // rounds to zero, such as -0.4, is not reported as negative.
    negative = IsNegative() && quotient != 0;
    if (quotient > UINT64_MAX)
        return false;
    magnitude = static_cast<std::uint64_t>(quotient);
    return true;
}

std::string Decimal::ToString() const
{
    UInt128 value = Magnitude(_lo, _mid, _hi);
    // Filled from the least significant digit up. A magnitude has at most 29 digits and padding
    // reaches at most 29, so 40 is enough.
    char digits[40];
    int count = 0;
    do
    {
        digits[count++] = static_cast<char>('0' + static_cast<int>(value % 10));
        value /= 10;
    } while (value != 0);
    const int scale = Scale();
    // Pads until at least one digit stands before the point: magnitude 5 at scale 2 becomes
    // "0.05".
    while (count <= scale)
        digits[count++] = '0';

    std::string text;
    if (IsNegative() && !IsZero())
        text.push_back('-');
    for (int i = count - 1; i >= 0; --i)
    {
        text.push_back(digits[i]);
        if (i == scale && scale > 0)
            text.push_back('.');
    }
    return text;
}

bool operator==(const Decimal& left, const Decimal& right) noexcept
{
    if (left.IsZero() && right.IsZero())
        return true;
    if (left.IsNegative() != right.IsNegative())
        return false;
    // The finer value is reduced rather than the coarser one scaled up, since a 96-bit magnitude
    // times 10^28 would overflow 128 bits.
    UInt128 a = Magnitude(left._lo, left._mid, left._hi);
    UInt128 b = Magnitude(right._lo, right._mid, right._hi);
    int scaleA = left.Scale();
    int scaleB = right.Scale();
    // Drop trailing zeros of the finer one; a non-zero digit there means the values differ.
    while (scaleA > scaleB)
    {
        if (a % 10 != 0)
            return false;
        a /= 10;
        --scaleA;
    }
    while (scaleB > scaleA)
    {
        if (b % 10 != 0)
            return false;
        b /= 10;
        --scaleB;
    }
    return a == b;
}

}  // namespace Engine
