/*
 * Turns numbers, truth values and texts into strings, and fills composite formats such as
 * "{0,5:0.0}" from an argument list. FormatArgs cuts out each brace item and hands its argument to
 * ToString, whose visitor picks a route by type. Integers and finite reals become a Decimal, so
 * that rounding, padding and grouping work on decimal digits instead of binary values. Number then
 * chooses between the default form, a standard specifier and a custom pattern. No state is kept
 * between calls.
 */
#include "engine/ui/text_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/exceptions.h"

namespace Engine
{

namespace
{

// A number as decimal digits: value = 0.d1d2d3... * 10^point, digits without leading zeros.
struct Decimal
{
    bool negative = false;
    std::string digits;  // empty for zero
    // Position of the decimal point counted from the first digit: 12.5 is "125" with 2, 0.05 is
    // "5" with -1, 1200 is "12" with 4.
    int point = 0;

    bool isZero() const { return digits.empty(); }

    // Each leading zero removed lowers the point by one, so "0125" with point 3 becomes "125" with
    // 2; trailing zeros go without touching it. The sign survives even for zero, so callers test
    // isZero before writing a minus.
    void Trim()
    {
        const auto first = digits.find_first_not_of('0');
        if (first == std::string::npos)
        {
            digits.clear();
            point = 0;
            return;
        }
        digits.erase(0, first);
        point -= static_cast<int>(first);
        const auto last = digits.find_last_not_of('0');
        digits.erase(last + 1);
    }

    // Keeps `decimals` digits after the point, halves to even.
    void Round(int decimals)
    {
        const int keep = point + decimals;
        if (keep >= static_cast<int>(digits.size()))
            return;
        // The value is below a tenth of the last kept unit and becomes zero: 0.05 to no decimals
        // has keep -1.
        if (keep < 0)
        {
            digits.clear();
            Trim();
            return;
        }
        const auto k = static_cast<std::size_t>(keep);
        const char next = digits[k];
        const bool restNonZero = digits.find_first_not_of('0', k + 1) != std::string::npos;
        // With keep at 0 there is no digit in front, and the implied 0 counts as even: 0.5 to no
        // decimals gives 0, while 0.51 gives 1 through restNonZero.
        const bool previousOdd = k > 0 && (digits[k - 1] - '0') % 2 == 1;
        const bool up = next > '5' || (next == '5' && (restNonZero || previousOdd));
        digits.resize(k);
        if (up)
        {
            std::size_t i = k;
            // Carries through nines. 9.99 to one decimal keeps "99", which turns to "00"; the 1
            // put in front and the raised point give "100" with point 2, trimmed to "1", which is
            // 10.
            while (i > 0 && digits[i - 1] == '9')
            {
                digits[i - 1] = '0';
                --i;
            }
            if (i == 0)
            {
                digits.insert(digits.begin(), '1');
                ++point;
            }
            else
            {
                ++digits[i - 1];
            }
        }
        Trim();
    }

    // Digits of the whole part (empty for zero) and the fraction (exactly `decimals` digits).
    std::string whole() const
    {
        if (point <= 0)
            return {};
        std::string w =
            digits.substr(0, std::min<std::size_t>(digits.size(), static_cast<std::size_t>(point)));
        w.append(static_cast<std::size_t>(point) - w.size(), '0');
        return w;
    }
    std::string fraction(int decimals) const
    {
        std::string f;
        for (int i = 0; i < decimals; ++i)
        {
            // Positions before the first digit or past the last read as zero, so 0.05 (point -1)
            // to three decimals gives "050". Digits beyond the requested count are cut, not
            // rounded, hence Round has to come first.
            const int at = point + i;
            f.push_back(at >= 0 && at < static_cast<int>(digits.size()) ? digits[static_cast<std::size_t>(at)]
                                                                        : '0');
        }
        return f;
    }
};

// Takes finite values only, since the parsing relies on an exponent being present; RealText
// filters the others. Without a precision, to_chars writes the shortest digits that read back as
// the same Real, so 0.1f yields just "1".
template <class Real>
Decimal FromReal(Real value)
{
    Decimal d;
    d.negative = std::signbit(value);
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const auto e = text.find('e');
    for (char c : text.substr(0, e))
        if (c != '.')
            d.digits.push_back(c);
    int exponent = 0;
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(), exponent);
    // Scientific text has one digit before its point and Decimal none, hence the extra one:
    // 1.25e+01 gives "125" with point 2.
    d.point = exponent + 1;
    d.Trim();
    return d;
}

Decimal FromInteger(std::uint64_t magnitude, bool negative)
{
    Decimal d;
    d.negative = negative;
    d.digits = std::to_string(magnitude);
    d.point = static_cast<int>(d.digits.size());
    d.Trim();
    return d;
}

std::string Group(const std::string& whole)
{
    std::string out;
    const std::size_t n = whole.size();
    for (std::size_t i = 0; i < n; ++i)
    {
        if (i > 0 && (n - i) % 3 == 0)
            out.push_back(',');
        out.push_back(whole[i]);
    }
    return out;
}

// Writes no sign and does not round: callers add the minus and settle the number of decimals
// beforehand.
std::string Fixed(const Decimal& d, int decimals, bool grouped)
{
    std::string whole = d.whole();
    if (whole.empty())
        whole.push_back('0');
    std::string out = grouped ? Group(whole) : whole;
    if (decimals > 0)
        out.append(1, '.').append(d.fraction(decimals));
    return out;
}

// The default form: shortest digits, exponent notation for very large or small magnitudes.
std::string General(const Decimal& d, int scientificAt)
{
    if (d.isZero())
        return "0";
    std::string out = d.negative ? "-" : "";
    const int exponent = d.point - 1;
    // The leading digit's power of ten decides. A float has 7 as its limit, so 1234567 (exponent
    // 6) stays plain and 12345678 becomes 1.2345678E+07.
    if (exponent >= scientificAt || exponent < -5)
    {
        out.push_back(d.digits[0]);
        if (d.digits.size() > 1)
            out.append(1, '.').append(d.digits, 1);
        const std::string e = std::to_string(std::abs(exponent));
        out += std::string("E") + (exponent < 0 ? "-" : "+") + (e.size() < 2 ? "0" : "") + e;
        return out;
    }
    const int decimals = std::max(0, static_cast<int>(d.digits.size()) - d.point);
    return out + Fixed(d, decimals, false);
}

// Splits a custom format into its ';' sections, quotes and escapes respected.
std::vector<std::string_view> Sections(std::string_view format)
{
    std::vector<std::string_view> sections;
    std::size_t start = 0;
    char quote = 0;
    for (std::size_t i = 0; i < format.size(); ++i)
    {
        const char c = format[i];
        if (quote != 0)
        {
            if (c == quote)
                quote = 0;
        }
        else if (c == '\\')
        {
            // Skips the escaped character, so "\;" does not split. Inside quotes a backslash is an
            // ordinary character, as in WalkSection.
            ++i;
        }
        else if (c == '\'' || c == '"')
        {
            quote = c;
        }
        else if (c == ';')
        {
            sections.push_back(format.substr(start, i - start));
            start = i + 1;
        }
    }
    sections.push_back(format.substr(start));
    return sections;
}

// What one section asks for, gathered before any digit is written because scaling and rounding
// depend on placeholders further right. "#,##0.0#" gives wholePlaceholders 4, minWhole 1,
// maxDecimals 2, minDecimals 1 and grouped.
struct Pattern
{
    int wholePlaceholders = 0;
    int minWhole = 0;     // from the first '0' before the point
    int maxDecimals = 0;  // placeholders after the point
    int minDecimals = 0;  // up to the last '0' after the point
    bool grouped = false;
    int scaleThousands = 0;
    int percent = 0;
    bool hasPoint = false;
};

// Walks a custom format section: quoted and escaped characters come as literals, the quote
// marks and escapes themselves are dropped.
template <class Visit>
void WalkSection(std::string_view section, Visit&& visit)
{
    char quote = 0;
    for (std::size_t i = 0; i < section.size(); ++i)
    {
        const char c = section[i];
        if (quote != 0)
        {
            if (c == quote)
                quote = 0;
            else
                visit(c, true);
        }
        else if (c == '\\')
        {
            if (i + 1 < section.size())
                visit(section[++i], true);
        }
        else if (c == '\'' || c == '"')
        {
            quote = c;
        }
        else
        {
            visit(c, false);
        }
    }
}

Pattern Analyse(std::string_view section)
{
    Pattern p;
    // Index of the first '0' among the whole placeholders; each one from there on forces a digit.
    // In "#0#" it is 1, so minWhole becomes 2.
    int firstZero = -1;
    bool afterPoint = false;
    // A comma's meaning stays open until the next placeholder, which makes it grouping, or the
    // point or end, which makes it scaling. In "#,##0,," the first groups and the last two divide
    // by a million.
    int commasSincePlaceholder = 0;
    WalkSection(section,
                [&](char c, bool literal)
                {
                    if (literal)
                        return;
                    if (c == '0' || c == '#')
                    {
                        if (afterPoint)
                        {
                            ++p.maxDecimals;
                            if (c == '0')
                                p.minDecimals = p.maxDecimals;
                            return;
                        }
                        // A comma between whole placeholders groups the digits.
                        p.grouped = p.grouped || commasSincePlaceholder > 0;
                        commasSincePlaceholder = 0;
                        if (c == '0' && firstZero < 0)
                            firstZero = p.wholePlaceholders;
                        ++p.wholePlaceholders;
                    }
                    else if (c == ',' && !afterPoint && p.wholePlaceholders > 0)
                    {
                        ++commasSincePlaceholder;
                    }
                    else if (c == '.' && !afterPoint)
                    {
                        afterPoint = true;
                        p.hasPoint = true;
                        p.scaleThousands = commasSincePlaceholder;
                        commasSincePlaceholder = 0;
                    }
                    else if (c == '%')
                    {
                        ++p.percent;
                    }
                });
    // Commas right before the point (or the end) divide by a thousand each.
    if (!afterPoint)
        p.scaleThousands = commasSincePlaceholder;
    p.minWhole = firstZero < 0 ? 0 : p.wholePlaceholders - firstZero;
    return p;
}

std::string ApplyCustom(Decimal d, std::string_view section, bool withSign)
{
    const Pattern p = Analyse(section);
    // Scaling only moves the point, so no digit is lost. "0%" turns 0.256 into 25.6, then 26;
    // "0,.0" turns 1500 into 1.5.
    d.point += 2 * p.percent - 3 * p.scaleThousands;
    d.Round(p.maxDecimals);
    std::string whole = d.whole();
    // Padding precedes grouping so that the added zeros get separators as well: 5 under "0,000"
    // prints 0,005.
    if (static_cast<int>(whole.size()) < p.minWhole)
        whole.insert(0, static_cast<std::size_t>(p.minWhole) - whole.size(), '0');
    std::string fraction = d.fraction(p.maxDecimals);
    // Zeros that only '#' asked for are dropped, down to the last '0' placeholder: 1.5 under
    // "0.0##" has "500" and keeps "5".
    while (static_cast<int>(fraction.size()) > p.minDecimals && fraction.back() == '0')
        fraction.pop_back();
    if (p.grouped)
        whole = Group(whole);

    // Checked after rounding, so -0.04 under "0.0" prints 0.0 without a minus. The sign precedes
    // any literal text of the section.
    std::string out = withSign && d.negative && !d.isZero() ? "-" : "";
    // Whole digits beyond the placeholders all go at the first one; the rest fill from the right.
    const int wholeCount = static_cast<int>(whole.size());
    int wholeSeen = 0;
    int fractionSeen = 0;
    bool afterPoint = false;
    WalkSection(section,
                [&](char c, bool literal)
                {
                    if (literal)
                    {
                        out.push_back(c);
                        return;
                    }
                    if (c == '0' || c == '#')
                    {
                        if (afterPoint)
                        {
                            if (fractionSeen < static_cast<int>(fraction.size()))
                                out.push_back(fraction[static_cast<std::size_t>(fractionSeen)]);
                            ++fractionSeen;
                            return;
                        }
                        // Separators do not line up with placeholders, so the first one writes the
                        // entire grouped number and the others write nothing.
                        if (p.grouped)
                        {
                            if (wholeSeen == 0)
                                out += whole;
                            ++wholeSeen;
                            return;
                        }
                        // Place this placeholder stands for, 0 being the units. 1234 under "0-00"
                        // has a digit too many: the first placeholder writes "1", then its own
                        // "2", giving 12-34. For 7 under "#0" the '#' writes nothing.
                        const int fromRight = p.wholePlaceholders - 1 - wholeSeen;
                        if (wholeSeen == 0 && wholeCount > p.wholePlaceholders)
                            out +=
                                whole.substr(0, static_cast<std::size_t>(wholeCount - p.wholePlaceholders));
                        if (fromRight < wholeCount)
                            out.push_back(whole[static_cast<std::size_t>(wholeCount - 1 - fromRight)]);
                        ++wholeSeen;
                        return;
                    }
                    if (c == '.' && !afterPoint)
                    {
                        afterPoint = true;
                        // With no whole placeholder the whole digits have had no spot yet, so they
                        // go in front of the point: 12.5 under ".00" prints 12.50.
                        if (p.wholePlaceholders == 0)
                            out += whole;
                        if (!fraction.empty())
                            out.push_back('.');
                        return;
                    }
                    if (c == ',' && !afterPoint)
                        return;
                    out.push_back(c);
                });
    return out;
}

// A chosen second or third section gets no automatic minus, so "0;(0)" prints -5 as (5). An empty
// second section sends negative values back to the first, which then does write the minus.
std::string Custom(const Decimal& d, std::string_view format)
{
    const auto sections = Sections(format);
    if (sections.size() == 1)
        return ApplyCustom(d, sections[0], true);
    // A section's own rounding decides whether the value counts as zero.
    Decimal rounded = d;
    // This copy serves the zero test only; the unrounded value is what gets formatted. 0.04 under
    // "0.0;-0.0;none" counts as zero and prints none.
    rounded.Round(Analyse(sections[0]).maxDecimals);
    if (rounded.isZero() && sections.size() >= 3 && !sections[2].empty())
        return ApplyCustom(d, sections[2], false);
    if (d.negative && !d.isZero() && !sections[1].empty())
        return ApplyCustom(d, sections[1], false);
    return ApplyCustom(d, sections[0], true);
}

// Accepts a letter with at most two digits, such as "D3". A lone letter unknown to Standard
// therefore raises an exception instead of printing as text.
bool IsStandard(std::string_view format)
{
    if (format.empty() || format.size() > 3)
        return false;
    const char c = format[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')))
        return false;
    return std::all_of(format.begin() + 1, format.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
}

std::string Standard(const Decimal& d, bool integral, int scientificAt, std::string_view format)
{
    const char kind = static_cast<char>(format[0] & ~0x20);
    int precision = -1;
    if (format.size() > 1)
        std::from_chars(format.data() + 1, format.data() + format.size(), precision);
    const std::string sign = d.negative ? "-" : "";
    Decimal r = d;
    switch (kind)
    {
        case 'D':
        {
            if (!integral)
                throw FormatException("Format specifier was invalid.");
            std::string whole = d.whole();
            if (whole.empty())
                whole.push_back('0');
            // Precision counts digits, not the sign: -42 under D5 prints -00042.
            if (precision > static_cast<int>(whole.size()))
                whole.insert(0, static_cast<std::size_t>(precision) - whole.size(), '0');
            return (d.isZero() ? "" : sign) + whole;
        }
        case 'F':
        case 'N':
        {
            const int decimals = precision < 0 ? 2 : precision;
            r.Round(decimals);
            // The rounded value decides on the sign, so -0.001 under F2 prints 0.00.
            return (r.isZero() ? "" : sign) + Fixed(r, decimals, kind == 'N');
        }
        case 'G':
            // Here precision means significant digits, and subtracting the point makes Round keep
            // that many. 1234.5 under G2 asks for -2 decimals, leaves "12" with point 4, and since
            // exponent 3 reaches the limit of 2 prints 1.2E+03.
            if (precision > 0 && static_cast<int>(r.digits.size()) > precision)
                r.Round(precision - r.point);
            return General(r, precision > 0 ? precision : scientificAt);
        default:
            throw FormatException("Format specifier was invalid.");
    }
}

std::string Number(const Decimal& d, bool integral, int scientificAt, std::string_view format)
{
    if (format.empty())
        return General(d, scientificAt);
    if (IsStandard(format))
        return Standard(d, integral, scientificAt, format);
    return Custom(d, format);
}

}  // namespace

namespace
{
template <class T>
std::string RealText(T v, int scientificAt, std::string_view format)
{
    // NaN and the infinities are settled here and ignore the format, as Decimal has no form for
    // them.
    if (std::isnan(v))
        return "NaN";
    if (std::isinf(v))
        return v < 0 ? "-Infinity" : "Infinity";
    return Number(FromReal(v), false, scientificAt, format);
}
}  // namespace

std::string TextFormat::ToString(const FormatArg& arg, std::string_view format)
{
    struct Visitor
    {
        std::string_view format;
        std::string operator()(std::int64_t v) const
        {
            // Negating as unsigned avoids the overflow that -v has for the smallest int64, whose
            // magnitude 9223372036854775808 fits only the unsigned type.
            const std::uint64_t magnitude =
                v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
            // A 64-bit integer has at most 20 digits, so a limit of 1000 keeps exponent notation
            // out of its default form.
            return Number(FromInteger(magnitude, v < 0), true, 1000, format);
        }
        std::string operator()(std::uint64_t v) const
        {
            return Number(FromInteger(v, false), true, 1000, format);
        }
        std::string operator()(float v) const { return RealText(v, 7, format); }
        std::string operator()(double v) const { return RealText(v, 15, format); }
        std::string operator()(bool v) const { return v ? "True" : "False"; }
        std::string operator()(const std::string& v) const { return v; }
    };
    return std::visit(Visitor{format}, arg.value());
}

std::string TextFormat::FormatArgs(std::string_view format, const std::vector<FormatArg>& args)
{
    std::string out;
    out.reserve(format.size() + 16);
    std::size_t i = 0;
    const auto fail = [] { throw FormatException("Input string was not in a correct format."); };
    while (i < format.size())
    {
        const char c = format[i];
        if (c == '}')
        {
            if (i + 1 < format.size() && format[i + 1] == '}')
            {
                out.push_back('}');
                i += 2;
                continue;
            }
            fail();
        }
        if (c != '{')
        {
            out.push_back(c);
            ++i;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{')
        {
            out.push_back('{');
            i += 2;
            continue;
        }
        const std::size_t close = format.find('}', i);
        if (close == std::string_view::npos)
            fail();
        std::string_view item = format.substr(i + 1, close - i - 1);
        std::string_view itemFormat;
        // The format is split off before the comma is looked for, otherwise the comma of
        // "{0:#,##0}" would read as an alignment. Only the first colon splits, so "{0:0:00}" has
        // the format "0:00".
        if (const auto colon = item.find(':'); colon != std::string_view::npos)
        {
            itemFormat = item.substr(colon + 1);
            item = item.substr(0, colon);
        }
        int alignment = 0;
        if (const auto comma = item.find(','); comma != std::string_view::npos)
        {
            std::string_view width = item.substr(comma + 1);
            while (!width.empty() && width.front() == ' ')
                width.remove_prefix(1);
            while (!width.empty() && width.back() == ' ')
                width.remove_suffix(1);
            const auto parsed = std::from_chars(width.data(), width.data() + width.size(), alignment);
            if (width.empty() || parsed.ec != std::errc() || parsed.ptr != width.data() + width.size())
                fail();
            item = item.substr(0, comma);
        }
        while (!item.empty() && item.back() == ' ')
            item.remove_suffix(1);
        std::size_t index = 0;
        const auto parsed = std::from_chars(item.data(), item.data() + item.size(), index);
        if (item.empty() || parsed.ec != std::errc() || parsed.ptr != item.data() + item.size())
            fail();
        if (index >= args.size())
            throw FormatException(
                "Index (zero based) must be greater than or equal to zero and less than the size of the "
                "argument list.");
        std::string text = ToString(args[index], itemFormat);
        const auto width = static_cast<std::size_t>(std::abs(alignment));
        // The width is a minimum in bytes; longer text is not cut. 42 under "{0,5}" gets three
        // spaces in front, under "{0,-5}" three behind.
        if (text.size() < width)
        {
            const std::string pad(width - text.size(), ' ');
            text = alignment > 0 ? pad + text : text + pad;
        }
        // Inserted text is not scanned again, so braces inside an argument stay as they are.
        out += text;
        i = close + 1;
    }
    return out;
}

}  // namespace Engine
