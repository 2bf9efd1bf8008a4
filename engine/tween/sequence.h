#pragma once

#include "engine/tween/tween.h"

#include <functional>
#include <memory>
#include <vector>

namespace Engine
{

namespace TweenDetail
{
class SequenceCore final : public TweenCore
{
public:
    SequenceCore() { ease = Ease::Linear; }

    struct Item
    {
        float at = 0.0f;
        std::shared_ptr<TweenCore> tween;  // none for a callback
        // Shared, so a callback keeps itself alive while it runs (it may add to the sequence).
        std::shared_ptr<const std::function<void()>> callback;
    };

    void Insert(float at, std::shared_ptr<TweenCore> tween);
    void InsertCallback(float at, std::function<void()> callback);
    void Extend(float end) { duration = end > duration ? end : duration; }

    float lastAt = 0.0f;

protected:
    void Render(float position, bool callbacks) override;
    void RestartLoop() override;

private:
    void Place(Item item);

    std::vector<Item> _items;  // by start time, then by insertion
    float _shown = -1.0f;      // the position last shown; below 0 before the start
};
}  // namespace TweenDetail

// Tweens laid out on one timeline. A tween added to a sequence is played by it and no longer on its
// own; its delay counts as part of its place. Easing a sequence eases its whole timeline.
class Sequence final : public TweenOptions<Sequence>
{
public:
    Sequence() = default;
    explicit Sequence(const std::shared_ptr<TweenDetail::SequenceCore>& core) : TweenOptions<Sequence>(core)
    {
    }

    // At the current end.
    Sequence& Append(const TweenHandle& tween);
    // At the start of the last thing appended, joined or inserted.
    Sequence& Join(const TweenHandle& tween);
    // At `time` seconds from the start.
    Sequence& Insert(float time, const TweenHandle& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float time, std::function<void()> callback);

private:
    std::shared_ptr<TweenDetail::SequenceCore> Seq() const
    {
        return std::static_pointer_cast<TweenDetail::SequenceCore>(Core());
    }
    Sequence& Add(float at, const TweenHandle& tween);
};

}  // namespace Engine
