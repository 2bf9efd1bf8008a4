#pragma once

#include <memory>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/rx/reactive_property.h"
#include "game/battle/units/grenade.h"
#include "game/battle/units/unit_services.h"
#include "game/data/id_enums.h"

namespace Ostrik
{

class Character;

// A participant's stock of grenades of one type: adding, aiming and throwing. The user aims with the
// HUD's grenade stick; bots throw at a position.
class GrenadesController : public Engine::Component, public IGrenadeAim
{
public:
    static constexpr int MaxCount = 6;

    // Set on the template: from pressing the grenade stick to the start of aiming.
    float AimingDelay = 0.0f;

    Engine::Event<const std::shared_ptr<Grenade>&> OnGrenadeSelect;
    Engine::Event<> OnAimStart;
    Engine::Event<> OnAimStop;
    Engine::Event<> OnThrow;

    void Construct(const Grenade::Factory* grenadeFactory) { _grenadeFactory = grenadeFactory; }
    void Init(Character& player) { _player = &player; }

    // A pickup, a level-up bonus or the tutorial: more of the selected type, or a new type replacing it.
    void AddGrenades(GrenadeId grenadeId, int count);

    void StartAiming();
    void StopAiming();
    void ChangeAimDir(Engine::Vector3 dir) { _aimDir = dir; }
    // The user's release of the grenade stick: along the stick, or at the target without a direction.
    void ThrowDirection(Engine::Vector3 dir);
    // A throw at a world position (bots).
    void ThrowPosition(Engine::Vector3 position);

    bool IsAiming() const override { return _isAiming; }
    const std::shared_ptr<Grenade>& SelectedGrenade() const noexcept { return _selectedGrenade; }
    const Engine::ReadOnlyReactiveProperty<int>& Count() const { return _count; }
    // Where a throw would land, relative to the player.
    const Engine::ReadOnlyReactiveProperty<Engine::Vector3>& TargetPositionOffset() const
    {
        return _targetPositionOffset;
    }

    void Update() override;

private:
    void ThrowAt(Engine::Vector3 position);

    bool _isAiming = false;
    Engine::Ref<Character> _player;
    Engine::Vector3 _aimDir;
    Engine::RoutineHandle _delayedAiming;
    std::shared_ptr<Grenade> _selectedGrenade;
    Engine::ReactiveProperty<int> _count{0};
    Engine::ReactiveProperty<Engine::Vector3> _targetPositionOffset{Engine::Vector3::zero()};
    const Grenade::Factory* _grenadeFactory = nullptr;
};

}  // namespace Ostrik
