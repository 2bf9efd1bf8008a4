#pragma once

#include <utility>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/rx/disposable.h"

namespace Ostrik
{

// Adds a handler to an event of a scene object (a unit, a controller) and returns the handle that
// removes it again, unless the object is gone by then (its events went with it).
template <class Owner, class Handler, class... Args>
Engine::Disposable Listen(Owner& owner, Engine::Event<Args...>& event, Handler&& handler)
{
    const Engine::EventConnection connection = event.Add(std::forward<Handler>(handler));
    return Engine::Disposable(
        [ref = Engine::Ref<Owner>(&owner), event = &event, connection]
        {
            if (ref.Get() != nullptr)
                event->Remove(connection);
        });
}

}  // namespace Ostrik
