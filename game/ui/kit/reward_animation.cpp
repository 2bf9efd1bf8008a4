/*
 * Plays a burst of pooled reward icons that spread out around a point, shake and fly to a target
 * one after another. SpawnReward takes the icons from the pool and gives each a random offset and
 * a growing delay; StartAnimation builds the whole flight as one sequence. The sequence's closing
 * callback spawns the finish effect, reports the arrival and returns the icon to the pool, so a
 * caller need not keep track of the icons.
 */
#include "game/ui/kit/reward_animation.h"

#include "engine/core/world.h"
#include "game/ui/ui_layout.h"

namespace Ostrik::UI
{

Engine::Sequence UIAnimationReward::StartAnimation(Engine::Vector2 target, float delay, Engine::Vector2 point,
                                                   std::function<void()> onArrived)
{
    Engine::Transform& self = transform();
    Engine::ShakeOptions shake;
    shake.strength = Engine::Vector3(_shakeStrength, _shakeStrength, _shakeStrength);
    shake.vibrato = _shakeVibrato;
    shake.randomness = _shakeRandomness;
    shake.snapping = false;
    shake.fadeOut = true;
    // The moment the burst, the shake and the wait are over: 0.3 + 0.8 + a delay of 0.12 gives
    // 1.22 seconds. Both flight tweens are inserted at this time so that the icon moves and
    // shrinks together; a new step before the flight has to be added to this sum too.
    const float flyAt = _explosionAnimationDuration + _shakeDuration + delay;
    // An icon that is started again must not be moved by its earlier sequence as well.
    _sequence.Kill(false);
    const Engine::Ref<Engine::Component> alive(this);
    _sequence = Engine::Tweens::Of(world()).CreateSequence();
    _sequence
        .Append(Engine::Tweens::MoveLocal(self, Engine::Vector3(point.x, point.y, 0.0f),
                                          _explosionAnimationDuration))
        .Append(Engine::Tweens::ShakePosition(self, _shakeDuration, shake))
        .AppendInterval(delay)
        .Insert(flyAt, Engine::Tweens::Move(self, Engine::Vector3(target.x, target.y, 0.0f), _finishDuration))
        .Insert(flyAt, Engine::Tweens::Scale(self, 0.4f, _finishDuration))
        .AppendCallback(
            [this, alive, onArrived]
            {
                // The lambda also holds a plain this, so the Ref is checked before a member is
                // used.
                if (alive.Get() == nullptr)
                    return;
                if (_finishVfx)
                    Engine::ObjectPool::Spawn(*_finishVfx, scene(), transform().position(),
                                              Engine::Quaternion::identity());
                if (onArrived)
                    onArrived();
                // Comes last because it gives the icon back to the pool, after which the icon may
                // serve another reward.
                StopAnimation();
            })
        .SetLink(gameObject());
    return _sequence;
}

// onArrived is called from the sequence's closing callback, not from here, so code that stops an
// icon early should not wait for its arrival.
void UIAnimationReward::StopAnimation()
{
    _sequence.Kill(false);
    Engine::ObjectPool::Despawn(this);
}

void UIAnimationReward::Load(const LayoutFields& f)
{
    _finishVfx = f.Template("_finishVfx");
    _explosionAnimationDuration = f.Float("_explosionAnimationDuration", _explosionAnimationDuration);
    _shakeVibrato = f.Int("_shakeVibrato", _shakeVibrato);
    _shakeDuration = f.Float("_shakeDuration", _shakeDuration);
    _shakeStrength = f.Float("_shakeStrength", _shakeStrength);
    _shakeRandomness = f.Float("_shakeRandomness", _shakeRandomness);
    _finishDuration = f.Float("_finishDuration", _finishDuration);
}

void RewardHelper::SpawnReward(const Engine::Template& rewardTemplate, int count, Engine::Transform& parent,
                               Engine::Vector2 target, std::function<void()> onFirstComplete,
                               std::function<void()> onAllComplete)
{
    Engine::Random& random = parent.world().random();
    for (int i = 0; i < count; ++i)
    {
        const Engine::Vector2 p = random.insideUnitCircle();
        // The random point may lie anywhere in the unit circle, so r is the farthest the icon can
        // land, not its exact distance: a point 0.5 from the centre with r = 80 lands 40 away.
        const float r = random.Range(_spawnRadiusMin, _spawnRadiusMax);
        auto* icon = Engine::ObjectPool::Spawn<UIAnimationReward>(rewardTemplate, parent);
        if (icon == nullptr)
            continue;
        const bool first = i == 0;
        const bool last = i == count - 1;
        // The icons burst out together and differ in their wait: the first has none, the fifth 4 *
        // 0.06 = 0.24 seconds. This keeps the arrivals in index order, which the first and last
        // callbacks rely on.
        icon->StartAnimation(target, static_cast<float>(i) * _finishDelay, p * r,
                             [first, last, onFirstComplete, onAllComplete]
                             {
                                 if (first && onFirstComplete)
                                     onFirstComplete();
                                 if (last && onAllComplete)
                                     onAllComplete();
                             });
    }
}

}  // namespace Ostrik::UI
