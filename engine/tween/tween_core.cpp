/*
 * Moves a tween along its local clock and decides what a step shows, which callbacks run and when
 * the tween ends. Goto turns a time into a loop and a position and hands that to the virtual
 * Render; Advance feeds it one frame's time, Complete the end. A callback may kill the tween
 * midway, so Goto looks at the top of the parent chain again before it goes on.
 */
#include "engine/tween/tween_core.h"

#include <algorithm>
#include <cmath>

namespace Engine::TweenDetail
{

bool TweenCore::RootKilled() const
{
    const TweenCore* core = this;
    while (core->parent != nullptr)
    {
        core = core->parent;
    }
    return core->killed;
}

void TweenCore::Goto(float time, bool callbacks)
{
    if (time < delay)
    {
        // Rewinding into the delay shows the start again.
        if (startupDone && rendered)
        {
            _loop = 0;
            Render(0.0f, false);
        }
        elapsed = time;
        completed = false;
        return;
    }
    if (!startupDone)
    {
        startupDone = true;
        Startup();
    }
    const float p = time - delay;
    int loop = 0;
    float within = 0.0f;
    if (duration <= 0.0f)
    {
        within = 0.0f;
    }
    else
    {
        loop = static_cast<int>(std::floor(p / duration));
        within = p - static_cast<float>(loop) * duration;
        // The end belongs to the last loop: with duration 2 and 3 loops, p = 6 gives loop 3, which
        // becomes loop 2 at position 2.
        if (!Endless() && loop >= EffectiveLoops())
        {
            loop = EffectiveLoops() - 1;
            within = duration;
        }
    }
    if (loop > _loop)
    {
        // Shows the end of the old loop before the restart, once even if the step skips several
        // loops.
        Render(duration, callbacks);
        if (RootKilled())
        {
            return;
        }
        RestartLoop();
    }
    _loop = loop;
    Render(duration <= 0.0f ? 0.0f : within, callbacks);
    rendered = true;
    elapsed = time;
    if (Endless())
    {
        // Keep the clock small on endless loops.
        _loop = 0;
        // With delay 1 and duration 2, time 5.5 is stored as 1.5.
        elapsed = delay + within;
    }
    if (RootKilled())
    {
        return;
    }
    if (callbacks && onUpdate)
    {
        onUpdate();
    }
    const bool atEnd = !Endless() && time >= Span();
    if (atEnd && !completed)
    {
        // Set before the callback, so that a Complete() called from it does not run onComplete
        // twice.
        completed = true;
        if (callbacks && onComplete && !RootKilled())
        {
            onComplete();
        }
    }
    else if (!atEnd)
    {
        completed = false;
    }
}

void TweenCore::Advance(float delta)
{
    if (killed)
    {
        return;
    }
    if (linkAlive && !linkAlive())
    {
        killed = true;
        return;
    }
    float time = elapsed + std::max(delta, 0.0f);
    if (!Endless())
    {
        time = std::min(time, Span());
    }
    Goto(time, true);
    if (completed)
    {
        killed = true;
    }
}

void TweenCore::Complete()
{
    if (killed)
    {
        return;
    }
    // Reached the end this frame and called from its own OnComplete: that already ran.
    const bool onCompleteRan = completed;
    if (Endless())
    {
        if (!startupDone)
        {
            Goto(delay, false);
        }
        Render(duration, false);
    }
    else
    {
        Goto(Span(), false);
    }
    killed = true;
    if (onComplete && !onCompleteRan)
    {
        onComplete();
    }
}

}  // namespace Engine::TweenDetail
