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
#include "game/core/shared/content_components.h"
#include "game/core/shared/content_file.h"
#include "game/data/model/enum_names.h"

// What the battle's templates are made of: the values of one component as content writes them, and
// the component types by name. Each folder registers its own types in a file of its own
// (units/unit_template_components.cpp, match/match_template_components.cpp); a new type is one row there.
namespace Ostrik
{

// The values of one component, each member optional and keeping the engine's default.
using TemplateValues = ContentValues;

// What a component type makes of its values: the step that adds the component to an object being built.
using TemplateApply = ContentApply;
using TemplateComponentReader = TemplateApply (*)(const TemplateValues&);

// The battle templates' face of the content's component registry. A later registration of a name
// replaces the earlier one.
class TemplateComponents
{
public:
    static void Add(std::string name, TemplateComponentReader read)
    {
        ContentComponents::Add(ContentComponents::Kind::BattleTemplate, std::move(name)).read = read;
    }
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
