/*
 * Gives each object an increasing id, starting at 1, and a shared life flag that the destructor
 * clears; Destroy forwards only first requests.
 */
#include "engine/core/object.h"

namespace Engine
{

namespace
{
std::uint64_t g_nextInstanceId = 0;  // identity only; never affects behaviour
}

Object::Object() : _life(std::make_shared<detail::ObjectLife>()), _instanceId(++g_nextInstanceId) {}

Object::~Object()
{
    _life->alive = false;
}

void Destroy(Object* object, float delaySeconds)
{
    if (object == nullptr || object->_destroyRequested)
        return;
    object->RequestDestroy(delaySeconds);
}

}  // namespace Engine
