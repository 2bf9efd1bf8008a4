#pragma once

#include <memory>
#include <unordered_map>

#include "engine/core/world.h"

namespace Engine::detail
{

// A facility of one engine World that the World itself has no slot for. Found by World; made by
// `make` on first use, which must hand ownership to the World's systems (so it ends with them)
// while anything else holding the returned pointer keeps it alive.
template <class T>
class PerWorld
{
public:
    template <class Make>
    static std::shared_ptr<T> Get(World& world, Make&& make)
    {
        auto& registry = Registry();
        if (auto it = registry.find(&world); it != registry.end())
        {
            if (auto existing = it->second.lock())
                return existing;
        }
        std::erase_if(registry, [](const auto& entry) { return entry.second.expired(); });
        std::shared_ptr<T> made = make(world);
        registry[&world] = made;
        return made;
    }

private:
    static std::unordered_map<World*, std::weak_ptr<T>>& Registry()
    {
        static std::unordered_map<World*, std::weak_ptr<T>> registry;
        return registry;
    }
};

}  // namespace Engine::detail
