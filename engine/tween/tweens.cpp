#include "engine/tween/tweens.h"

#include "engine/core/debug.h"

#include <algorithm>
#include <vector>

namespace Engine
{
namespace
{
struct TweenRunner
{
    std::vector<std::shared_ptr<TweenDetail::TweenCore>> active;
    bool updating = false;
};

TweenRunner& Runner()
{
    static TweenRunner runner;
    return runner;
}

bool Finished(const std::shared_ptr<TweenDetail::TweenCore>& core)
{
    return core->killed || core->parent != nullptr;
}

void Purge(TweenRunner& runner)
{
    auto& active = runner.active;
    active.erase(std::remove_if(active.begin(), active.end(), Finished), active.end());
}
}  // namespace

void TweenHandle::Kill(bool complete)
{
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
        core->killed = true;
    }
    if (!Runner().updating)
    {
        Purge(Runner());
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

void Tweens::Add(std::shared_ptr<TweenDetail::TweenCore> core)
{
    Runner().active.push_back(std::move(core));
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
    Ref<Transform> ref(&target);
    return Tweens::To<float>([ref, axis] { return ref ? ref->localPosition().*axis : 0.0f; },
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

World::SystemId Tweens::Attach(World& world)
{
    return world.AddSystem(FramePhase::AfterUpdate,
                           [&world] { Update(world.time().deltaTime(), world.time().unscaledDeltaTime()); });
}

void Tweens::Update(float scaledDelta, float realDelta)
{
    TweenRunner& runner = Runner();
    // From a callback: the outer pass still walks the list and purges it when it is done.
    const bool outermost = !runner.updating;
    runner.updating = true;
    // Tweens made during this pass wait for the next frame.
    const std::size_t count = runner.active.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        const auto core = runner.active[i];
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
            core->killed = true;
            Debug::LogError(std::string("tween callback failed: ") + error.what());
        }
    }
    if (outermost)
    {
        runner.updating = false;
        Purge(runner);
    }
}

void Tweens::KillAll(bool complete)
{
    TweenRunner& runner = Runner();
    const auto all = runner.active;
    for (const auto& core : all)
    {
        TweenHandle(core).Kill(complete);
    }
    // From a callback: Update is walking the list and purges when it is done.
    if (!runner.updating)
    {
        Purge(runner);
    }
}

int Tweens::ActiveCount()
{
    const auto& active = Runner().active;
    return static_cast<int>(
        std::count_if(active.begin(), active.end(), [](const auto& c) { return !Finished(c); }));
}

void Tweens::SetCapacity(int tweens, int sequences)
{
    Runner().active.reserve(static_cast<std::size_t>(std::max(0, tweens) + std::max(0, sequences)));
}

}  // namespace Engine
