#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/io/object_pool.h"
#include "engine/math/vector3.h"

namespace Ostrik
{

// A pooled effect: follows a transform when asked, plays its sound once, and goes back to the pool
// after `Duration` seconds unless its owner keeps it and returns it itself.
class VfxHelper : public Engine::Component, public Engine::IPoolable
{
public:
    static constexpr const char* NoAudioSourceError = "Add audio source to VFX helper";

    // Set on the template.
    float Duration = 1.0f;
    bool _autoDespawn = true;

    // Both return the effect, so that calls chain.
    VfxHelper& Follow(Engine::Transform* target, Engine::Vector3 offset = {});
    VfxHelper& PlaySound(const Engine::AudioClipPtr& clip);

    Engine::Vector3 Offset() const noexcept { return _offset; }

    void OnSpawn() override;
    void OnDespawn() override;
    void LateUpdate() override;

private:
    Engine::Routine ReturnLater();

    Engine::Ref<Engine::Transform> _target;
    Engine::Vector3 _offset;
};

}  // namespace Ostrik
