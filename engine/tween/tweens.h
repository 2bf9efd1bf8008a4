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
#include <vector>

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

// Shake settings: `strength` per axis (world units for position, scale units for scale),
// `vibrato` shakes a second, `randomness` in degrees (0: each shake the opposite of the last),
// `fadeOut` weakens the shakes towards the end. The shake ends where it started.
struct ShakeOptions
{
    Vector3 strength = Vector3(1.0f, 1.0f, 1.0f);
    int vibrato = 10;
    float randomness = 90.0f;
    bool snapping = false;
    bool fadeOut = true;
};

// One World's tween runner (`Tweens::Of(world)`), driven by that world's frame loop after Update.
// Tweens start playing when made and advance once per frame, on scaled game time unless set to
// real time; they kill themselves when complete. A tween made while the tweens are being advanced
// starts with the next frame. Property tweens of a scene object run on the runner of its world.
class Tweens
{
public:
    Tweens() = default;
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    // The runner of `world`, made (and hooked into its frame loop) on first use.
    static Tweens& Of(World& world);

    // Tweens `getter`/`setter` from the value at the start to `end` over `duration` seconds.
    template <typename T>
    Tweener<T> To(std::function<T()> getter, std::function<void(T)> setter, T end, float duration)
    {
        auto core = std::make_shared<TweenDetail::ValueCore<T>>(std::move(getter), std::move(setter), end);
        core->duration = duration > 0.0f ? duration : 0.0f;
        Add(core);
        return Tweener<T>(core);
    }
    // A value that lives only in the tween: from `from` to `to`, each step handed to `setter`.
    template <typename T>
    Tweener<T> To(T from, T to, float duration, std::function<void(T)> setter)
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

    Sequence CreateSequence();

    // A colour property, and the alpha of one with the other channels left as they are at each step.
    Tweener<Color> ToColor(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                           float duration);
    Tweener<float> Fade(std::function<Color()> getter, std::function<void(Color)> setter, float alpha,
                        float duration);

    // The world's time scale, on real time so that it still moves while the scale is near 0.
    Tweener<float> TimeScale(Time& time, float end, float duration);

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
    // Shakes of the local position and the local scale around their values at the start, drawn from
    // the world's seeded random when the tween is made.
    static Tween ShakePosition(Transform& target, float duration, const ShakeOptions& options = {});
    static Tween ShakeScale(Transform& target, float duration, const ShakeOptions& options = {});

    // Getter and setter of a property of a scene component that do nothing once it is destroyed.
    template <typename T, typename Object>
    static Tweener<T> Property(Object& target, T (Object::*get)() const, void (Object::*set)(T), T end,
                               float duration)
    {
        Ref<Object> ref(&target);
        return Of(target.world())
            .template To<T>([ref, get]() { return ref ? (ref.Get()->*get)() : T{}; },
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
    void Update(float scaledDelta, float realDelta);
    void KillAll(bool complete = false);
    // Top-level tweens and sequences still playing.
    int ActiveCount() const;
    // Room for this many tweens and sequences without growing; a hint, not a limit.
    void SetCapacity(int tweens, int sequences);
    int TweenCapacity() const noexcept { return _tweenCapacity; }
    int SequenceCapacity() const noexcept { return _sequenceCapacity; }

    void Add(std::shared_ptr<TweenDetail::TweenCore> core);

private:
    void Purge();

    std::vector<std::shared_ptr<TweenDetail::TweenCore>> _active;
    int _tweenCapacity = 0;
    int _sequenceCapacity = 0;
    bool _updating = false;
};

}  // namespace Engine
