#pragma once

#include <string>
#include <string_view>

#include "engine/io/json.h"

#include "engine/core/exceptions.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace Ostrik
{

// A content file that cannot be used; the message names the file and the member.
class ContentException : public Engine::Exception
{
public:
    ContentException(const std::string& file, const std::string& member, const std::string& problem)
        : Engine::Exception(file + ": " + member + ": " + problem), _file(file), _member(member)
    {
    }
    const std::string& File() const noexcept { return _file; }
    const std::string& Member() const noexcept { return _member; }

private:
    std::string _file;
    std::string _member;
};

// Reads the members of one authored JSON file, naming the file and the member path in every error.
class ContentReader
{
public:
    // Reads and parses the file; a missing file or bad JSON is a ContentException.
    static ContentReader Open(const std::string& path);
    ContentReader(std::string file, Engine::Json root) : _file(std::move(file)), _root(std::move(root)) {}

    const std::string& File() const noexcept { return _file; }
    const Engine::Json& Root() const noexcept { return _root; }

    // A member that must be there, of an object at `where` ("" for the root).
    const Engine::Json& Member(const Engine::Json& object, std::string_view name,
                               const std::string& where) const;
    const Engine::Json* Optional(const Engine::Json& object, std::string_view name,
                                 const std::string& where) const;
    const Engine::Json& Array(const Engine::Json& value, const std::string& where) const;
    float Number(const Engine::Json& value, const std::string& where) const;
    int Integer(const Engine::Json& value, const std::string& where) const;
    std::string Text(const Engine::Json& value, const std::string& where) const;
    // [x, y, z]
    Engine::Vector3 Vector(const Engine::Json& value, const std::string& where) const;
    // [x, z] on the ground
    Engine::Vector2 Point(const Engine::Json& value, const std::string& where) const;

    [[noreturn]] void Fail(const std::string& where, const std::string& problem) const;

    static std::string Path(const std::string& where, std::string_view name)
    {
        return where.empty() ? std::string(name) : where + "." + std::string(name);
    }
    static std::string Index(const std::string& where, std::size_t i)
    {
        return where + "[" + std::to_string(i) + "]";
    }

private:
    std::string _file;
    Engine::Json _root;
};

}  // namespace Ostrik
