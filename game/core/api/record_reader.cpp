/*
 * Reads the basic JSON values of backend replies into typed fields and refuses those of the wrong
 * kind. ParseBody turns the text into a document, the header's templates walk it with FindMember,
 * and the ReadValue overloads here convert the leaves. A refusal is thrown as a
 * RecordFormatException, and a target is written only after its checks pass, so a failed read
 * leaves it unchanged.
 */
#include "game/core/api/record_reader.h"

#include <cmath>
#include <cstdlib>

namespace Ostrik::API::RecordReader
{

const Engine::Json* FindMember(const Engine::Json& object, std::string_view key)
{
    // The exact match goes first so that, with both "ID" and "id" present, the key "id" gets its
    // own member.
    if (const Engine::Json* exact = object.Find(key))
    {
        return exact;
    }
    return object.FindIgnoringCase(key);
}

void Fail(std::string_view key, std::string_view what)
{
    throw RecordFormatException("backend record: \"" + std::string(key) + "\" is not " + std::string(what));
}

void ReadValue(const Engine::Json& value, std::string_view key, int& out)
{
    if (value.IsInteger())
    {
        // Anything outside 32 bits does not fit.
        const auto n = value.AsInt64();
        if (!n || *n < std::numeric_limits<int>::min() || *n > std::numeric_limits<int>::max())
        {
            Fail(key, "a 32-bit integer");
        }
        out = static_cast<int>(*n);
        return;
    }
    if (value.IsNumber())
    {
        const double d = value.AsDouble();
        // The range is tested before the cast, since converting an out-of-range double to int is
        // undefined. A value of 7.0 gives 7, while 7.5 ends in Fail.
        if (std::trunc(d) == d && d >= std::numeric_limits<int>::min() &&
            d <= std::numeric_limits<int>::max())
        {
            out = static_cast<int>(d);
            return;
        }
    }
    Fail(key, "an integer");
}

void ReadValue(const Engine::Json& value, std::string_view key, bool& out)
{
    if (!value.IsBool())
    {
        Fail(key, "true or false");
    }
    out = value.AsBool();
}

void ReadValue(const Engine::Json& value, std::string_view key, double& out)
{
    if (!value.IsNumber())
    {
        Fail(key, "a number");
    }
    out = value.AsDouble();
}

void ReadValue(const Engine::Json& value, std::string_view key, Engine::Decimal& out)
{
    if (!value.IsNumber())
    {
        Fail(key, "a number");
    }
    // A JSON number: -?digits[.digits][e[+-]digits]; the exponent moves the point.
    const std::string& text = value.Text();
    const bool negative = text.front() == '-';
    const std::size_t e = text.find_first_of("eE");
    const std::string mantissa =
        text.substr(negative ? 1 : 0, e == std::string::npos ? std::string::npos : e - (negative ? 1 : 0));
    const std::size_t point = mantissa.find('.');
    std::string digits = mantissa;
    if (point != std::string::npos)
    {
        digits.erase(point, 1);
    }
    // Counts the digits before the point. For -12.5e-3 the digits are 125 and shift is 2; the
    // exponent makes it -1, and one leading zero gives 0125 with shift 0, which is 0.0125 before
    // the sign.
    long long shift = static_cast<long long>(point == std::string::npos ? mantissa.size() : point);
    if (e != std::string::npos)
    {
        const long long exponent = std::strtoll(text.c_str() + e + 1, nullptr, 10);
        // strtoll clamps a huge exponent to the limits of long long, so it is still caught here;
        // the bound also keeps the zero padding below short.
        if (exponent > 64 || exponent < -64)
        {
            Fail(key, "a decimal in range");
        }
        shift += exponent;
    }
    if (shift < 0)
    {
        digits.insert(0, static_cast<std::size_t>(-shift), '0');
        shift = 0;
    }
    // With 1.5e3 the digits 15 and a shift of 4 are padded to 1500.
    while (static_cast<long long>(digits.size()) < shift)
    {
        digits.push_back('0');
    }
    try
    {
        out = Engine::Decimal::FromDigits(negative, digits, static_cast<std::size_t>(shift));
    }
    catch (const Engine::Exception&)
    {
        Fail(key, "a decimal in range");
    }
}

void ReadValue(const Engine::Json& value, std::string_view key, std::optional<std::string>& out)
{
    if (value.IsNull())
    {
        out.reset();
        return;
    }
    if (!value.IsString())
    {
        Fail(key, "a string");
    }
    out = value.Text();
}

Engine::Json ParseBody(std::string_view body)
{
    try
    {
        return Engine::Json::Parse(body, MaxDepth);
    }
    catch (const Engine::JsonException& error)
    {
        throw RecordFormatException(std::string("backend record: ") + error.what());
    }
}

}  // namespace Ostrik::API::RecordReader
