#include "game/core/shared/content_file.h"

#include <cmath>
#include <limits>
#include <optional>

#include "engine/io/files.h"

namespace Ostrik
{

ContentReader ContentReader::Open(const std::string& path)
{
    const std::optional<std::string> text = Engine::Files::ReadAll(path);
    if (!text)
        throw ContentException(path, "(file)", "cannot be read");
    Engine::Json root;
    try
    {
        root = Engine::Json::Parse(*text);
    }
    catch (const Engine::JsonException& error)
    {
        throw ContentException(path, "(file)", std::string("is not valid JSON: ") + error.what());
    }
    if (!root.IsObject())
        throw ContentException(path, "(file)", "must hold one JSON object");
    return ContentReader(path, std::move(root));
}

void ContentReader::Fail(const std::string& where, const std::string& problem) const
{
    throw ContentException(_file, where.empty() ? std::string("(root)") : where, problem);
}

const Engine::Json* ContentReader::Optional(const Engine::Json& object, std::string_view name,
                                            const std::string& where) const
{
    if (!object.IsObject())
        Fail(where, "must be an object");
    return object.Find(name);
}

const Engine::Json& ContentReader::Member(const Engine::Json& object, std::string_view name,
                                          const std::string& where) const
{
    const Engine::Json* member = Optional(object, name, where);
    if (member == nullptr)
        Fail(Path(where, name), "is missing");
    return *member;
}

const Engine::Json& ContentReader::Array(const Engine::Json& value, const std::string& where) const
{
    if (!value.IsArray())
        Fail(where, "must be an array");
    return value;
}

float ContentReader::Number(const Engine::Json& value, const std::string& where) const
{
    if (!value.IsNumber())
        Fail(where, "must be a number");
    const double number = value.AsDouble();
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max())
        Fail(where, "must be a finite number");
    return static_cast<float>(number);
}

int ContentReader::Integer(const Engine::Json& value, const std::string& where) const
{
    const std::optional<std::int64_t> whole = value.IsNumber() ? value.AsInt64() : std::nullopt;
    if (!whole)
        Fail(where, "must be a whole number");
    const std::int64_t number = *whole;
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        Fail(where, "is out of range");
    return static_cast<int>(number);
}

std::string ContentReader::Text(const Engine::Json& value, const std::string& where) const
{
    if (!value.IsString())
        Fail(where, "must be a text");
    return value.Text();
}

Engine::Vector3 ContentReader::Vector(const Engine::Json& value, const std::string& where) const
{
    if (!value.IsArray() || value.Size() != 3)
        Fail(where, "must be [x, y, z]");
    return {Number(value.Items()[0], Index(where, 0)), Number(value.Items()[1], Index(where, 1)),
            Number(value.Items()[2], Index(where, 2))};
}

Engine::Vector2 ContentReader::Point(const Engine::Json& value, const std::string& where) const
{
    if (!value.IsArray() || value.Size() != 2)
        Fail(where, "must be [x, z]");
    return {Number(value.Items()[0], Index(where, 0)), Number(value.Items()[1], Index(where, 1))};
}

}  // namespace Ostrik
