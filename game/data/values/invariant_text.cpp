/*
 * Reads and writes numbers, Booleans and byte lists as text in one fixed format that ignores the
 * locale. Floating-point parsing tries from_chars first, then the special names, then ScanNumber,
 * whose pieces are rebuilt as plain text for a second from_chars. Decimals use the same scanner
 * with other options, while integers have their own digit loop that leaves the type's limits to
 * the caller. Formatting takes the shortest digits from to_chars and lays them out again as plain
 * or scientific text. Malformed input ends in a format exception.
 */
#include "game/data/values/invariant_text.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace Ostrik::Data::InvariantText
{
namespace
{
// Folds only the letters A to Z, so the result does not change with the locale.
bool EqualsIgnoreCase(std::string_view text, std::string_view word) noexcept
{
    if (text.size() != word.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        char w = word[i];
        if (w >= 'A' && w <= 'Z')
            w = static_cast<char>(w - 'A' + 'a');
        if (c != w)
            return false;
    }
    return true;
}

bool IsDigit(char c) noexcept
{
    return c >= '0' && c <= '9';
}

// Special names, with an optional sign; true when `text` is one of them.
bool TryParseSpecial(std::string_view text, double& value) noexcept
{
    bool negative = false;
    std::string_view body = text;
    if (!body.empty() && (body[0] == '-' || body[0] == '+'))
    {
        negative = body[0] == '-';
        body.remove_prefix(1);
    }
    if (EqualsIgnoreCase(body, "Infinity"))
    {
        value = negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        return true;
    }
    // A sign before NaN is accepted but has no effect on the result.
    if (EqualsIgnoreCase(body, "NaN"))
    {
        value = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    return false;
}

// The text of a valid scan in the form from_chars reads.
std::string PlainText(const NumberScan& scan)
{
    std::string text;
    text.reserve(scan.digits.size() + 24);
    if (scan.negative)
        text.push_back('-');
    // Puts the point back where the scan found it: digits 12345 with 3 integer digits give 123.45,
    // and digit 5 with none gives 0.5.
    text.append(scan.digits, 0, scan.integerDigits);
    if (scan.integerDigits == 0)
        text.push_back('0');
    if (scan.digits.size() > scan.integerDigits)
    {
        text.push_back('.');
        text.append(scan.digits, scan.integerDigits, std::string::npos);
    }
    if (scan.exponent != 0)
    {
        text.push_back('e');
        text += std::to_string(scan.exponent);
    }
    return text;
}

// Out-of-range results of from_chars: too large goes to an infinity, too small to zero.
template <class T>
T OutOfRange(std::string_view text)
{
    const bool negative = !text.empty() && text[0] == '-';
    std::int64_t exponent = 0;
    bool seenNonZero = false;
    bool inFraction = false;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        if (c == '.')
            inFraction = true;
        else if (IsDigit(c))
        {
            if (c != '0' && !seenNonZero)
            {
                seenNonZero = true;
                exponent = inFraction ? -1 : 0;
            }
            else if (seenNonZero && !inFraction)
                ++exponent;
            else if (!seenNonZero && inFraction)
                --exponent;
        }
        else if (c == 'e' || c == 'E')
        {
            std::int64_t written = 0;
            // from_chars reads a minus sign but not a plus, so a plus after the e is stepped over.
            const std::size_t at = i + 1 < text.size() && text[i + 1] == '+' ? i + 2 : i + 1;
            std::from_chars(text.data() + at, text.data() + text.size(), written);
            exponent += written;
            break;
        }
    }
    // from_chars reports both ends of the range with the same error, so the exponent's sign
    // decides: 1e400 gives 400 and infinity, -1e-400 gives -400 and negative zero.
    const T magnitude = exponent > 0 ? std::numeric_limits<T>::infinity() : T(0);
    return negative ? -magnitude : magnitude;
}

template <class T>
T ParseFloating(std::string_view text)
{
    const std::string_view trimmed = TrimNumberWhiteSpace(text);
    std::string_view body = trimmed;
    if (!body.empty() && body[0] == '+')
        body.remove_prefix(1);
    // Index of the first character after a minus sign. Requiring a digit or a point there keeps
    // from_chars from accepting names of its own, such as inf.
    const std::size_t first = (!body.empty() && body[0] == '-') ? 1 : 0;
    // Fast path: plain digits, point and exponent as from_chars reads them.
    if (body.size() > first && (IsDigit(body[first]) || body[first] == '.') &&
        body.find(',') == std::string_view::npos)
    {
        T value{};
        const auto result = std::from_chars(body.data(), body.data() + body.size(), value);
        // A partial read does not count: 12abc stops after 12 and goes on to the scan, which
        // rejects it.
        if (result.ptr == body.data() + body.size())
        {
            if (result.ec == std::errc())
                return value;
            // from_chars leaves value unchanged on a range error, so the result has to be worked
            // out from the text.
            if (result.ec == std::errc::result_out_of_range)
                return OutOfRange<T>(body);
        }
    }
    double special = 0;
    if (TryParseSpecial(trimmed, special))
        return static_cast<T>(special);
    // Numbers with group commas are read here: 1,234.5 scans to digits 12345 with 4 before the
    // point, which PlainText turns into 1234.5.
    const NumberScan scan = ScanNumber(trimmed, true, false);
    if (!scan.valid)
        ThrowFormat();
    const std::string plain = PlainText(scan);
    T value{};
    const auto result = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (result.ec == std::errc::result_out_of_range)
        return OutOfRange<T>(plain);
    if (result.ec != std::errc() || result.ptr != plain.data() + plain.size())
        ThrowFormat();
    return value;
}

template <class T>
std::string FormatFloating(T value, int exponentLimit)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value < 0 ? "-Infinity" : "Infinity";
    char buffer[64];
    // With no precision given, to_chars writes the fewest digits that read back as the same value.
    // It adds no terminator, so the length comes from result.ptr.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    // d[.ddd]e±XX
    const std::size_t e = text.find('e');
    const bool negative = text[0] == '-';
    std::string digits;
    // Collects the digits without the point: 123.45 arrives as 1.2345e+02 and leaves digits 12345
    // and exponent 2.
    for (std::size_t i = negative ? 1 : 0; i < e; ++i)
        if (text[i] != '.')
            digits.push_back(text[i]);
    int exponent = 0;
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(), exponent);

    std::string out;
    if (negative)
        out.push_back('-');
    // Very small and very large values take the scientific form, with at least two exponent
    // digits: 0.00001 has exponent -5 and stays plain, while 0.000001 becomes 1E-06. With a limit
    // of 15, 1e15 becomes 1E+15.
    if (exponent < -5 || exponent >= exponentLimit)
    {
        out.push_back(digits[0]);
        if (digits.size() > 1)
        {
            out.push_back('.');
            out.append(digits, 1, std::string::npos);
        }
        out.push_back('E');
        out.push_back(exponent < 0 ? '-' : '+');
        const int magnitude = exponent < 0 ? -exponent : exponent;
        if (magnitude < 10)
            out.push_back('0');
        out += std::to_string(magnitude);
        return out;
    }
    // For 0.00012 the digits are 12 and the exponent is -4, so three zeros follow the point.
    if (exponent < 0)
    {
        out += "0.";
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out += digits;
        return out;
    }
    const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
    // Whole numbers are filled up with zeros: 1200 has digits 12 and exponent 3, so two are added.
    // Zero has the single digit 0 and prints as 0, negative zero as -0.
    if (digits.size() <= integerDigits)
    {
        out += digits;
        out.append(integerDigits - digits.size(), '0');
        return out;
    }
    out.append(digits, 0, integerDigits);
    out.push_back('.');
    out.append(digits, integerDigits, std::string::npos);
    return out;
}
}  // namespace

// The result is a view into the caller's characters and lives no longer than they do; text that is
// all white space gives an empty view.
std::string_view TrimNumberWhiteSpace(std::string_view text) noexcept
{
    while (!text.empty() && IsNumberWhiteSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsNumberWhiteSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

void ThrowFormat()
{
    throw Engine::FormatException("Input string was not in a correct format.");
}

void ThrowOverflow(std::string_view typeName)
{
    // The article has to fit the name: "an unsigned byte" for Byte, "a signed byte" for SByte, "an
    // Int32", but "a UInt32".
    std::string_view article = "a ";
    if (typeName == "Byte")
    {
        typeName = "unsigned byte";
        article = "an ";
    }
    else if (typeName == "SByte")
        typeName = "signed byte";
    else if (typeName.starts_with("Int"))
        article = "an ";
    throw Engine::OverflowException("Value was either too large or too small for " + std::string(article) +
                                    std::string(typeName) + ".");
}

// Splits a number into sign, digits and exponent without computing its value, so no precision is
// lost. The early returns rely on valid starting out false.
NumberScan ScanNumber(std::string_view text, bool allowExponent, bool allowTrailingSign)
{
    NumberScan scan;
    std::string_view body = TrimNumberWhiteSpace(text);
    bool leadingSign = false;
    if (!body.empty() && (body[0] == '+' || body[0] == '-'))
    {
        scan.negative = body[0] == '-';
        leadingSign = true;
        body.remove_prefix(1);
    }
    std::size_t i = 0;
    bool anyDigit = false;
    // Commas are skipped once a digit has been seen, and group sizes are not checked: 1,2,34 reads
    // as 1234, while ,5 fails.
    for (; i < body.size(); ++i)
    {
        const char c = body[i];
        if (IsDigit(c))
        {
            scan.digits.push_back(c);
            anyDigit = true;
        }
        else if (c == ',' && anyDigit)
            continue;
        else
            break;
    }
    // Marks where the point belongs, since digits holds both parts without it; for .5 it is 0.
    scan.integerDigits = scan.digits.size();
    if (i < body.size() && body[i] == '.')
    {
        for (++i; i < body.size() && IsDigit(body[i]); ++i)
        {
            scan.digits.push_back(body[i]);
            anyDigit = true;
        }
    }
    if (!anyDigit)
        return scan;
    if (allowExponent && i < body.size() && (body[i] == 'e' || body[i] == 'E'))
    {
        std::size_t j = i + 1;
        bool negativeExponent = false;
        if (j < body.size() && (body[j] == '+' || body[j] == '-'))
            negativeExponent = body[j++] == '-';
        const std::size_t start = j;
        std::int64_t exponent = 0;
        // The value stops growing once it reaches 100000000, so it cannot pass 999999999 or
        // overflow. Further digits are still consumed, so a long exponent remains valid text.
        for (; j < body.size() && IsDigit(body[j]); ++j)
            if (exponent < 100000000)
                exponent = exponent * 10 + (body[j] - '0');
        // An e without digits, as in 1e or 1e+, leaves the number invalid.
        if (j == start)
            return scan;
        scan.exponent = negativeExponent ? -exponent : exponent;
        i = j;
    }
    // 5- reads as -5, but -5- fails because its second sign is left over.
    if (allowTrailingSign && !leadingSign && i < body.size() && (body[i] == '+' || body[i] == '-'))
    {
        scan.negative = body[i] == '-';
        ++i;
    }
    // Leftover characters make the whole text invalid, including an exponent or trailing sign that
    // the caller did not allow.
    scan.valid = i == body.size();
    return scan;
}

std::string BytesToText(std::span<const std::uint8_t> bytes)
{
    static constexpr char Hex[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(bytes.size() * 3);
    for (std::size_t i = 0; i < bytes.size(); ++i)
    {
        // Hyphens go between bytes only: 0A and FF give 0A-FF, and no bytes give an empty text.
        if (i != 0)
            text.push_back('-');
        text.push_back(Hex[bytes[i] >> 4]);
        text.push_back(Hex[bytes[i] & 0xF]);
    }
    return text;
}

Engine::Decimal ParseDecimal(std::string_view text)
{
    // An exponent is refused and a trailing sign accepted. The digits are handed on as text, so
    // they never pass through a binary floating-point value.
    const NumberScan scan = ScanNumber(text, false, true);
    if (!scan.valid)
        ThrowFormat();
    return Engine::Decimal::FromDigits(scan.negative, scan.digits, scan.integerDigits);
}

// Returns false when the number does not fit in 64 bits, and magnitude must not be used then;
// malformed text throws. Sign and magnitude stay apart, so the caller has to apply its own type's
// limits.
bool ParseIntegerParts(std::string_view text, bool& negative, std::uint64_t& magnitude)
{
    std::string_view body = TrimNumberWhiteSpace(text);
    negative = false;
    if (!body.empty() && (body[0] == '+' || body[0] == '-'))
    {
        negative = body[0] == '-';
        body.remove_prefix(1);
    }
    if (body.empty())
        ThrowFormat();
    std::uint64_t value = 0;
    bool overflow = false;
    // The loop runs on after an overflow so that a bad character further along still gives a
    // format error.
    for (const char c : body)
    {
        if (!IsDigit(c))
            ThrowFormat();
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // Tests before multiplying, which would wrap. With value 1844674407370955161 the digit 5
        // still fits and gives UINT64_MAX, while 6 lowers the limit to 1844674407370955160 and
        // counts as overflow.
        if (value > (UINT64_MAX - digit) / 10)
            overflow = true;
        else
            value = value * 10 + digit;
    }
    magnitude = value;
    return !overflow;
}

bool ParseBoolean(std::string_view text)
{
    // Null characters are trimmed along with white space at both ends. The error message below
    // quotes the trimmed text.
    while (!text.empty() && (IsNumberWhiteSpace(text.front()) || text.front() == '\0'))
        text.remove_prefix(1);
    while (!text.empty() && (IsNumberWhiteSpace(text.back()) || text.back() == '\0'))
        text.remove_suffix(1);
    if (EqualsIgnoreCase(text, "True"))
        return true;
    if (EqualsIgnoreCase(text, "False"))
        return false;
    throw Engine::FormatException("String '" + std::string(text) +
                                  "' was not recognized as a valid Boolean.");
}

double ParseDouble(std::string_view text)
{
    return ParseFloating<double>(text);
}
float ParseSingle(std::string_view text)
{
    // Parsed directly as a float, because going through double could round twice.
    return ParseFloating<float>(text);
}

std::string FormatDouble(double value)
{
    // Values from 1e15 up print in scientific form; 123456789012345 is still written out.
    return FormatFloating(value, 15);
}
std::string FormatSingle(float value)
{
    // The value stays a float, so 0.1f prints as 0.1 and not with the longer digits of its double
    // value. Scientific form starts at 1E+07.
    return FormatFloating(value, 7);
}

}  // namespace Ostrik::Data::InvariantText
