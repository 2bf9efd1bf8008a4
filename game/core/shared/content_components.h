#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <typeindex>

#include "game/core/shared/content_file.h"

namespace Engine
{
class Component;
class GameObject;
}  // namespace Engine

namespace Ostrik
{

// The step that adds a component, as its values were read, to an object being built.
using ContentApply = std::function<void(Engine::GameObject&)>;

// What the content readers know of one component type.
struct ContentComponentType
{
    std::type_index type = typeid(void);
    // Read when the file loads (scenes, battle templates): the step that adds the component.
    std::function<ContentApply(const ContentValues&)> read;
    // Read once the whole tree is built, since the values name other objects of it (layouts): `add`
    // first for every object, `load` after; `find` is the component on an object, for calls.
    std::function<Engine::Component*(Engine::GameObject&)> add;
    std::function<void(Engine::Component&, const ContentValues&)> load;
    std::function<Engine::Component*(Engine::GameObject&)> find;
    // Methods the content may bind to events, without and with the "value" set on the call.
    std::map<std::string, std::function<void(Engine::Component&)>, std::less<>> handlers;
    std::map<std::string, std::function<void(Engine::Component&, int)>, std::less<>> valueHandlers;
};

// The one registry of the component types content names, by the kind of content and the type's name
// (a name may mean one thing in a scene and another in a layout). Each folder registers its own types
// from a file of its own; a later registration of a name replaces the earlier one.
class ContentComponents
{
public:
    // The kinds of content with object trees.
    enum class Kind
    {
        Scene,
        BattleTemplate,
        Layout,
    };

    // The entry of the name, made empty when new.
    static ContentComponentType& Add(Kind kind, std::string name, std::type_index type = typeid(void));
    // Null when unknown.
    static const ContentComponentType* Find(Kind kind, std::string_view name);
    // The registered entry, to add handlers to; null when unknown.
    static ContentComponentType* Entry(Kind kind, std::string_view name);
    // The type named by the text member `member` of an entry; an unknown name is an error at the member.
    static const ContentComponentType& Named(Kind kind, const ContentValues& entry, std::string_view member);
    // The name a C++ type is registered under; empty when it is not.
    static std::string NameOf(Kind kind, std::type_index type);
};

}  // namespace Ostrik
