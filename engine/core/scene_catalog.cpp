/*
 * Keeps scene builders in a map keyed by name; Find hands out a pointer into that map, and Names
 * lists the keys in the map's sorted order.
 */
#include "engine/core/scene_catalog.h"

namespace Engine
{

void SceneCatalog::Register(std::string name, Builder builder)
{
    _builders[std::move(name)] = std::move(builder);
}

const SceneCatalog::Builder* SceneCatalog::Find(const std::string& name) const
{
    const auto it = _builders.find(name);
    return it == _builders.end() ? nullptr : &it->second;
}

std::vector<std::string> SceneCatalog::Names() const
{
    std::vector<std::string> names;
    for (const auto& [name, builder] : _builders)
        names.push_back(name);
    return names;
}

}  // namespace Engine
