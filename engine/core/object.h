#pragma once

#include <cstdint>
#include <memory>

namespace Engine
{

class Object;

namespace detail
{
// Shared with every Ref to the object; cleared when the object is destroyed.
struct ObjectLife
{
    bool alive = true;
};
struct Lifecycle;
}  // namespace detail

// Base of everything that lives in a scene (game objects and components). Not copyable; the
// scene owns it and `Ref<T>` observes it.
class Object
{
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    std::uint64_t GetInstanceID() const { return _instanceId; }
    // Destroy was requested; the object still exists until the end of the frame.
    bool IsDestroying() const { return _destroyRequested; }

protected:
    Object();

private:
    template <class T>
    friend class Ref;
    friend class Scene;
    friend class GameObject;
    friend class Component;
    friend class World;
    friend struct detail::Lifecycle;
    friend void Destroy(Object* object, float delaySeconds);

    // Deferred; a positive delay counts scaled seconds.
    virtual void RequestDestroy(float delaySeconds) = 0;
    void MarkDead() { _life->alive = false; }

    std::shared_ptr<detail::ObjectLife> _life;
    std::uint64_t _instanceId;
    bool _destroyRequested = false;
};

// Destroys a game object (with its children) or a component at the end of the frame, or after
// `delaySeconds` of scaled time. Null is ignored.
void Destroy(Object* object, float delaySeconds = 0.0f);

}  // namespace Engine
