/*
 * Keeps a pooled effect on a moving transform, sounds a clip on it and times its return to the
 * pool. OnSpawn starts the timer, LateUpdate copies the target's position, and OnDespawn clears
 * what Follow stored.
 */
#include "game/battle/units/vfx_helper.h"

#include "engine/audio/audio_source.h"
#include "engine/core/debug.h"
#include "engine/core/transform.h"

namespace Ostrik
{

VfxHelper& VfxHelper::Follow(Engine::Transform* target, Engine::Vector3 offset)
{
    _target = target;
    _offset = offset;
    // Places the effect at once; otherwise it would stay at its old place until the next
    // LateUpdate.
    LateUpdate();
    return *this;
}

VfxHelper& VfxHelper::PlaySound(const Engine::AudioClipPtr& clip)
{
    if (clip == nullptr)
        return *this;
    if (auto* source = GetComponent<Engine::AudioSource>())
        source->PlayOneShot(clip);
    else
        Engine::Debug::LogError(NoAudioSourceError);
    return *this;
}

void VfxHelper::OnSpawn()
{
    if (_autoDespawn)
        StartRoutine(ReturnLater());
}

void VfxHelper::OnDespawn()
{
    // The next user of this copy starts from its own place.
    _target.Reset();
    _offset = Engine::Vector3::zero();
}

void VfxHelper::LateUpdate()
{
    // Without a live target the effect stays where it last stood.
    if (Engine::Transform* target = _target.Get())
        transform().SetPosition(target->position() + _offset);
}

Engine::Routine VfxHelper::ReturnLater()
{
    co_await Engine::Wait(Duration);
    Engine::ObjectPool::Despawn(&gameObject());
}

}  // namespace Ostrik
