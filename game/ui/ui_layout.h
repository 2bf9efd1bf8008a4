#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "game/core/shared/content_components.h"
#include "game/core/shared/content_file.h"

#include "engine/core/game_object.h"
#include "engine/core/template.h"
#include "engine/math/animation_curve.h"
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/render/sprite.h"

namespace Engine
{
class World;
}

// Interface layouts as the editor saves them: JSON files of object trees (names, rectangles, and
// the values set on each component), read into engine templates and scenes that code finds by
// name. A file holds {"templates": [{"name", "root"}], "scenes": [{"name", "roots"}]}; a node is
// {"name", "active", "rect": {"anchorMin", "anchorMax", "pivot", "size", "position"},
// "components": [{"type", ...values}], "children": [...]}.
//
// Values: numbers, booleans, texts, [x, y] vectors, [r, g, b, a] colours; "#Name" names an object
// of the same tree (the first with that name, depth first), "@Address" a template, and a handler
// list [{"target": "#Name", "component": "Type", "handler": "Method"}] binds editor calls.
namespace Ostrik::UI
{

class LayoutBuild;

// The values set on one component of one laid-out object: the content's values, and the objects and
// handlers of the tree they name.
class LayoutFields : public ContentValues
{
public:
    LayoutFields(const ContentValues& values, LayoutBuild& build) : ContentValues(values), _build(build) {}

    // [x, y]
    Engine::Vector2 Vector(std::string_view key, Engine::Vector2 fallback) const
    {
        return Pair(key, fallback);
    }
    // [[time, value], ...]: a curve through the keys, straight between them.
    Engine::AnimationCurve Curve(std::string_view key, Engine::AnimationCurve fallback) const;
    template <class E>
    E Enum(std::string_view key, E fallback) const
    {
        return static_cast<E>(Int(key, static_cast<int>(fallback)));
    }

    // "#Name": the object; null when the value is absent or empty.
    Engine::GameObject* Object(std::string_view key) const;
    // The component T on the named object; an error naming the member when that object has none.
    template <class T>
    T* Ref(std::string_view key) const
    {
        Engine::GameObject* object = Object(key);
        if (object == nullptr)
            return nullptr;
        T* component = object->GetComponent<T>();
        if (component == nullptr)
            MissingComponent(key, object->name());
        return component;
    }
    // A list of "#Name" values: the component T of each named object, in order.
    template <class T>
    std::vector<T*> Refs(std::string_view key) const
    {
        std::vector<T*> result;
        for (Engine::GameObject* object : Objects(key))
        {
            T* component = object->GetComponent<T>();
            if (component == nullptr)
                MissingComponent(key, object->name());
            result.push_back(component);
        }
        return result;
    }
    std::vector<Engine::GameObject*> Objects(std::string_view key) const;
    Engine::SpritePtr Sprite(std::string_view key) const;
    // The editor-bound calls of a handler list, in order.
    std::vector<std::function<void()>> Calls(std::string_view key) const;

private:
    [[noreturn]] void MissingComponent(std::string_view key, const std::string& object) const;

    LayoutBuild& _build;
};

// The layouts' face of the content's component registry: the component types the layouts may name,
// with their readers and their editor-callable handlers.
class LayoutTypes
{
public:
    using Add = std::function<Engine::Component*(Engine::GameObject&)>;
    using Load = std::function<void(Engine::Component&, const LayoutFields&)>;
    using Find = std::function<Engine::Component*(Engine::GameObject&)>;
    using Handler = std::function<void(Engine::Component&)>;
    // A handler called with the "value" set on the call in the layout.
    using ValueHandler = std::function<void(Engine::Component&, int)>;
    using Type = ContentComponentType;

    // A component type whose editor values its `Load(const LayoutFields&)` reads.
    template <class T>
    static void Register(std::string name)
    {
        RegisterType(
            std::move(name), typeid(T),
            [](Engine::GameObject& o) -> Engine::Component* { return o.AddComponent<T>(); },
            [](Engine::Component& c, const LayoutFields& f) { static_cast<T&>(c).Load(f); },
            [](Engine::GameObject& o) -> Engine::Component* { return o.GetComponent<T>(); });
    }
    template <class T>
    static void RegisterHandler(std::string_view type, std::string handler, void (T::*method)())
    {
        AddHandler(type, std::move(handler),
                   [method](Engine::Component& c) { (static_cast<T&>(c).*method)(); });
    }

    template <class T>
    static void RegisterHandler(std::string_view type, std::string handler, void (T::*method)(int))
    {
        AddValueHandler(type, std::move(handler),
                        [method](Engine::Component& c, int value) { (static_cast<T&>(c).*method)(value); });
    }

    static void RegisterType(std::string name, std::type_index type, Add add, Load load, Find find);
    // The name a C++ type is registered under; empty when it is not.
    static std::string NameOf(std::type_index type);
    static void AddHandler(std::string_view type, std::string handler, Handler call);
    static void AddValueHandler(std::string_view type, std::string handler, ValueHandler call);
    // Null when unknown.
    static const Type* Lookup(std::string_view name);
};

// Reading of layout files. Errors (malformed JSON, a value of the wrong kind, an unknown type, name
// or handler, a tree deeper than MaxDepth) raise ContentException naming the file and the JSON path.
class UiLayouts
{
public:
    static constexpr int MaxDepth = 64;

    struct Parsed
    {
        std::vector<std::pair<std::string, std::shared_ptr<Engine::Template>>> templates;
        std::vector<std::pair<std::string, std::function<void(Engine::Scene&)>>> scenes;
    };

    // The templates and scenes of one file's text; `origin` names the file in errors.
    static Parsed Parse(std::string_view json, const std::string& origin = "layout");
    // Parses and registers: templates in the asset catalog under their names, scenes in the
    // world's scene catalog (when a world is given).
    static void Register(std::string_view json, Engine::World* world, const std::string& origin = "layout");
    // The component types on the root of a template read from a layout (empty for any other).
    static std::vector<std::string> RootTypes(const Engine::Template& objectTemplate);
    // Every *.json of the folder, in name order; an entry that is not a regular file is an error.
    static void RegisterFolder(const std::filesystem::path& folder, Engine::World* world);

    // Templates, objects and components marked "development": true are read only while the
    // development parts are included: from the start exactly in development builds, so a release
    // build never meets the types of the development tools. Tests switch it to read as a release.
    static void IncludeDevelopmentParts(bool included);
    static bool Includes(const ContentValues& entry);
};

}  // namespace Ostrik::UI
