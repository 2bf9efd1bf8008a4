#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/math/vector2.h"
#include "engine/rx/disposable.h"
#include "engine/rx/reactive_property.h"
#include "game/battle/units/layers.h"
#include "game/battle/units/unit_services.h"

namespace Ostrik
{

class IUnitsGrid;

// Keeps a unit's current target: candidates from the map grid once a second, the best of them
// within reach ten times a second (inside the reach before just outside, on the aimed side,
// players before zombies, nearest first, never behind a wall).
class TargetController : public Engine::Component, public ICharacterPart
{
public:
    int TARGETING_ANGLE = 90;
    float OUTER_RADIUS = 1.3f;

    Engine::Event<Character*> OnTargetChange;

    void Construct(const IUnitsGrid* mapGrid, Layers layers)
    {
        _mapGrid = mapGrid;
        _layers = layers;
    }
    void Init(Character& character) override;

    void StopCoroutines();
    void SetAttackDirection(Engine::Vector2 direction) { _attackDirection = direction; }
    Character* GetTarget(float range);

    Character* Target() const { return _target.Get(); }
    void SetTarget(Character* target);
    const std::vector<Engine::Ref<Character>>& Targets() const noexcept { return _targets; }
    const Engine::ReadOnlyReactiveProperty<float>& Range() const { return _range; }
    const Engine::ReadOnlyReactiveProperty<float>& MainWeaponRange() const { return _mainWeaponRange; }

    // A grenade aim begins or ends (players).
    void OnGrenadeAim(bool aiming, float grenadeRange);

    void UpdateCandidates();
    void UpdateTarget();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void UpdateRange();

    Character* _character = nullptr;
    std::vector<Engine::Ref<Character>> _targets;
    Engine::Ref<Character> _target;
    Engine::Vector2 _attackDirection;
    bool _isGrenadeAiming = false;
    float _grenadeRange = 0.0f;
    const IUnitsGrid* _mapGrid = nullptr;
    Layers _layers;
    Engine::ReactiveProperty<float> _mainWeaponRange{0.0f};
    Engine::ReactiveProperty<float> _range{0.0f};
    Engine::RoutineHandle _candidatesRoutine;
    Engine::RoutineHandle _targetRoutine;
    Engine::EventConnection _weaponChange = 0;
    Engine::Disposables _disposables;

    // Scratch of GetTarget, kept to spare an allocation per choice.
    struct Candidate
    {
        Character* unit;
        float sqrDistance;
        bool isPlayer;
    };
    std::vector<Candidate> _scratch;
};

}  // namespace Ostrik
