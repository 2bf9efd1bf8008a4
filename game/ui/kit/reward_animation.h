#pragma once

#include <functional>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/template.h"
#include "engine/io/object_pool.h"
#include "engine/math/vector2.h"
#include "engine/tween/tweens.h"

namespace Ostrik::UI
{

class LayoutFields;

// One pooled reward icon: it bursts out, shakes, waits its turn and flies to the target.
class UIAnimationReward final : public Engine::Component, public Engine::IPoolable
{
public:
    // `onArrived` runs at the end, after the finish effect and before the icon goes back to the pool.
    Engine::Sequence StartAnimation(Engine::Vector2 target, float delay, Engine::Vector2 point,
                                    std::function<void()> onArrived = {});
    Engine::Sequence InitSequence(Engine::Vector2 target, float delay, Engine::Vector2 point)
    {
        return StartAnimation(target, delay, point);
    }
    // Stops where it stands and goes back to the pool.
    void StopAnimation();

    void OnDespawn() override { _sequence.Kill(false); }

    void Load(const LayoutFields& f);

private:
    std::shared_ptr<const Engine::Template> _finishVfx;
    float _explosionAnimationDuration = 0.3f;
    int _shakeVibrato = 15;
    float _shakeDuration = 0.8f;
    float _shakeStrength = 4.0f;
    float _shakeRandomness = 90.0f;
    float _finishDuration = 0.8f;
    Engine::Sequence _sequence;
};

// A burst of reward icons around a point that fly, one after another, to a target.
struct RewardHelper
{
    static constexpr float _spawnRadiusMin = 70.0f;
    static constexpr float _spawnRadiusMax = 100.0f;
    static constexpr float _finishDelay = 0.06f;

    // The first icon's arrival calls onFirstComplete, the last one's onAllComplete (one icon: both,
    // in that order); a count of 0 spawns nothing and calls neither.
    static void SpawnReward(const Engine::Template& rewardTemplate, int count, Engine::Transform& parent,
                            Engine::Vector2 target, std::function<void()> onFirstComplete,
                            std::function<void()> onAllComplete);
};

}  // namespace Ostrik::UI
