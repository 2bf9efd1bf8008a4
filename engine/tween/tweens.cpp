/*
 * Runs the tweens of one world and builds the ready-made ones for transforms, colours and the time
 * scale. Each builder makes a core that Add puts in the active list, and once a frame Update
 * advances what is in it, by scaled or real time. Killing only marks a core; Purge takes marked
 * ones out later, together with cores that a sequence has taken over. Since callbacks run in the
 * middle of a pass and may add, kill or complete tweens, nothing is erased from the list until the
 * outermost pass is over.
 */
#include "engine/tween/tweens.h"

#include "engine/core/debug.h"
#include "engine/math/mathf.h"
#include "engine/math/random.h"

#include <cmath>

#include <algorithm>
#include <vector>

namespace Engine
{
namespace
{
// A core with a parent counts as finished here because its sequence drives it; advancing it from
// the list too would move it twice a frame.
bool Finished(const std::shared_ptr<TweenDetail::TweenCore>& core)
{
    return core->killed || core->parent != nullptr;
}
}  // namespace

void TweenHandle::Kill(bool complete)
{
    // The locked pointer keeps the core alive while its callbacks run. A core inside a sequence is
    // left alone, as is one already killed, so a second Kill does nothing.
    const auto core = _core.lock();
    if (!core || core->parent != nullptr || core->killed)
    {
        return;
    }
    if (complete)
    {
        core->Complete();
    }
    else
    {
        // Its runner lets go of it on its next pass.
        core->killed = true;
    }
}

float TweenHandle::Duration() const
{
    const auto core = _core.lock();
    return core ? core->duration : 0.0f;
}

float TweenHandle::Delay() const
{
    const auto core = _core.lock();
    return core ? core->delay : 0.0f;
}

float TweenHandle::Elapsed() const
{
    const auto core = _core.lock();
    return core ? core->elapsed : 0.0f;
}

Tweens& Tweens::Of(World& world)
{
    return *world.Facility<Tweens>(
        [](World& w)
        {
            auto runner = std::make_shared<Tweens>();
            // The system holds a plain pointer, so the runner must live as long as the system
            // does; the world gets the shared pointer.
            w.AddSystem(FramePhase::AfterUpdate, [&w, tweens = runner.get()]
                        { tweens->Update(w.time().deltaTime(), w.time().unscaledDeltaTime()); });
            return runner;
        });
}

void Tweens::Add(std::shared_ptr<TweenDetail::TweenCore> core)
{
    _active.push_back(std::move(core));
}

void Tweens::Purge()
{
    // Must not run while Update walks the list: the erase would shift the entries its index and
    // count refer to.
    _active.erase(std::remove_if(_active.begin(), _active.end(), Finished), _active.end());
}

Sequence Tweens::CreateSequence()
{
    auto core = std::make_shared<TweenDetail::SequenceCore>();
    Add(core);
    return Sequence(core);
}

Tweener<Vector3> Tweens::Move(Transform& target, Vector3 end, float duration)
{
    return Property(target, &Transform::position, &Transform::SetPosition, end, duration);
}

Tweener<Vector3> Tweens::MoveLocal(Transform& target, Vector3 end, float duration)
{
    return Property(target, &Transform::localPosition, &Transform::SetLocalPosition, end, duration);
}

namespace
{
// One axis of the local position, the others left as they are at each step.
Tweener<float> MoveLocalAxis(Transform& target, float Vector3::*axis, float end, float duration)
{
    // The position is read afresh at each step and only one component replaced, so an x and a y
    // tween can run on the same transform together.
    Ref<Transform> ref(&target);
    return Tweens::Of(target.world())
        .To<float>([ref, axis] { return ref ? ref->localPosition().*axis : 0.0f; },
                   [ref, axis](float v)
                   {
                       if (Transform* t = ref.Get())
                       {
                           Vector3 p = t->localPosition();
                           p.*axis = v;
                           t->SetLocalPosition(p);
                       }
                   },
                   end, duration)
        .SetLink(target);
}
}  // namespace

Tweener<float> Tweens::MoveLocalX(Transform& target, float end, float duration)
{
    return MoveLocalAxis(target, &Vector3::x, end, duration);
}

Tweener<float> Tweens::MoveLocalY(Transform& target, float end, float duration)
{
    return MoveLocalAxis(target, &Vector3::y, end, duration);
}

Tweener<Vector3> Tweens::Scale(Transform& target, Vector3 end, float duration)
{
    return Property(target, &Transform::localScale, &Transform::SetLocalScale, end, duration);
}

Tweener<Vector3> Tweens::Scale(Transform& target, float end, float duration)
{
    return Scale(target, Vector3(end, end, end), duration);
}

Tweener<Quaternion> Tweens::Rotate(Transform& target, Quaternion end, float duration)
{
    return Property(target, &Transform::rotation, &Transform::SetRotation, end, duration);
}

Tweener<Quaternion> Tweens::RotateLocal(Transform& target, Quaternion end, float duration)
{
    return Property(target, &Transform::localRotation, &Transform::SetLocalRotation, end, duration);
}

namespace
{
// A walk through offsets drawn up front, one segment per shake, back to the start at the end.
class ShakeCore final : public TweenDetail::TweenCore
{
public:
    // `offsets` must not be empty, because Render indexes up to its size minus one. Each offset is
    // the point where a segment ends.
    ShakeCore(Ref<Transform> target, Vector3 (Transform::*get)() const, void (Transform::*set)(Vector3),
              std::vector<Vector3> offsets, bool snapping)
        : _target(target), _get(get), _set(set), _offsets(std::move(offsets)), _snapping(snapping)
    {
        ease = Ease::Linear;
    }

protected:
    void Startup() override
    {
        if (Transform* t = _target.Get())
        {
            // Taken when the tween reaches its start, so a move made during the delay is kept.
            _start = (t->*_get)();
        }
    }

    void Render(float position, bool) override
    {
        Transform* t = _target.Get();
        if (t == nullptr)
        {
            return;
        }
        // A shake without length goes straight to the last offset, which is zero.
        const float share = duration > 0.0f ? Eased(position / duration) : 1.0f;
        // The clamp keeps an overshooting ease inside the list. With 10 offsets, a share of 0.25
        // gives 2.5: segment 2, halfway from offset 1 to offset 2. A share of 1 gives 10, which
        // the next line holds at segment 9 with a fraction of 1, so the last offset is reached.
        const float along = std::clamp(share, 0.0f, 1.0f) * static_cast<float>(_offsets.size());
        const auto segment = std::min(static_cast<std::size_t>(along), _offsets.size() - 1);
        const Vector3 from = segment == 0 ? Vector3() : _offsets[segment - 1];
        Vector3 offset = from + (_offsets[segment] - from) * (along - static_cast<float>(segment));
        if (_snapping)
        {
            // Rounds the offset and not the result, so a start between whole numbers comes back
            // unchanged.
            offset = Vector3(Mathf::RoundHalfEven(offset.x), Mathf::RoundHalfEven(offset.y),
                             Mathf::RoundHalfEven(offset.z));
        }
        (t->*_set)(_start + offset);
    }

private:
    Ref<Transform> _target;
    Vector3 (Transform::*_get)() const;
    void (Transform::*_set)(Vector3);
    std::vector<Vector3> _offsets;
    bool _snapping;
    Vector3 _start;
};

// Each shake turns half a circle from the last, give or take `randomness` degrees, in the x-y plane;
// z takes a random share of its strength. The last offset is zero.
std::vector<Vector3> ShakeOffsets(Random& random, float duration, const ShakeOptions& options)
{
    // 10 shakes a second for 0.5 seconds make 5 offsets, the closing zero included. At least 2, so
    // there is one shake and the way back, and the fade below never divides by 0.
    const int count = std::max(2, static_cast<int>(static_cast<float>(options.vibrato) * duration));
    const float spread = std::clamp(options.randomness, 0.0f, 180.0f);
    std::vector<Vector3> offsets;
    offsets.reserve(static_cast<std::size_t>(count));
    float angle = random.Range(0.0f, 360.0f);
    for (int i = 0; i < count - 1; ++i)
    {
        if (i > 0)
        {
            // With a spread of 90 the turn is between 90 and 270 degrees; with 0 it is exactly
            // 180.
            angle += 180.0f + random.Range(-spread, spread);
        }
        // With 5 offsets the four shakes weigh 1, 0.75, 0.5 and 0.25.
        const float weight =
            options.fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(count - 1) : 1.0f;
        const float radians = angle * Mathf::Deg2Rad;
        offsets.emplace_back(std::cos(radians) * options.strength.x * weight,
                             std::sin(radians) * options.strength.y * weight,
                             random.Range(-1.0f, 1.0f) * options.strength.z * weight);
    }
    offsets.emplace_back();
    return offsets;
}

Tween Shake(Transform& target, Vector3 (Transform::*get)() const, void (Transform::*set)(Vector3),
            float duration, const ShakeOptions& options)
{
    World& world = target.world();
    auto core = std::make_shared<ShakeCore>(
        Ref<Transform>(&target), get, set, ShakeOffsets(world.random(), duration, options), options.snapping);
    core->duration = duration > 0.0f ? duration : 0.0f;
    Tweens::Of(world).Add(core);
    return Tween(TweenHandle(core)).SetLink(target);
}
}  // namespace

Tween Tweens::ShakePosition(Transform& target, float duration, const ShakeOptions& options)
{
    return Shake(target, &Transform::localPosition, &Transform::SetLocalPosition, duration, options);
}

Tween Tweens::ShakeScale(Transform& target, float duration, const ShakeOptions& options)
{
    return Shake(target, &Transform::localScale, &Transform::SetLocalScale, duration, options);
}

Tweener<Color> Tweens::ToColor(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                               float duration)
{
    return To<Color>(std::move(getter), std::move(setter), end, duration);
}

Tweener<float> Tweens::Fade(std::function<Color()> getter, std::function<void(Color)> setter, float alpha,
                            float duration)
{
    return To<float>([getter] { return getter().a; },
                     [getter, setter = std::move(setter)](float a) { setter(getter().WithAlpha(a)); }, alpha,
                     duration);
}

Tweener<float> Tweens::TimeScale(Time& time, float end, float duration)
{
    // An overshooting ease must not hand the clock a negative scale.
    return To<float>([&time] { return time.timeScale(); },
                     [&time](float scale) { time.SetTimeScale(scale > 0.0f ? scale : 0.0f); }, end, duration)
        .SetRealTime();
}

void Tweens::Update(float scaledDelta, float realDelta)
{
    // From a callback: the outer pass still walks the list and purges it when it is done.
    const bool outermost = !_updating;
    _updating = true;
    // Tweens made during this pass wait for the next frame.
    const std::size_t count = _active.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        // A copy of the pointer: a callback may add a tween, and the list may then move its
        // storage.
        const auto core = _active[i];
        if (Finished(core))
        {
            continue;
        }
        try
        {
            core->Advance(core->realTime ? realDelta : scaledDelta);
        }
        catch (const std::exception& error)
        {
            // Stops the failed tween from throwing again each frame; the others still get their
            // step.
            core->killed = true;
            Debug::LogError(std::string("tween callback failed: ") + error.what());
        }
    }
    if (outermost)
    {
        _updating = false;
        Purge();
    }
}

void Tweens::KillAll(bool complete)
{
    // Works on a copy because OnComplete may add tweens; those are not in it and keep playing.
    const auto all = _active;
    for (const auto& core : all)
    {
        TweenHandle(core).Kill(complete);
    }
    // From a callback: Update is walking the list and purges when it is done.
    if (!_updating)
    {
        Purge();
    }
}

int Tweens::ActiveCount() const
{
    // The list's size would count too much: killed and nested cores stay in it until the next
    // purge.
    return static_cast<int>(
        std::count_if(_active.begin(), _active.end(), [](const auto& c) { return !Finished(c); }));
}

void Tweens::SetCapacity(int tweens, int sequences)
{
    _tweenCapacity = std::max(0, tweens);
    _sequenceCapacity = std::max(0, sequences);
    _active.reserve(static_cast<std::size_t>(_tweenCapacity + _sequenceCapacity));
}

}  // namespace Engine
