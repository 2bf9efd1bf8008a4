#pragma once

#include "engine/core/world.h"

#include <functional>
#include <map>
#include <memory>

namespace Engine
{

// One T per World for the presentation facilities (input, screen, cameras, audio device), made
// on first use. The World has no slot for them, so the entry lives in a map keyed by the World
// and leaves it when the World's systems are destroyed with it. Holders that may outlive the
// World keep the shared_ptr from `Shared`.
template <class T>
class WorldLocal
{
public:
    using Setup = std::function<void(World&, T&)>;

    static T& Of(World& world, const Setup& setup = {}) { return *Shared(world, setup); }

    static std::shared_ptr<T> Shared(World& world, const Setup& setup = {})
    {
        auto& map = Map();
        if (auto it = map.find(&world); it != map.end())
            return it->second;
        auto value = std::make_shared<T>();
        map.emplace(&world, value);
        world.AddSystem(FramePhase::EndOfFrame, [guard = std::make_shared<Guard>(&world)] {});
        if (setup)
            setup(world, *value);
        return value;
    }

private:
    struct Guard
    {
        const World* world;
        ~Guard() { Map().erase(world); }
    };

    static std::map<const World*, std::shared_ptr<T>>& Map()
    {
        static std::map<const World*, std::shared_ptr<T>> map;
        return map;
    }
};

}  // namespace Engine
