#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "engine/core/transform.h"
#include "engine/math/animation_curve.h"
#include "engine/math/color.h"
#include "engine/render/material.h"
#include "game/core/shared/content_file.h"
#include "game/data/model/enum_names.h"

// What the battle's templates are made of: the values of one component as content writes them, and
// the component types by name. Each folder registers its own types in a file of its own
// (units/unit_template_components.cpp, match/match_template_components.cpp); a new type is one row there.
namespace Ostrik
{

// Reads the values of one component; each member is optional and keeps the engine's default.
class TemplateValues
{
public:
    TemplateValues(const ContentReader& file, const Engine::Json& json, std::string where)
        : _file(file), _json(json), _where(std::move(where))
    {
    }
    template <class Set>
    void Number(const char* member, Set set) const
    {
        if (const auto* v = _file.Optional(_json, member, _where))
            set(_file.Number(*v, ContentReader::Path(_where, member)));
    }
    template <class Set>
    void Vector(const char* member, Set set) const
    {
        if (const auto* v = _file.Optional(_json, member, _where))
            set(_file.Vector(*v, ContentReader::Path(_where, member)));
    }
    template <class Set>
    void Flag(const char* member, Set set) const
    {
        if (const auto* v = _file.Optional(_json, member, _where))
        {
            if (!v->IsBool())
                _file.Fail(ContentReader::Path(_where, member), "must be true or false");
            set(v->AsBool());
        }
    }
    // [[time, value], ...]
    template <class Set>
    void Curve(const char* member, Set set) const
    {
        const auto* v = _file.Optional(_json, member, _where);
        if (v == nullptr)
            return;
        const std::string at = ContentReader::Path(_where, member);
        Engine::AnimationCurve curve;
        const auto& keys = _file.Array(*v, at);
        for (std::size_t i = 0; i < keys.Size(); ++i)
        {
            const Engine::Vector2 key = _file.Point(keys.Items()[i], ContentReader::Index(at, i));
            curve.AddKey(key.x, key.y);
        }
        set(std::move(curve));
    }
    // [[x, y], ...]
    template <class Set>
    void Points(const char* member, Set set) const
    {
        if (const auto* v = _file.Optional(_json, member, _where))
        {
            const std::string at = ContentReader::Path(_where, member);
            _file.Array(*v, at);
            for (std::size_t i = 0; i < v->Size(); ++i)
                set(_file.Point(v->Items()[i], ContentReader::Index(at, i)));
        }
    }
    // [r, g, b, a]
    template <class Set>
    void Colour(const char* member, Set set) const
    {
        if (const auto* v = _file.Optional(_json, member, _where))
        {
            const std::string at = ContentReader::Path(_where, member);
            const auto& items = _file.Array(*v, at);
            if (items.Size() != 4)
                _file.Fail(at, "must be [r, g, b, a]");
            std::array<float, 4> c{};
            for (std::size_t i = 0; i < c.size(); ++i)
                c[i] = _file.Number(items.Items()[i], ContentReader::Index(at, i));
            set(Engine::Color(c[0], c[1], c[2], c[3]));
        }
    }
    // Each object of a list, read with its own values.
    template <class Visit>
    void Each(const char* member, Visit visit) const
    {
        if (const auto* v = _file.Optional(_json, member, _where))
        {
            const std::string at = ContentReader::Path(_where, member);
            _file.Array(*v, at);
            for (std::size_t i = 0; i < v->Size(); ++i)
                visit(TemplateValues(_file, v->Items()[i], ContentReader::Index(at, i)));
        }
    }
    // ["a", "b", ...]
    std::vector<std::string> Names(const char* member) const
    {
        std::vector<std::string> names;
        if (const auto* v = _file.Optional(_json, member, _where))
        {
            const std::string at = ContentReader::Path(_where, member);
            _file.Array(*v, at);
            for (std::size_t i = 0; i < v->Size(); ++i)
                names.push_back(_file.Text(v->Items()[i], ContentReader::Index(at, i)));
        }
        return names;
    }
    std::string Text(const char* member) const
    {
        const auto* v = _file.Optional(_json, member, _where);
        return v != nullptr ? _file.Text(*v, ContentReader::Path(_where, member)) : std::string();
    }
    [[noreturn]] void Fail(const char* member, const std::string& problem) const
    {
        _file.Fail(ContentReader::Path(_where, member), problem);
    }

private:
    const ContentReader& _file;
    const Engine::Json& _json;
    std::string _where;
};

// What a component type makes of its values: the step that adds the component to an object being built.
using TemplateApply = std::function<void(Engine::GameObject&)>;
using TemplateComponentReader = TemplateApply (*)(const TemplateValues&);

// The component types the battle's templates may name. A later registration of a name replaces the
// earlier one.
class TemplateComponents
{
public:
    static void Add(std::string name, TemplateComponentReader read);
    // Null for a name nobody registered.
    static TemplateComponentReader Find(std::string_view name);
};

// The units' component types, with the engine components they are built of.
void AddUnitTemplateComponents();

template <class E>
E EnumByName(const TemplateValues& values, const char* member, E fallback)
{
    const std::string name = values.Text(member);
    if (name.empty())
        return fallback;
    for (const auto& m : Data::EnumMembers<E>::Members())
        if (m.name == name)
            return m.value;
    values.Fail(member,
                "names no member of " + std::string(Data::EnumMembers<E>::FullName) + ": '" + name + "'");
}

// A child of the object by its path; none for an empty path.
inline Engine::Transform* FindPath(Engine::GameObject& o, const std::string& path)
{
    return path.empty() ? nullptr : o.transform().Find(path);
}

// The component T on the object at `path`, or on the object itself for an empty path.
template <class T>
T* ComponentAt(Engine::GameObject& o, const std::string& path)
{
    Engine::Transform* t = path.empty() ? &o.transform() : o.transform().Find(path);
    return t != nullptr ? t->GetComponent<T>() : nullptr;
}

// Another template of the catalog by its address, found when the object is made; null when none.
std::shared_ptr<const Engine::Template> TemplateAt(const std::string& address);
// A material of its own shader, for renderers whose properties the game sets.
std::shared_ptr<Engine::Material> OwnMaterial(const std::string& shader);
// An animator controller as content writes it: its parameters, clips with their events, states and
// the transitions between them.
std::shared_ptr<const Engine::AnimatorController> ReadAnimatorController(const TemplateValues& v);

}  // namespace Ostrik
