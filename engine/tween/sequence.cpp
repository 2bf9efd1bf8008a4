/*
 * Plays tweens and callbacks from one timeline sorted by start time. Sequence is the handle that
 * turns calls such as Append and Join into start times, and SequenceCore stores the items and
 * moves each child as its own position changes. `duration` marks where the next append goes and
 * `lastAt` where the next join goes, so the order of building calls matters.
 */
#include "engine/tween/sequence.h"

#include "engine/core/debug.h"

#include <algorithm>

namespace Engine
{
namespace TweenDetail
{

void SequenceCore::Place(Item item)
{
    // The upper bound puts an item after those with the same time, so ties play in the order they
    // were added.
    const auto at = std::upper_bound(_items.begin(), _items.end(), item.at,
                                     [](float time, const Item& other) { return time < other.at; });
    _items.insert(at, std::move(item));
}

void SequenceCore::Insert(float at, std::shared_ptr<TweenCore> tween)
{
    tween->parent = this;
    lastAt = at;
    // The span has to be read before the tween is moved into its item. A 2 s tween at 3 s
    // stretches a shorter sequence to 5 s.
    Extend(at + tween->Span());
    Place(Item{at, std::move(tween), nullptr});
}

void SequenceCore::InsertCallback(float at, std::function<void()> callback)
{
    lastAt = at;
    Extend(at);
    // An empty function becomes a null callback: it still takes its place on the timeline, and
    // Render skips it.
    Place(Item{at, nullptr,
               callback ? std::make_shared<const std::function<void()>>(std::move(callback)) : nullptr});
}

void SequenceCore::Render(float position, bool callbacks)
{
    float shown = position;
    if (duration > 0.0f)
    {
        // The ease bends the whole timeline: with InQuad, position 2 of 4 shows 0.25 * 4 = 1. The
        // clamp stops overshooting eases from leaving the timeline.
        shown = std::clamp(Eased(position / duration), 0.0f, 1.0f) * duration;
    }
    if (shown >= _shown)
    {
        // Callbacks run when their time lies after `from` and up to `shown`, so none repeats on
        // the next step. The initial -1 lets those at time 0 run on the first render.
        const float from = _shown;
        _shown = shown;
        for (std::size_t i = 0; i < _items.size(); ++i)
        {
            // Checked before each item, because the previous callback or child may have killed the
            // sequence.
            if (RootKilled())
            {
                return;
            }
            // A callback may add to this sequence while it plays, which moves the items: nothing is
            // held by reference across a call (the tweens themselves stay where they are).
            const float at = _items[i].at;
            if (at > shown)
            {
                break;
            }
            TweenCore* tween = _items[i].tween.get();
            if (tween == nullptr)
            {
                if (at > from && callbacks && _items[i].callback)
                {
                    const auto callback = _items[i].callback;
                    (*callback)();
                }
                continue;
            }
            const float target = std::min(shown - at, tween->Span());
            // A child already at its target, such as a finished one, does not write its value
            // again. The `rendered` test still lets a child through whose first target equals its
            // initial elapsed time.
            if (tween->rendered && tween->elapsed == target)
            {
                continue;
            }
            tween->Goto(target, callbacks);
        }
        return;
    }
    // Moving back, which an ease such as OutBack can cause, runs no callbacks, but lowering
    // `_shown` lets them run again on the way forward. The reverse order makes the earliest tween
    // of a shared value write last. Children not yet started have nothing to undo.
    _shown = shown;
    for (auto it = _items.rbegin(); it != _items.rend(); ++it)
    {
        if (it->tween && it->tween->startupDone)
        {
            const float target = std::clamp(shown - it->at, 0.0f, it->tween->Span());
            if (it->tween->elapsed != target || !it->tween->rendered)
            {
                it->tween->Goto(target, false);
            }
        }
    }
}

void SequenceCore::RestartLoop()
{
    for (auto it = _items.rbegin(); it != _items.rend(); ++it)
    {
        if (it->tween && it->tween->startupDone)
        {
            it->tween->Goto(0.0f, false);
        }
    }
    // Back below zero, so that callbacks at time 0 run again in the next loop.
    _shown = -1.0f;
}

}  // namespace TweenDetail

Sequence& Sequence::Add(float at, const TweenHandle& tween)
{
    const auto sequence = Seq();
    const auto core = tween.Core();
    if (!sequence || !core)
    {
        return *this;
    }
    // Walks up through the enclosing sequences, so adding an ancestor is refused as well as adding
    // the sequence to itself; either would make rendering recurse without end.
    for (const TweenDetail::TweenCore* up = sequence.get(); up != nullptr; up = up->parent)
    {
        if (up == core.get())
        {
            Debug::LogError("a sequence cannot contain itself");
            return *this;
        }
    }
    // A tween has a single `parent` link, so it can belong to one sequence at most.
    if (core->parent != nullptr || core->killed)
    {
        Debug::LogError("a tween already in a sequence or killed cannot be added to another sequence");
        return *this;
    }
    sequence->Insert(at, core);
    return *this;
}

Sequence& Sequence::Append(const TweenHandle& tween)
{
    const auto sequence = Seq();
    return sequence ? Add(sequence->duration, tween) : *this;
}

Sequence& Sequence::Join(const TweenHandle& tween)
{
    const auto sequence = Seq();
    return sequence ? Add(sequence->lastAt, tween) : *this;
}

Sequence& Sequence::Insert(float time, const TweenHandle& tween)
{
    return Add(std::max(time, 0.0f), tween);
}

Sequence& Sequence::AppendInterval(float seconds)
{
    if (const auto sequence = Seq())
    {
        // Set before extending, so the interval counts as the last thing added: with a duration of
        // 2 and an interval of 1, Join starts at 2 and Append at 3.
        sequence->lastAt = sequence->duration;
        sequence->Extend(sequence->duration + std::max(seconds, 0.0f));
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback)
{
    if (const auto sequence = Seq())
    {
        // Leaves the duration unchanged, so a tween appended next starts at the same time and
        // plays after the callback.
        sequence->InsertCallback(sequence->duration, std::move(callback));
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> callback)
{
    if (const auto sequence = Seq())
    {
        sequence->InsertCallback(std::max(time, 0.0f), std::move(callback));
    }
    return *this;
}

}  // namespace Engine
