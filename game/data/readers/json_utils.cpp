#include <limits>

#include "engine/core/exceptions.h"
#include "game/data/readers/json_reader.h"
#include "game/data/values/invariant_text.h"
#include "game/data/values/utf8.h"

namespace Ostrik::Data
{
namespace
{
void CheckRange(const char* chars, std::size_t length, std::int64_t offset, std::int64_t count)
{
    if (chars == nullptr)
        throw Engine::ArgumentNullException("charsToUnEscape");
    if (count < 0)
        throw Engine::ArgumentOutOfRangeException("count");
    if (offset < 0 || static_cast<std::uint64_t>(offset) + static_cast<std::uint64_t>(count) > length)
        throw Engine::ArgumentOutOfRangeException("offset");
}

// Escapes give UTF-16 code units; a high surrogate waits for its low half, and a half left
// alone becomes U+FFFD so the text stays valid UTF-8.
class UnitWriter
{
public:
    explicit UnitWriter(std::string& out) : _out(out) {}

    void Unit(std::uint32_t unit)
    {
        // Most escapes are ASCII controls, with no surrogate half waiting.
        if (unit < 0x80 && _high == 0)
        {
            _out.push_back(static_cast<char>(unit));
            return;
        }
        if (unit >= 0xDC00 && unit <= 0xDFFF && _high != 0)
        {
            Utf8::Append(_out, 0x10000 + ((_high - 0xD800) << 10) + (unit - 0xDC00));
            _high = 0;
            return;
        }
        Flush();
        if (unit >= 0xD800 && unit <= 0xDBFF)
            _high = unit;
        else if (unit >= 0xDC00 && unit <= 0xDFFF)
            Utf8::Append(_out, 0xFFFD);
        else
            Utf8::Append(_out, unit);
    }

    void Flush()
    {
        if (_high != 0)
            Utf8::Append(_out, 0xFFFD);
        _high = 0;
    }

private:
    std::string& _out;
    std::uint32_t _high = 0;
};

template <class T>
T ParseDigits(std::string_view digits, bool allowSign)
{
    bool negative = false;
    std::size_t i = 0;
    if (allowSign && !digits.empty() && digits[0] == '-')
    {
        negative = true;
        i = 1;
    }
    // Accumulate the magnitude; the negative limit is one more than the positive one.
    using Magnitude = std::uint64_t;
    const Magnitude limit = std::is_signed_v<T>
                                ? static_cast<Magnitude>(std::numeric_limits<T>::max()) + negative
                                : static_cast<Magnitude>(std::numeric_limits<T>::max());
    Magnitude value = 0;
    for (; i < digits.size(); ++i)
    {
        const char c = digits[i];
        if (c < '0' || c > '9')
            InvariantText::ThrowFormat();
        const auto digit = static_cast<Magnitude>(c - '0');
        if (value > (limit - digit) / 10)
            InvariantText::ThrowOverflow(InvariantText::IntegerTypeName<T>());
        value = value * 10 + digit;
    }
    if constexpr (std::is_signed_v<T>)
        return negative ? static_cast<T>(0 - static_cast<std::int64_t>(value - 1) - 1)
                        : static_cast<T>(value);
    else
        return static_cast<T>(value);
}
}  // namespace

std::string JsonReader::JsonUtils::UnEscapeBuffer(const char* charsToUnEscape, std::size_t length,
                                                  std::int64_t offset, std::int64_t count)
{
    CheckRange(charsToUnEscape, length, offset, count);
    return UnEscape(std::string_view(charsToUnEscape + offset, static_cast<std::size_t>(count)));
}

std::int64_t JsonReader::JsonUtils::GetUnEscapedCount(const char* charsToUnEscape, std::size_t length,
                                                      std::int64_t offset, std::int64_t count)
{
    CheckRange(charsToUnEscape, length, offset, count);
    const char* text = charsToUnEscape + offset;
    const auto size = static_cast<std::size_t>(count);
    std::int64_t characters = 0;
    for (std::size_t i = 0; i < size;)
    {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\\' && i + 1 < size)
        {
            const char next = text[i + 1];
            i += (next >= '0' && next <= '9') ? 4
                 : next == 'u'                ? 6
                 : next == 'x'                ? 4
                                              : 1 + Utf8::SequenceLength(static_cast<unsigned char>(next));
            ++characters;
            continue;
        }
        const std::size_t step = Utf8::SequenceLength(c);
        characters += step == 4 ? 2 : 1;
        i += step;
    }
    return characters;
}

std::string JsonReader::JsonUtils::UnEscape(std::string_view raw)
{
    std::size_t at = raw.find('\\');
    if (at == std::string_view::npos)
        return std::string(raw);
    std::string out;
    out.reserve(raw.size());
    UnitWriter writer(out);
    std::size_t runStart = 0;
    while (at != std::string_view::npos)
    {
        if (at > runStart)
        {
            writer.Flush();
            out.append(raw.data() + runStart, at - runStart);
        }
        if (at + 1 == raw.size())
        {
            // A backslash that ends the range stands for itself.
            writer.Flush();
            out.push_back('\\');
            runStart = raw.size();
            break;
        }
        const char selector = raw[at + 1];
        std::size_t next = at + 2;
        auto digits = [&](std::size_t from, std::size_t count)
        {
            if (from + count > raw.size())
                InvariantText::ThrowFormat();
            next = from + count;
            return raw.substr(from, count);
        };
        switch (selector)
        {
            case 'b':
                writer.Unit(8);
                break;
            case 'f':
                writer.Unit(12);
                break;
            case 'n':
                writer.Unit(10);
                break;
            case 'r':
                writer.Unit(13);
                break;
            case 't':
                writer.Unit(9);
                break;
            case 'u':
                writer.Unit(HexStringToUInt32(digits(at + 2, 4)));
                break;
            case 'x':
                writer.Unit(HexStringToUInt32(digits(at + 2, 2)));
                break;
            default:
                if (selector >= '0' && selector <= '9')
                    writer.Unit(static_cast<std::uint32_t>(StringToInt32(digits(at + 1, 3))));
                else
                {
                    // Any other character stands for itself, the backslash dropped.
                    writer.Flush();
                    const std::size_t length = std::min(
                        Utf8::SequenceLength(static_cast<unsigned char>(selector)), raw.size() - at - 1);
                    out.append(raw.data() + at + 1, length);
                    next = at + 1 + length;
                }
                break;
        }
        runStart = next;
        at = raw.find('\\', next);
    }
    writer.Flush();
    if (runStart < raw.size())
        out.append(raw.data() + runStart, raw.size() - runStart);
    return out;
}

std::uint32_t JsonReader::JsonUtils::HexStringToUInt32(std::string_view digits)
{
    std::uint32_t value = 0;
    for (const char c : digits)
    {
        std::uint32_t digit;
        if (c >= '0' && c <= '9')
            digit = static_cast<std::uint32_t>(c - '0');
        else if (c >= 'a' && c <= 'f')
            digit = static_cast<std::uint32_t>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            digit = static_cast<std::uint32_t>(c - 'A' + 10);
        else
            InvariantText::ThrowFormat();
        value = value * 16 + digit;
    }
    return value;
}

std::int32_t JsonReader::JsonUtils::StringToInt32(std::string_view digits)
{
    return ParseDigits<std::int32_t>(digits, true);
}
std::int64_t JsonReader::JsonUtils::StringToInt64(std::string_view digits)
{
    return ParseDigits<std::int64_t>(digits, true);
}
std::uint32_t JsonReader::JsonUtils::StringToUInt32(std::string_view digits)
{
    return ParseDigits<std::uint32_t>(digits, false);
}
std::uint64_t JsonReader::JsonUtils::StringToUInt64(std::string_view digits)
{
    return ParseDigits<std::uint64_t>(digits, false);
}

}  // namespace Ostrik::Data
