/*
 * Picks and keeps the unit a character aims at. A slow routine refills the candidate list from the
 * grid, and a fast one chooses from it by reach, aim side, kind, distance and walls. Weapon
 * changes, grenade aim and the range multiplier reset the reach and choose again at once, as does
 * the loss of the current target. Init has to bind the character first, since without it no
 * candidates are gathered and no target is found.
 */
#include "game/battle/units/target_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"
#include "engine/physics/physics.h"
#include "game/battle/units/battle_math.h"
#include "game/battle/units/character.h"
#include "game/battle/units/grenades_controller.h"
#include "game/battle/units/participant.h"
#include "game/battle/units/weapon_controller.h"
#include "game/battle/units/zombie.h"
#include "game/core/shared/coroutines.h"

namespace Ostrik
{

namespace
{
constexpr float kCandidatesRange = 30.0f;
constexpr float kCandidatesInterval = 1.0f;
constexpr float kTargetInterval = 0.1f;

}  // namespace

void TargetController::Init(Character& character)
{
    _character = &character;
    if (Ostrik::WeaponController* weapons = character.WeaponController())
    {
        _weaponChange = weapons->OnWeaponChange.Add([this](Weapon&) { UpdateRange(); });
        // The Ref guards the raw pointer: the weapon controller may be destroyed before this
        // component, and then there is nothing to unsubscribe from.
        Engine::Disposable(
            [weapons, connection = _weaponChange, ref = Engine::Ref<Engine::Component>(weapons)]
            {
                if (ref)
                    weapons->OnWeaponChange.Remove(connection);
            })
            .AddTo(_disposables);
    }
    // A participant's grenade aim widens or narrows the reach to the grenade's range.
    if (auto* grenades = character.GetComponent<GrenadesController>())
    {
        const auto start = grenades->OnAimStart.Add(
            [this, grenades]
            {
                // With no grenade selected the reach is 0, which GetTarget answers with no target.
                const auto& grenade = grenades->SelectedGrenade();
                OnGrenadeAim(true, grenade != nullptr ? grenade->Range : 0.0f);
            });
        const auto stop = grenades->OnAimStop.Add([this] { OnGrenadeAim(false, 0.0f); });
        Engine::Disposable(
            [grenades, start, stop, ref = Engine::Ref<Engine::Component>(grenades)]
            {
                if (!ref)
                    return;
                grenades->OnAimStart.Remove(start);
                grenades->OnAimStop.Remove(stop);
            })
            .AddTo(_disposables);
    }
    character.Stats()
        ->AttackRangeMultiplier.Observable()
        .Subscribe([this](float) { UpdateRange(); })
        .AddTo(_disposables);
}

void TargetController::Start()
{
    _candidatesRoutine =
        StartRoutine(Coroutines::Repeat(kCandidatesInterval, [this] { UpdateCandidates(); }));
    _targetRoutine = StartRoutine(Coroutines::Repeat(kTargetInterval, [this] { UpdateTarget(); }));
}

void TargetController::OnDestroy()
{
    _disposables.Dispose();
}

void TargetController::StopCoroutines()
{
    // The routines stop first, so neither refills what is cleared here. With the list empty, a
    // later range change finds no target.
    StopRoutine(_candidatesRoutine);
    StopRoutine(_targetRoutine);
    _candidatesRoutine = {};
    _targetRoutine = {};
    SetTarget(nullptr);
    _targets.clear();
}

void TargetController::Update()
{
    // A target that is gone or dead leaves the candidates at once and another is chosen.
    if (_target == nullptr && _target.Identity() == nullptr)
        return;
    // Past the check above, null means a target destroyed after it was chosen, which Identity
    // still tells apart from no target.
    Character* target = _target.Get();
    if (target != nullptr && !target->IsDied())
        return;
    const Engine::Ref<Character> stale = _target;
    std::erase_if(_targets, [&](const Engine::Ref<Character>& c) { return c == stale; });
    UpdateTarget();
}

void TargetController::SetTarget(Character* target)
{
    // Listeners run before the field changes, so Target() still gives them the old unit; the new
    // one comes as the argument.
    if (target != _target.Get())
        OnTargetChange.Invoke(target);
    _target = target;
}

void TargetController::OnGrenadeAim(bool aiming, float grenadeRange)
{
    _isGrenadeAiming = aiming;
    _grenadeRange = grenadeRange;
    UpdateRange();
}

void TargetController::UpdateCandidates()
{
    if (_character == nullptr || _mapGrid == nullptr)
        return;
    _targets.clear();
    for (Participant* player : _mapGrid->ParticipantsAround(*_character, kCandidatesRange))
        _targets.emplace_back(player);
    // A participant can target participants and zombies; other characters target participants
    // alone.
    if (dynamic_cast<Participant*>(_character) != nullptr)
        for (Zombie* zombie : _mapGrid->ZombiesAround(*_character, kCandidatesRange))
            _targets.emplace_back(zombie);
    std::erase_if(_targets, [&](const Engine::Ref<Character>& c) { return c.Get() == _character; });
}

void TargetController::UpdateRange()
{
    Ostrik::WeaponController* weapons = _character != nullptr ? _character->WeaponController() : nullptr;
    const float weaponRange = weapons != nullptr ? weapons->Range() : 0.0f;
    // While aiming, weapon range 12 and grenade range 8 give 8 here and 12 below; afterwards both
    // are 12. UpdateTarget reads _range, so it has to come last.
    _range.SetValue(_isGrenadeAiming ? _grenadeRange : weaponRange);
    _mainWeaponRange.SetValue(weaponRange);
    UpdateTarget();
}

void TargetController::UpdateTarget()
{
    Ostrik::WeaponController* weapons = _character != nullptr ? _character->WeaponController() : nullptr;
    // With auto-targeting off, the target is cleared only while the ranged weapon is in hand; a
    // grenade aim or another weapon still gets one.
    if (!_isGrenadeAiming && weapons != nullptr && !weapons->IsAutoTargetEnabled().Value() &&
        weapons->CurrentWeapon() != nullptr && weapons->CurrentWeapon() == weapons->RangeWeapon().Value())
    {
        SetTarget(nullptr);
        return;
    }
    SetTarget(GetTarget(_range.Value()));
}

Character* TargetController::GetTarget(float range)
{
    if (range == 0.0f || _targets.empty() || _character == nullptr)
        return nullptr;
    const Engine::Vector3 position = _character->transform().position();
    auto collect = [&](float limit)
    {
        _scratch.clear();
        const float limitSqr = limit * limit;
        for (const auto& ref : _targets)
        {
            Character* unit = ref.Get();
            if (unit == nullptr)
                continue;
            const float sqr = (unit->transform().position() - position).sqrMagnitude();
            if (sqr < limitSqr)
                _scratch.push_back({unit, sqr, dynamic_cast<Participant*>(unit) != nullptr});
        }
    };
    // The wider ring is tried only when nothing is inside the reach: at range 10, a unit at 12 is
    // collected only if none is nearer than 10. This is settled before the aim and wall tests, so
    // a unit in reach behind a wall still keeps the ring out.
    collect(range);
    if (_scratch.empty())
        collect(OUTER_RADIUS * range);
    // A direction near zero means no aim and keeps every side. Otherwise TARGETING_ANGLE is the
    // limit on either side of the aim, so 90 leaves the half in front.
    if (_attackDirection.sqrMagnitude() >= 1e-10f)
    {
        const Engine::Vector3 aim{_attackDirection.x, 0.0f, _attackDirection.y};
        std::erase_if(_scratch,
                      [&](const Candidate& c)
                      {
                          return !(BattleMath::Angle(c.unit->transform().position() - position, aim) <
                                   static_cast<float>(TARGETING_ANGLE));
                      });
    }
    // Participants first, then the nearest; equals keep their order. An insertion sort: a handful
    // of candidates each time, and no buffer to allocate as a stable sort's is.
    const auto before = [](const Candidate& a, const Candidate& b)
    { return a.isPlayer != b.isPlayer ? a.isPlayer : a.sqrDistance < b.sqrDistance; };
    // A participant at distance 9 comes before a zombie at 2; between two participants the nearer
    // wins.
    for (std::size_t i = 1; i < _scratch.size(); ++i)
    {
        const Candidate c = _scratch[i];
        std::size_t j = i;
        for (; j > 0 && before(c, _scratch[j - 1]); --j)
            _scratch[j] = _scratch[j - 1];
        _scratch[j] = c;
    }
    auto& physics = Engine::Physics::Of(world());
    for (const Candidate& c : _scratch)
    {
        const Engine::Vector3 to = c.unit->transform().position() - position;
        // The ray ends at the unit, so a wall behind it does not count. The first candidate in
        // order with a clear line wins, and if all are blocked there is no target.
        const float distance = std::sqrt(c.sqrDistance);
        if (!physics.Raycast(position, to, distance, _layers.WallMask))
            return c.unit;
    }
    return nullptr;
}

}  // namespace Ostrik
