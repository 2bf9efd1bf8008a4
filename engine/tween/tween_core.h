#pragma once

#include "engine/tween/ease.h"

#include <functional>
#include <memory>

namespace Engine::TweenDetail
{

// The timeline shared by tweens and sequences: an optional delay, then `loops` runs of `duration`
// (each loop restarts from the start), eased. A nested core is driven by its sequence; a top-level
// one by the tween manager.
class TweenCore
{
public:
    virtual ~TweenCore() = default;

    float delay = 0.0f;
    float duration = 0.0f;
    int loops = 1;  // below 0: endless (counted once inside a sequence)
    Ease ease = Ease::OutQuad;
    EaseFunction customEase;
    bool realTime = false;
    std::function<bool()> linkAlive;  // the tween dies when this says false
    std::function<void()> onUpdate;
    std::function<void()> onComplete;

    TweenCore* parent = nullptr;
    bool killed = false;
    bool startupDone = false;
    bool rendered = false;
    bool completed = false;
    float elapsed = 0.0f;  // local time, delay included

    bool Endless() const { return loops < 0 && parent == nullptr; }
    int EffectiveLoops() const { return loops < 1 ? 1 : loops; }
    // Whole length, delay included; one loop for endless ones.
    float Span() const { return delay + duration * static_cast<float>(EffectiveLoops()); }
    bool RootKilled() const;
    float Eased(float t) const { return customEase ? customEase(t) : Evaluate(ease, t); }

    // Moves to local time `time`. Without callbacks nothing the user set runs (silent completion, rewinds).
    void Goto(float time, bool callbacks);
    // One frame of a top-level tween.
    void Advance(float delta);
    // Jumps to the end (the end of the current loop when endless), runs OnComplete and kills.
    void Complete();

protected:
    // Takes the start values; runs when the tween first reaches its start.
    virtual void Startup() {}
    // Shows position `position` within one loop, 0..duration.
    virtual void Render(float position, bool callbacks) = 0;
    // A new loop begins: go back to the start.
    virtual void RestartLoop() {}

private:
    int _loop = 0;
};

}  // namespace Engine::TweenDetail
