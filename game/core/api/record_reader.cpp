#include "game/core/api/record_reader.h"

#include <cmath>

namespace Ostrik::API::RecordReader
{

namespace
{

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
    {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i)
    {
        const auto lower = [](char c)
        { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
        {
            return false;
        }
    }
    return true;
}

}  // namespace

const nlohmann::json* FindMember(const nlohmann::json& object, std::string_view key)
{
    const auto exact = object.find(key);
    if (exact != object.end())
    {
        return &*exact;
    }
    for (auto it = object.begin(); it != object.end(); ++it)
    {
        if (EqualsIgnoringCase(it.key(), key))
        {
            return &it.value();
        }
    }
    return nullptr;
}

void Fail(std::string_view key, std::string_view what)
{
    throw RecordFormatException("backend record: \"" + std::string(key) + "\" is not " + std::string(what));
}

void ReadValue(const nlohmann::json& value, std::string_view key, int& out)
{
    if (value.is_number_integer())
    {
        // Unsigned and signed numbers alike; anything outside 32 bits does not fit.
        if (value.is_number_unsigned())
        {
            const auto n = value.get<std::uint64_t>();
            if (n > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
            {
                Fail(key, "a 32-bit integer");
            }
            out = static_cast<int>(n);
            return;
        }
        const auto n = value.get<std::int64_t>();
        if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        {
            Fail(key, "a 32-bit integer");
        }
        out = static_cast<int>(n);
        return;
    }
    if (value.is_number_float())
    {
        const double d = value.get<double>();
        if (std::trunc(d) == d && d >= std::numeric_limits<int>::min() &&
            d <= std::numeric_limits<int>::max())
        {
            out = static_cast<int>(d);
            return;
        }
    }
    Fail(key, "an integer");
}

void ReadValue(const nlohmann::json& value, std::string_view key, bool& out)
{
    if (!value.is_boolean())
    {
        Fail(key, "true or false");
    }
    out = value.get<bool>();
}

void ReadValue(const nlohmann::json& value, std::string_view key, double& out)
{
    if (!value.is_number())
    {
        Fail(key, "a number");
    }
    out = value.get<double>();
}

void ReadValue(const nlohmann::json& value, std::string_view key, std::optional<std::string>& out)
{
    if (value.is_null())
    {
        out.reset();
        return;
    }
    if (!value.is_string())
    {
        Fail(key, "a string");
    }
    out = value.get<std::string>();
}

nlohmann::json ParseBody(std::string_view body)
{
    try
    {
        return nlohmann::json::parse(
            body,
            [](int depth, nlohmann::json::parse_event_t, nlohmann::json&)
            {
                if (depth > MaxDepth)
                {
                    throw RecordFormatException("backend record: nested deeper than " +
                                                std::to_string(MaxDepth));
                }
                return true;
            });
    }
    catch (const nlohmann::json::exception& error)
    {
        throw RecordFormatException(std::string("backend record: ") + error.what());
    }
}

}  // namespace Ostrik::API::RecordReader
