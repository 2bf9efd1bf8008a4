#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/exceptions.h"
#include "engine/core/object.h"

namespace Engine
{

// Weak handle to a scene object (game object or component). Reads null once the object is
// destroyed, so holders never touch freed memory.
template <class T>
class Ref
{
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object)
        : _life(object != nullptr ? static_cast<const Object*>(object)->_life : nullptr), _ptr(object)
    {
    }

    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const { return _life && _life->alive ? _ptr : nullptr; }
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    explicit operator bool() const { return Get() != nullptr; }

    void Reset()
    {
        _life.reset();
        _ptr = nullptr;
    }

    // Downcast; null when the object is gone or of another type.
    template <class U>
    Ref<U> As() const
    {
        return Ref<U>(dynamic_cast<U*>(Get()));
    }

    // Same object, alive or not.
    friend bool operator==(const Ref& a, const Ref& b) { return a._life == b._life; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

    const void* Identity() const { return _life.get(); }

private:
    T* Checked() const
    {
        T* object = Get();
        if (object == nullptr)
            throw InvalidOperationException(
                "The object of this reference has been destroyed or was never set.");
        return object;
    }

    std::shared_ptr<detail::ObjectLife> _life;
    T* _ptr = nullptr;
};

}  // namespace Engine

template <class T>
struct std::hash<Engine::Ref<T>>
{
    std::size_t operator()(const Engine::Ref<T>& ref) const noexcept
    {
        return std::hash<const void*>{}(ref.Identity());
    }
};
