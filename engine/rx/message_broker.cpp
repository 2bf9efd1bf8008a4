/*
 * Fetches the broker as a facility of the given world instead of a global one.
 */
#include "engine/rx/message_broker.h"

#include "engine/core/world.h"

namespace Engine
{

MessageBroker& MessageBroker::Of(World& world)
{
    return *world.Facility<MessageBroker>();
}

}  // namespace Engine
