/*
 * Loads a JSON content file and reads typed values out of it, turning a mismatch into a
 * ContentException that names the file and the place inside it. Open parses the file and checks
 * its root; Optional and Member then step into objects, and the value readers test the JSON type
 * before they convert. Callers hand `where`, the path of the value, down with each step, so a
 * message points at the exact element.
 */
#include "game/battle/match/content_file.h"

#include <cmath>
#include <fstream>
#include <limits>

namespace Ostrik
{

ContentReader ContentReader::Open(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw ContentException(path, "(file)", "cannot be opened");
    // The last two arguments turn parse exceptions off, so bad input comes back as a discarded
    // value, and let the file contain comments.
    auto root = nlohmann::json::parse(in, nullptr, false, true);
    if (root.is_discarded())
        throw ContentException(path, "(file)", "is not valid JSON");
    if (!root.is_object())
        throw ContentException(path, "(file)", "must hold one JSON object");
    return ContentReader(path, std::move(root));
}

void ContentReader::Fail(const std::string& where, const std::string& problem) const
{
    throw ContentException(_file, where.empty() ? std::string("(root)") : where, problem);
}

// The pointer refers into `object`, so it lasts no longer than that document. Null means the name
// is absent; a member written as JSON null still gives a pointer.
const nlohmann::json* ContentReader::Optional(const nlohmann::json& object, std::string_view name,
                                              const std::string& where) const
{
    if (!object.is_object())
        Fail(where, "must be an object");
    const auto it = object.find(name);
    return it != object.end() ? &*it : nullptr;
}

const nlohmann::json& ContentReader::Member(const nlohmann::json& object, std::string_view name,
                                            const std::string& where) const
{
    const nlohmann::json* member = Optional(object, name, where);
    if (member == nullptr)
        Fail(Path(where, name), "is missing");
    return *member;
}

const nlohmann::json& ContentReader::Array(const nlohmann::json& value, const std::string& where) const
{
    if (!value.is_array())
        Fail(where, "must be an array");
    return value;
}

float ContentReader::Number(const nlohmann::json& value, const std::string& where) const
{
    if (!value.is_number())
        Fail(where, "must be a number");
    const double number = value.get<double>();
    // Tested while still a double: 1e39 is finite there but beyond the largest float, about
    // 3.4e38.
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max())
        Fail(where, "must be a finite number");
    return static_cast<float>(number);
}

int ContentReader::Integer(const nlohmann::json& value, const std::string& where) const
{
    // The test is on how the number is written: 2 passes, 2.0 is refused.
    if (!value.is_number_integer())
        Fail(where, "must be a whole number");
    const auto number = value.get<long long>();
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        Fail(where, "is out of range");
    return static_cast<int>(number);
}

std::string ContentReader::Text(const nlohmann::json& value, const std::string& where) const
{
    if (!value.is_string())
        Fail(where, "must be a text");
    return value.get<std::string>();
}

Engine::Vector3 ContentReader::Vector(const nlohmann::json& value, const std::string& where) const
{
    if (!value.is_array() || value.size() != 3)
        Fail(where, "must be [x, y, z]");
    // Each part gets its own index in the path, so a bad y is reported at element 1.
    return {Number(value[0], Index(where, 0)), Number(value[1], Index(where, 1)),
            Number(value[2], Index(where, 2))};
}

// The second number is the ground's z and lands in the y of the Vector2.
Engine::Vector2 ContentReader::Point(const nlohmann::json& value, const std::string& where) const
{
    if (!value.is_array() || value.size() != 2)
        Fail(where, "must be [x, z]");
    return {Number(value[0], Index(where, 0)), Number(value[1], Index(where, 1))};
}

}  // namespace Ostrik
