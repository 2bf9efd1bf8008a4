#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/io/json.h"

#include "engine/core/exceptions.h"
#include "engine/math/animation_curve.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace Engine
{
class Template;
}

// Authored content (scenes, battle templates, interface layouts, arenas, the installers' references)
// is read through these: one reader of a file's JSON, one accessor of the values of an object in it,
// and every error names the file and the JSON path of the member at fault.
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
    // Reads and parses the file; a missing file, a file that is not a regular file or bad JSON is a
    // ContentException. Files the content names are relative to `folder`.
    static ContentReader Open(const std::filesystem::path& path, std::filesystem::path folder = {},
                              int maxDepth = Engine::Json::DefaultMaxDepth);
    // The text of a file called `file` in errors.
    static ContentReader Parse(std::string_view text, std::string file, std::filesystem::path folder = {},
                               int maxDepth = Engine::Json::DefaultMaxDepth);
    ContentReader(std::string file, Engine::Json root, std::filesystem::path folder = {})
        : _file(std::move(file)), _root(std::move(root)), _folder(std::move(folder))
    {
    }

    const std::string& File() const noexcept { return _file; }
    const Engine::Json& Root() const noexcept { return _root; }
    // The folder the files this content names are relative to.
    const std::filesystem::path& Folder() const noexcept { return _folder; }

    // A member that must be there, of an object at `where` ("" for the root).
    const Engine::Json& Member(const Engine::Json& object, std::string_view name,
                               const std::string& where) const;
    const Engine::Json* Optional(const Engine::Json& object, std::string_view name,
                                 const std::string& where) const;
    const Engine::Json& Array(const Engine::Json& value, const std::string& where) const;
    float Number(const Engine::Json& value, const std::string& where) const;
    int Integer(const Engine::Json& value, const std::string& where) const;
    bool Flag(const Engine::Json& value, const std::string& where) const;
    std::string Text(const Engine::Json& value, const std::string& where) const;
    // [x, y, z]
    Engine::Vector3 Vector(const Engine::Json& value, const std::string& where) const;
    // [x, y] (on the ground, [x, z])
    Engine::Vector2 Point(const Engine::Json& value, const std::string& where) const;
    // [r, g, b] or [r, g, b, a]
    Engine::Color Colour(const Engine::Json& value, const std::string& where) const;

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
    std::filesystem::path _folder;
};

// A member of a content file, kept for a fault found later (when a scene loads, say).
struct ContentPlace
{
    std::string file;
    std::string member;
    [[noreturn]] void Fail(const std::string& problem) const
    {
        throw ContentException(file, member, problem);
    }
};

// The values of one object of a content file (a component's entry, say): each member by name, with
// the path of the member in every error. A member that is absent or null keeps the default.
class ContentValues
{
public:
    ContentValues(const ContentReader& file, const Engine::Json& json, std::string where)
        : _file(&file), _json(&json), _where(std::move(where))
    {
    }

    const ContentReader& File() const noexcept { return *_file; }
    const Engine::Json& Json() const noexcept { return *_json; }
    const std::string& Where() const noexcept { return _where; }
    std::string PathOf(std::string_view member) const { return ContentReader::Path(_where, member); }
    ContentPlace Place(std::string_view member) const { return {_file->File(), PathOf(member)}; }

    // Null when the member is absent or null; an error when these values are no object.
    const Engine::Json* Find(std::string_view member) const;
    bool Has(std::string_view member) const { return Find(member) != nullptr; }
    // The object of a member that must be there.
    ContentValues Object(std::string_view member) const;

    // Setters called only for a member that is there.
    template <class Set>
    void Number(std::string_view member, Set set) const
    {
        if (const auto* v = Find(member))
            set(_file->Number(*v, PathOf(member)));
    }
    template <class Set>
    void Integer(std::string_view member, Set set) const
    {
        if (const auto* v = Find(member))
            set(_file->Integer(*v, PathOf(member)));
    }
    template <class Set>
    void Vector(std::string_view member, Set set) const
    {
        if (const auto* v = Find(member))
            set(_file->Vector(*v, PathOf(member)));
    }
    template <class Set>
    void Flag(std::string_view member, Set set) const
    {
        if (const auto* v = Find(member))
            set(_file->Flag(*v, PathOf(member)));
    }
    template <class Set>
    void Colour(std::string_view member, Set set) const
    {
        if (const auto* v = Find(member))
            set(_file->Colour(*v, PathOf(member)));
    }
    // [[time, value], ...]
    template <class Set>
    void Curve(std::string_view member, Set set) const
    {
        if (Find(member) == nullptr)
            return;
        Engine::AnimationCurve curve;
        Points(member, [&](Engine::Vector2 key) { curve.AddKey(key.x, key.y); });
        set(std::move(curve));
    }
    // [[x, y], ...]
    template <class Set>
    void Points(std::string_view member, Set set) const
    {
        Items(member, [&](const Engine::Json& item, const std::string& at) { set(_file->Point(item, at)); });
    }
    // Each object of a list, read with its own values.
    template <class Visit>
    void Each(std::string_view member, Visit visit) const
    {
        Items(member, [&](const Engine::Json& item, const std::string& at)
              { visit(ContentValues(*_file, item, at)); });
    }
    // Each item of a list with its path.
    template <class Visit>
    void Items(std::string_view member, Visit visit) const
    {
        if (const auto* v = Find(member))
        {
            const std::string at = PathOf(member);
            _file->Array(*v, at);
            for (std::size_t i = 0; i < v->Size(); ++i)
                visit(v->Items()[i], ContentReader::Index(at, i));
        }
    }
    // ["a", "b", ...]
    std::vector<std::string> Names(std::string_view member) const;

    // The value, or the fallback when the member is absent.
    float Float(std::string_view member, float fallback) const;
    int Int(std::string_view member, int fallback) const;
    bool Bool(std::string_view member, bool fallback) const;
    std::string String(std::string_view member, std::string fallback = {}) const;
    // Empty when absent.
    std::string Text(std::string_view member) const { return String(member); }
    // A text that must be there.
    std::string RequiredText(std::string_view member) const;
    Engine::Vector2 Pair(std::string_view member, Engine::Vector2 fallback) const;
    Engine::Color ColorOf(std::string_view member, Engine::Color fallback) const;
    // A file the content names, under the reader's folder; empty when absent.
    std::filesystem::path FilePath(std::string_view member) const;
    // "@Address" or "Address" of a template in the asset catalog; null when absent, an error when the
    // catalog has no template there.
    std::shared_ptr<const Engine::Template> Template(std::string_view member) const;
    std::vector<std::shared_ptr<const Engine::Template>> Templates(std::string_view member) const;
    std::shared_ptr<const Engine::Template> RequiredTemplate(std::string_view member) const
    {
        return TemplateNamed(RequiredText(member), PathOf(member));
    }
    // The template a text names (at `where`).
    std::shared_ptr<const Engine::Template> TemplateNamed(const std::string& value,
                                                          const std::string& where) const;

    [[noreturn]] void Fail(std::string_view member, const std::string& problem) const
    {
        _file->Fail(PathOf(member), problem);
    }
    // The fault is the object itself.
    [[noreturn]] void FailHere(const std::string& problem) const { _file->Fail(_where, problem); }

private:
    const ContentReader* _file;
    const Engine::Json* _json;
    std::string _where;
};

// The files of a content folder whose names end in `suffix`, in name order. An entry of that name
// that is not a regular file (a folder, a link, a device) is an error naming it; so is a folder that
// cannot be listed.
std::vector<std::filesystem::path> ContentFiles(const std::filesystem::path& folder, std::string_view suffix);

}  // namespace Ostrik
