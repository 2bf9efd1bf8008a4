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

void Tweens::Add(std::shared_ptr<TweenDetail::TweenCore> core) { Runner().active.push_back(std::move(core)); }

Sequence Tweens::CreateSequence()
{
    auto core = std::make_shared<TweenDetail::SequenceCore>();
    Add(core);
    return Sequence(core);
}

void Tweens::Update(float scaledDelta, float realDelta)
{
    TweenRunner& runner = Runner();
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
    runner.updating = false;
    Purge(runner);
}

void Tweens::KillAll(bool complete)
{
    TweenRunner& runner = Runner();
    const auto all = runner.active;
    for (const auto& core : all)
    {
        TweenHandle(core).Kill(complete);
    }
    Purge(runner);
}

int Tweens::ActiveCount()
{
    const auto& active = Runner().active;
    return static_cast<int>(std::count_if(active.begin(), active.end(), [](const auto& c) { return !Finished(c); }));
}

void Tweens::SetCapacity(int tweens, int sequences)
{
    Runner().active.reserve(static_cast<std::size_t>(std::max(0, tweens) + std::max(0, sequences)));
}

}  // namespace Engine
