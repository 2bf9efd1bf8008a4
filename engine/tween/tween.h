#pragma once

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_core.h"

#include <functional>
#include <memory>
#include <utility>

namespace Engine
{

// How a value type is interpolated and offset. Types with +, - and * float work as they are;
// rotations specialise it to turn the shortest way.
template <typename T>
struct TweenTraits
{
    static T Lerp(const T& a, const T& b, float t) { return a + (b - a) * t; }
    static T Add(const T& a, const T& offset) { return a + offset; }
};

namespace TweenDetail
{
template <typename T>
class ValueCore final : public TweenCore
{
public:
    ValueCore(std::function<T()> getter, std::function<void(T)> setter, T end)
        : _getter(std::move(getter)), _setter(std::move(setter)), _end(end), _start(end)
    {
    }

    bool relative = false;

    // Sets the value to `value` (or the current value plus it) at once; the tween then runs to the
    // value found now.
    void From(const T& value, bool fromRelative)
    {
        const T current = _getter();
        _start = fromRelative ? TweenTraits<T>::Add(current, value) : value;
        _end = current;
        _fromSet = true;
        _setter(_start);
    }
    // From the end value given at creation (relative to the current value when set relative).
    void FromEnd() { From(_end, relative); }

    T StartValue() const { return _start; }
    T EndValue() const { return _end; }

protected:
    void Startup() override
    {
        if (_fromSet)
        {
            return;
        }
        _start = _getter();
        if (relative)
        {
            _end = TweenTraits<T>::Add(_start, _end);
        }
    }

    void Render(float position, bool) override
    {
        const float t = duration > 0.0f ? position / duration : 1.0f;
        _setter(TweenTraits<T>::Lerp(_start, _end, Eased(t)));
    }

private:
    std::function<T()> _getter;
    std::function<void(T)> _setter;
    T _end;
    T _start;
    bool _fromSet = false;
};
}  // namespace TweenDetail

// A handle to a tween or sequence. Copies refer to the same tween; a handle whose tween has
// finished or been killed is inert, and every call on it does nothing.
class TweenHandle
{
public:
    TweenHandle() = default;
    explicit TweenHandle(const std::shared_ptr<TweenDetail::TweenCore>& core) : _core(core) {}

    // True until the tween completes or is killed.
    bool IsActive() const
    {
        const auto core = _core.lock();
        return core && !core->RootKilled();
    }
    explicit operator bool() const { return IsActive(); }

    // Stops the tween where it stands, or first jumps it to its end and runs OnComplete.
    // A tween nested in a sequence is controlled through its sequence: this does nothing on it.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }

    // One loop, without the delay.
    float Duration() const;
    float Delay() const;
    // Local time, the delay included.
    float Elapsed() const;

    std::shared_ptr<TweenDetail::TweenCore> Core() const { return _core.lock(); }

protected:
    std::weak_ptr<TweenDetail::TweenCore> _core;
};

// The settings every tween and sequence takes, each returning the handle for chaining.
template <typename Self>
class TweenOptions : public TweenHandle
{
public:
    using TweenHandle::TweenHandle;

    Self& SetEase(Ease ease)
    {
        if (auto core = Core())
        {
            core->ease = ease;
            core->customEase = nullptr;
        }
        return Me();
    }
    // A custom curve, such as an animation curve's Evaluate.
    Self& SetEase(EaseFunction curve)
    {
        if (auto core = Core())
        {
            core->customEase = std::move(curve);
        }
        return Me();
    }
    Self& SetDelay(float seconds)
    {
        if (auto core = Core())
        {
            core->delay = seconds > 0.0f ? seconds : 0.0f;
        }
        return Me();
    }
    // Runs `loops` times, restarting from the start each time; -1 loops without end.
    Self& SetLoops(int loops)
    {
        if (auto core = Core())
        {
            core->loops = loops == 0 ? 1 : loops;
        }
        return Me();
    }
    // On unscaled real time instead of scaled game time (a top-level tween only).
    Self& SetRealTime(bool realTime = true)
    {
        if (auto core = Core())
        {
            core->realTime = realTime;
        }
        return Me();
    }
    // Binds the tween to an owner: once `alive` answers false, the tween is killed without completing.
    Self& SetLink(std::function<bool()> alive)
    {
        if (auto core = Core())
        {
            core->linkAlive = std::move(alive);
        }
        return Me();
    }
    // Bound to a scene object (or the object of a component): dies with it.
    Self& SetLink(GameObject& owner) { return SetLink(Alive(Ref<GameObject>(&owner))); }
    Self& SetLink(Component& owner) { return SetLink(Alive(Ref<Component>(&owner))); }
    Self& OnUpdate(std::function<void()> callback)
    {
        if (auto core = Core())
        {
            core->onUpdate = std::move(callback);
        }
        return Me();
    }
    Self& OnComplete(std::function<void()> callback)
    {
        if (auto core = Core())
        {
            core->onComplete = std::move(callback);
        }
        return Me();
    }

private:
    Self& Me() { return static_cast<Self&>(*this); }
    template <typename T>
    static std::function<bool()> Alive(Ref<T> ref)
    {
        return [ref] { return ref.Get() != nullptr; };
    }
};

// Any tween or sequence, as kept by its owner (`Engine::Tween _scaleTween;`).
class Tween final : public TweenOptions<Tween>
{
public:
    Tween() = default;
    Tween(const TweenHandle& other) : TweenOptions<Tween>(other.Core()) {}  // NOLINT: handles convert freely
};

// A tween of one value through a getter and a setter.
template <typename T>
class Tweener final : public TweenOptions<Tweener<T>>
{
public:
    Tweener() = default;
    explicit Tweener(const std::shared_ptr<TweenDetail::ValueCore<T>>& core) : TweenOptions<Tweener<T>>(core)
    {
    }

    // The end value is taken as an offset from the value at the start.
    Tweener& SetRelative(bool relative = true)
    {
        if (auto core = Value())
        {
            core->relative = relative;
        }
        return *this;
    }
    // Swaps the ends: the value jumps to the given end value now and runs back to the current one.
    Tweener& From()
    {
        if (auto core = Value())
        {
            core->FromEnd();
        }
        return *this;
    }
    // The value jumps to `value` (the current value plus `value` when relative) now and runs to the current
    // one.
    Tweener& From(const T& value, bool relative = false)
    {
        if (auto core = Value())
        {
            core->From(value, relative);
        }
        return *this;
    }

private:
    std::shared_ptr<TweenDetail::ValueCore<T>> Value() const
    {
        return std::static_pointer_cast<TweenDetail::ValueCore<T>>(this->Core());
    }
};

}  // namespace Engine
