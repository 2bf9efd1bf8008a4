#pragma once

#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"

#include <functional>
#include <memory>

namespace Engine
{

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
