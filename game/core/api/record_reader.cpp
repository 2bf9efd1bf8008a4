#include "game/core/api/record_reader.h"

#include <cmath>

namespace Ostrik::API::RecordReader
{

const Engine::Json* FindMember(const Engine::Json& object, std::string_view key)
{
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
