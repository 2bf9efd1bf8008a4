#pragma once

#include "engine/core/exceptions.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine
{

// JSON text that does not parse, or nests deeper than allowed.
class JsonException : public FormatException
{
public:
    using FormatException::FormatException;
};

// A JSON value as its document had it: object members in document order (a repeated key kept as
// often as it came), numbers with their text, so nothing is rounded on the way through. The engine's
// JSON door: the engine, the authored content (scenes, layouts, templates) and the backend's bodies
// read and write through it. The JSON library is a declared dependency of each other target that uses
// it itself (game/core for the analytics payloads, the tools, some tests); each target's build file
// says so.
class Json
{
public:
    enum class Kind : std::uint8_t
    {
        Null,
        Bool,
        Number,
        String,
        Array,
        Object,
    };
    using Member = std::pair<std::string, Json>;

    static constexpr int DefaultMaxDepth = 64;

    Json() = default;  // null
    Json(std::nullptr_t) {}
    Json(bool value);
    Json(int value);
    Json(std::int64_t value);
    Json(std::uint64_t value);
    // A float goes out with its own shortest digits (3.3f as 3.3), a double with its own.
    Json(float value);
    Json(double value);
    Json(std::string value);
    Json(std::string_view value);
    Json(const char* value);
    static Json Array();
    static Json Object();
    // A number from its text; throws JsonException when the text is not a JSON number.
    static Json NumberText(std::string_view text);

    // Throws JsonException with the place of the fault; nesting deeper than `maxDepth` is one.
    static Json Parse(std::string_view text, int maxDepth = DefaultMaxDepth);
    // Compact with a negative indent, else one member per line. Text that is not valid UTF-8 is
    // written with replacement characters.
    std::string Dump(int indent = -1, char indentChar = ' ') const;

    Kind kind() const { return _kind; }
    bool IsNull() const { return _kind == Kind::Null; }
    bool IsBool() const { return _kind == Kind::Bool; }
    bool IsNumber() const { return _kind == Kind::Number; }
    bool IsString() const { return _kind == Kind::String; }
    bool IsArray() const { return _kind == Kind::Array; }
    bool IsObject() const { return _kind == Kind::Object; }
    // A number written without fraction or exponent.
    bool IsInteger() const;

    bool AsBool() const { return _bool; }
    // The number when it is an integer that fits; otherwise none.
    std::optional<std::int64_t> AsInt64() const;
    std::optional<std::uint64_t> AsUInt64() const;
    // The number, nearest double.
    double AsDouble() const;
    // A string's value, or a number's text as written.
    const std::string& Text() const { return _text; }

    const std::vector<Json>& Items() const { return _items; }
    const std::vector<Member>& Members() const { return _members; }
    // Items of an array, members of an object, else 0.
    std::size_t Size() const;
    // The member `key`; repeated, the last one in document order. Null when there is none.
    const Json* Find(std::string_view key) const;
    // Case ignored for ASCII letters; among several, the last in document order.
    const Json* FindIgnoringCase(std::string_view key) const;

    // Building. Set replaces a member that is there (its place kept), else appends; on a null value
    // it makes an object, Push an array.
    Json& Set(std::string key, Json value);
    Json& Push(Json value);

    friend bool operator==(const Json& a, const Json& b);

private:
    Kind _kind = Kind::Null;
    bool _bool = false;
    std::string _text;
    std::vector<Json> _items;
    std::vector<Member> _members;

    friend class JsonBuilder;
};

}  // namespace Engine
