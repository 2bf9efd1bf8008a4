#pragma once

#include "engine/core/world.h"

#include <functional>
#include <memory>

namespace Engine
{

// One T per World for the presentation facilities (input, screen, cameras, audio device), made
// on first use and kept by the World itself.
template <class T>
class WorldLocal
{
public:
    using Setup = std::function<void(World&, T&)>;

    static T& Of(World& world, const Setup& setup = {}) { return *Shared(world, setup); }
    static std::shared_ptr<T> Shared(World& world, const Setup& setup = {})
    {
        return world.Facility<T>(
            [&](World& w)
            {
                auto value = std::make_shared<T>();
                if (setup)
                    setup(w, *value);
                return value;
            });
    }
};

}  // namespace Engine
