#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/di/container.h"
#include "game/core/shared/content_file.h"

namespace Ostrik::Tutorial
{

// An object that a scene component names by its path from the top of its own hierarchy (the
// course it belongs to), looked up once the whole scene is built; a path that leads nowhere is an
// error naming the file and the member.
struct SceneReference
{
    std::string path;
    ContentPlace place;

    Engine::Transform& In(const Engine::Component& from) const
    {
        Engine::Transform* top = &from.transform();
        while (top->parent() != nullptr)
            top = top->parent();
        Engine::Transform* found = top->Find(path);
        if (found == nullptr)
            place.Fail("'" + top->gameObject().name() + "' has no object '" + path + "'");
        return *found;
    }
    template <class T>
    T& Get(const Engine::Component& from) const
    {
        Engine::Transform& at = In(from);
        T* component = at.GetComponent<T>();
        if (component == nullptr)
            place.Fail("'" + path + "' has no " + Engine::detail::TypeName(typeid(T)));
        return *component;
    }

    // The member must name one.
    static SceneReference At(const ContentValues& v, const char* member)
    {
        return {v.RequiredText(member), v.Place(member)};
    }
    // A list of names; an absent member is an empty list.
    static std::vector<SceneReference> List(const ContentValues& v, const char* member)
    {
        std::vector<SceneReference> references;
        for (std::string& name : v.Names(member))
            references.push_back({std::move(name), v.Place(member)});
        return references;
    }
};

}  // namespace Ostrik::Tutorial
