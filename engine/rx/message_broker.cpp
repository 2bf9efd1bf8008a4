#include "engine/rx/message_broker.h"

namespace Engine
{

MessageBroker& MessageBroker::Default()
{
    static MessageBroker broker;
    return broker;
}

}  // namespace Engine
