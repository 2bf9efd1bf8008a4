#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/io/object_pool.h"
#include "engine/math/vector3.h"

namespace Ostrik
{

// A pooled effect: follows a transform when asked, plays its sound once, and goes back to the pool
// after `Duration` seconds.
class VfxHelper : public Engine::Component, public Engine::IPoolable
{
public:
    float Duration = 1.0f;

    void Follow(Engine::Transform* target, Engine::Vector3 offset = {});
    void PlaySound(const Engine::AudioClipPtr& clip);

    void OnSpawn() override;
    void OnDespawn() override;
    void LateUpdate() override;

private:
    Engine::Routine ReturnLater();

    Engine::Ref<Engine::Transform> _target;
    Engine::Vector3 _offset;
};

}  // namespace Ostrik
