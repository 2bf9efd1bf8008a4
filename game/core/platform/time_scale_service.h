#pragma once

#include "engine/tween/tweens.h"

namespace Ostrik::Assets::Scripts::Services
{

// Slows the game's time to a stop and back, smoothly, on real time so that it reaches its end.
class TimeScaleService
{
public:
    explicit TimeScaleService(Engine::World& world);

    void StopTimeSmoothly(float duration) { TweenTo(0.0f, duration); }
    void StartTimeSmoothly(float duration) { TweenTo(1.0f, duration); }

private:
    void TweenTo(float scale, float duration);

    Engine::World* _world;
    Engine::Tweener<float> _timeScaleTween;
};

}  // namespace Ostrik::Assets::Scripts::Services
