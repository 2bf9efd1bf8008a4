#pragma once

#include "engine/core/ref.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"

#include <functional>
#include <memory>

namespace Engine
{

// Rotations turn the shortest way; a relative rotation is applied after the start rotation.
template <>
struct TweenTraits<Quaternion>
{
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t)
    {
        const Quaternion to = Quaternion::Dot(a, b) < 0.0f ? Quaternion{-b.x, -b.y, -b.z, -b.w} : b;
        return Quaternion::SlerpUnclamped(a, to, t);
    }
    static Quaternion Add(const Quaternion& a, const Quaternion& offset) { return a * offset; }
};

// The process-wide tween runner. Tweens start playing when made and advance once per frame,
// on scaled game time unless set to real time; they kill themselves when complete. A tween made
// while the tweens are being advanced starts with the next frame.
class Tweens
{
public:
    // Tweens `getter`/`setter` from the value at the start to `end` over `duration` seconds.
    template <typename T>
    static Tweener<T> To(std::function<T()> getter, std::function<void(T)> setter, T end, float duration)
    {
        auto core = std::make_shared<TweenDetail::ValueCore<T>>(std::move(getter), std::move(setter), end);
        core->duration = duration > 0.0f ? duration : 0.0f;
        Add(core);
        return Tweener<T>(core);
    }
    // A value that lives only in the tween: from `from` to `to`, each step handed to `setter`.
    template <typename T>
    static Tweener<T> To(T from, T to, float duration, std::function<void(T)> setter)
    {
        auto value = std::make_shared<T>(from);
        return To<T>([value] { return *value; },
                     [value, setter = std::move(setter)](T v)
                     {
                         *value = v;
                         setter(v);
                     },
                     to, duration);
    }

    static Sequence CreateSequence();

    // Property tweens of a transform. Each is bound to the transform's object (SetLink may bind it to
    // another owner instead) and never touches a destroyed transform.
    static Tweener<Vector3> Move(Transform& target, Vector3 end, float duration);
    static Tweener<Vector3> MoveLocal(Transform& target, Vector3 end, float duration);
    static Tweener<float> MoveLocalX(Transform& target, float end, float duration);
    static Tweener<float> MoveLocalY(Transform& target, float end, float duration);
    // Local scale.
    static Tweener<Vector3> Scale(Transform& target, Vector3 end, float duration);
    static Tweener<Vector3> Scale(Transform& target, float end, float duration);
    // World and local rotation, the shortest way.
    static Tweener<Quaternion> Rotate(Transform& target, Quaternion end, float duration);
    static Tweener<Quaternion> RotateLocal(Transform& target, Quaternion end, float duration);

    // A colour property, and the alpha of one with the other channels left as they are at each step.
    static Tweener<Color> ToColor(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                                  float duration);
    static Tweener<float> Fade(std::function<Color()> getter, std::function<void(Color)> setter, float alpha,
                               float duration);

    // The world's time scale, on real time so that it still moves while the scale is near 0.
    static Tweener<float> TimeScale(Time& time, float end, float duration);

    // Drives the tweens from `world`'s frame loop, after Update.
    static World::SystemId Attach(World& world);

    // Getter and setter of a property of a scene object that do nothing once it is destroyed.
    template <typename T, typename Object>
    static Tweener<T> Property(Object& target, T (Object::*get)() const, void (Object::*set)(T), T end,
                               float duration)
    {
        Ref<Object> ref(&target);
        return To<T>([ref, get]() { return ref ? (ref.Get()->*get)() : T{}; },
                     [ref, set](T v)
                     {
                         if (Object* object = ref.Get())
                         {
                             (object->*set)(v);
                         }
                     },
                     end, duration)
            .SetLink(target);
    }

    // One frame: scaled tweens advance by `scaledDelta`, real-time ones by `realDelta`.
    static void Update(float scaledDelta, float realDelta);
    static void KillAll(bool complete = false);
    // Top-level tweens and sequences still playing.
    static int ActiveCount();
    // Room for this many tweens and sequences without growing; a hint, not a limit.
    static void SetCapacity(int tweens, int sequences);

private:
    static void Add(std::shared_ptr<TweenDetail::TweenCore> core);
};

}  // namespace Engine
