/*
 * Keeps two process-wide maps: from kind and name to the component type's entry, and from kind and
 * C++ type back to the name. Add writes both, Find, Entry and Named read the first, and NameOf
 * reads the second. The kind is part of both keys, so equal names in different kinds do not meet.
 */
#include "game/core/shared/content_components.h"

#include <utility>

namespace Ostrik
{

namespace
{
// The map is built on the first call, so registrations that run during static initialisation find
// it ready in whatever order they come.
std::map<std::pair<ContentComponents::Kind, std::string>, ContentComponentType, std::less<>>& Types()
{
    static std::map<std::pair<ContentComponents::Kind, std::string>, ContentComponentType, std::less<>> types;
    return types;
}

// The last name each C++ type was registered under.
std::map<std::pair<ContentComponents::Kind, std::type_index>, std::string>& Names()
{
    static std::map<std::pair<ContentComponents::Kind, std::type_index>, std::string> names;
    return names;
}

const char* KindName(ContentComponents::Kind kind)
{
    switch (kind)
    {
        case ContentComponents::Kind::Scene:
            return "scene";
        case ContentComponents::Kind::BattleTemplate:
            return "battle template";
        case ContentComponents::Kind::Layout:
            return "layout";
    }
    return "content";
}
}  // namespace

ContentComponentType& ContentComponents::Add(Kind kind, std::string name, std::type_index type)
{
    // A type of void means that none was given, so there is nothing for NameOf to find. This must
    // come before the name is moved from below.
    if (type != typeid(void))
        Names()[{kind, type}] = name;
    // Creates the entry when the name is new. References to map elements stay valid as others are
    // added, so callers may keep the result.
    ContentComponentType& entry = Types()[{kind, std::move(name)}];
    // The handlers stay: they may be registered before the type is registered again.
    auto handlers = std::move(entry.handlers);
    auto valueHandlers = std::move(entry.valueHandlers);
    // Clears the functions of an earlier registration, so that old and new ones do not mix.
    entry = ContentComponentType{};
    entry.type = type;
    entry.handlers = std::move(handlers);
    entry.valueHandlers = std::move(valueHandlers);
    return entry;
}

const ContentComponentType* ContentComponents::Find(Kind kind, std::string_view name)
{
    return Entry(kind, name);
}

ContentComponentType* ContentComponents::Entry(Kind kind, std::string_view name)
{
    auto& types = Types();
    const auto it = types.find(std::pair<Kind, std::string>(kind, std::string(name)));
    return it == types.end() ? nullptr : &it->second;
}

const ContentComponentType& ContentComponents::Named(Kind kind, const ContentValues& entry,
                                                     std::string_view member)
{
    const std::string name = entry.RequiredText(member);
    const ContentComponentType* type = Find(kind, name);
    // Fail has to leave by an exception, since the type is dereferenced right after.
    if (type == nullptr)
        entry.Fail(member, std::string("is no ") + KindName(kind) + " component type: '" + name + "'");
    return *type;
}

std::string ContentComponents::NameOf(Kind kind, std::type_index type)
{
    const auto it = Names().find({kind, type});
    return it == Names().end() ? std::string() : it->second;
}

}  // namespace Ostrik
