#include "game/core/platform/time_scale_service.h"

namespace Ostrik::Assets::Scripts::Services
{

TimeScaleService::TimeScaleService(Engine::World& world) : _world(&world) {}

void TimeScaleService::TweenTo(float scale, float duration)
{
    // The running tween ends where it stands; the next starts from there.
    _timeScaleTween.Kill();
    _timeScaleTween = Engine::Tweens::Of(*_world).TimeScale(_world->time(), scale, duration);
}

}  // namespace Ostrik::Assets::Scripts::Services
