#include "game/battle/units/vfx_helper.h"

#include "engine/audio/audio_source.h"
#include "engine/core/transform.h"

namespace Ostrik
{

void VfxHelper::Follow(Engine::Transform* target, Engine::Vector3 offset)
{
    _target = target;
    _offset = offset;
    LateUpdate();
}

void VfxHelper::PlaySound(const Engine::AudioClipPtr& clip)
{
    if (clip == nullptr)
        return;
    if (auto* source = GetComponent<Engine::AudioSource>())
        source->PlayOneShot(clip);
}

void VfxHelper::OnSpawn()
{
    StartRoutine(ReturnLater());
}

void VfxHelper::OnDespawn()
{
    _target.Reset();
}

void VfxHelper::LateUpdate()
{
    if (Engine::Transform* target = _target.Get())
        transform().SetPosition(target->position() + _offset);
}

Engine::Routine VfxHelper::ReturnLater()
{
    co_await Engine::Wait(Duration);
    Engine::ObjectPool::Despawn(&gameObject());
}

}  // namespace Ostrik
