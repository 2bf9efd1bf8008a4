/*
 * Performs a unit's dash as two routines on the owner, one for the burst and one for the cooldown.
 * Use starts both together, so the cooldown also covers the time of the burst. The burst moves the
 * transform itself with the nav agent off, and holds restrictions on control and attack until it
 * ends. Until Init has set the owner, Use does nothing.
 */
#include "game/battle/units/dash.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/io/object_pool.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "game/battle/units/character.h"
#include "game/battle/units/character_sounds.h"
#include "game/battle/units/vfx_helper.h"
#include "game/battle/units/weapon.h"
#include "game/core/platform/asset_loader.h"
#include "game/data/registry/game_data.h"

namespace Ostrik
{

namespace
{
// Marks the life of the world: Dash holds a weak pointer to the world's token, and once that has
// expired it no longer touches the raw _world pointer.
struct WorldToken
{
};
}  // namespace

Dash::~Dash()
{
    Dispose();
}

void Dash::Init(Character& player, std::shared_ptr<const Data::GameData> gd)
{
    _player = &player;
    _gd = std::move(gd);
    _world = &player.world();
    _worldAlive = _world->Facility<WorldToken>();
    const Data::Dash& data = _gd->Dash();
    _duration = data.duration;
    Speed = std::max(0.0f, data.speed);
    Cooldown = data.cooldown;
    _sound = data.Sound();
    _vfxAddress = AddressOf(data.Vfx());
    if (_vfxAddress.empty())
        return;
    // A failed load is swallowed: _vfx stays null and the dash works without its effect. The same
    // holds for a dash used before loading is done.
    _vfxLoad =
        AssetLoader::LoadPrefab<VfxHelper>(*_world, _vfxAddress)
            .Subscribe([this](std::shared_ptr<const Engine::Template> loaded) { _vfx = std::move(loaded); },
                       [](std::exception_ptr) {});
}

void Dash::Dispose()
{
    if (_disposed)
        return;
    _disposed = true;
    // The load callback captures this, so it has to be cut off before the object goes away. The
    // address is given back even if loading never finished.
    _vfxLoad.Dispose();
    if (!_vfxAddress.empty() && !_worldAlive.expired())
        AssetLoader::Release(*_world, _vfxAddress);
}

void Dash::Use()
{
    Character* owner = _player.Get();
    // A stun blocks the dash too, since it restricts the same IsCanControl; so does a burst still
    // under way, through its own restriction.
    if (owner == nullptr || !owner->Stats()->IsCanControl.Value() || IsReloading)
        return;
    OnStarted.Invoke();
    Engine::Transform& transform = owner->transform();
    // Visibility decides only about sound and effect; the burst and the cooldown run for unseen
    // units as well.
    if (owner->IsVisible())
    {
        if (ICharacterSounds* sounds = SoundsOf(*owner); sounds != nullptr && _sound != nullptr)
            sounds->Play(*_sound);
        if (_vfx != nullptr)
            Engine::ObjectPool::Spawn(*_vfx, transform, transform.position(), transform.rotation());
    }
    const Engine::Vector3 direction = owner->MoveDir.IsZero() ? transform.forward() : owner->MoveDir;
    _movement = owner->StartRoutine(Movement(direction, Speed, _duration));
    owner->StartRoutine(CooldownRoutine());
}

void Dash::ReleaseRestrictions()
{
    Character* owner = _player.Get();
    if (owner == nullptr)
        return;
    if (_stateControlMod != nullptr)
        owner->Stats()->IsCanControl.RemoveMod(_stateControlMod);
    if (_stateAttackMod != nullptr)
        owner->Stats()->IsCanAttack.RemoveMod(_stateAttackMod);
    _stateControlMod = nullptr;
    _stateAttackMod = nullptr;
}

Engine::Routine Dash::Movement(Engine::Vector3 direction, float speed, float duration)
{
    // The routine runs on the owner and ends with it, so the owner is there at every step.
    Character& owner = *_player.Get();
    direction = direction.normalized();
    // Clears handles left from an earlier burst before they are overwritten; a lost handle would
    // leave its restriction in force.
    ReleaseRestrictions();
    _stateControlMod = owner.Stats()->IsCanControl.AddMod(false);
    _stateAttackMod = owner.Stats()->IsCanAttack.AddMod(false);
    Engine::NavMeshAgent* agent = owner.NavMeshAgent();
    if (agent != nullptr)
        agent->SetEnabled(false);
    auto& nav = Engine::NavMesh::Of(owner.world());
    float left = duration;
    // Time is tested before it is reduced, so a step is also taken at exactly 0: a duration of
    // 0.25 with frames of 0.125 s makes three steps, 3 units in all at speed 8.
    while (left >= 0.0f)
    {
        const float dt = owner.time().deltaTime();
        left -= dt;
        const Engine::Vector3 step = direction * speed * dt;
        const Engine::Vector3 position = owner.transform().position();
        Engine::NavMeshHit hit;
        // At an edge of the nav mesh the step is not taken and the burst ends early; the clean-up
        // below still runs.
        if (nav.Raycast(position, position + step, hit, Engine::NavMesh::AllAreas))
            break;
        owner.transform().SetPosition(position + step);
        co_await Engine::SkipFrame();
    }
    // A unit that died meanwhile keeps its agent off: death switched it off for good.
    if (agent != nullptr && !owner.IsDied())
        agent->SetEnabled(true);
    ReleaseRestrictions();
    _movement = {};
    OnFinished.Invoke();
}

Engine::Routine Dash::CooldownRoutine()
{
    Character& owner = *_player.Get();
    OnReloadStarted.Invoke();
    float timer = Cooldown;
    IsReloading = true;
    while (timer > 0.0f)
    {
        timer -= owner.time().fixedDeltaTime();
        // With a cooldown of 2 and a fixed step of 0.5 this reports 0.75, 0.5, 0.25 and 0. A
        // cooldown that starts at 0 skips the loop, and with it the division.
        OnReloadProgressChange.Invoke(timer / Cooldown);
        co_await Engine::WaitForFixedUpdate();
    }
    IsReloading = false;
    OnReloadFinished.Invoke();
}

}  // namespace Ostrik
