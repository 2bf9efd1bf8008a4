/*
 * Passive bonuses written as conditions that react to their unit's events. Start runs the base
 * start and then listens to a player or weapon event, keeping the connection in the shared
 * subscriptions, which BattlePassive::Stop clears. The handlers answer with a heal, a stat
 * modifier or a further condition on a unit. The events come from a Participant, so on another
 * kind of unit the reactions stay idle.
 */
#include "game/battle/units/passives.h"

#include <cmath>

#include "engine/math/guid_generator.h"
#include "game/battle/units/conditions.h"
#include "game/battle/units/melee_weapon.h"
#include "game/battle/units/participant.h"
#include "game/battle/units/unit_events.h"
#include "game/battle/units/weapon_controller.h"

namespace Ostrik::Passives
{

namespace
{
// Made once per passive object and passed with each condition it adds, so those conditions share
// one group.
ConditionGroupId NewGroupId(Engine::Random& random)
{
    const auto bytes = Engine::NewGuidBytes(random);
    return Data::Guid::FromBytes(bytes.data());
}

// A share of the maximum health, in single precision, rounded up; dead units heal nothing.
void HealShare(Character& unit, float share)
{
    // A share of 0.05 of 110 health is 5.5 and heals 6.
    const float amount = std::ceil(unit.Stats()->MaxHealth.Value() * share);
    unit.ChangeHealth(static_cast<std::int32_t>(amount), &unit, nullptr);
}

// With a timer of 5 and an interval of 2, it heals at seconds 5, 7 and 9. The loop has no end of
// its own, so the passive has to stop it. The unit is looked up again after each wait because it
// may be gone.
Engine::Routine Heals(Engine::Ref<Character> unit, float timer, float share, float interval)
{
    co_await Engine::Wait(timer);
    for (;;)
    {
        if (Character* alive = unit.Get())
            HealShare(*alive, share);
        co_await Engine::Wait(interval);
    }
}
}  // namespace

void BattlePassive::Stop()
{
    Condition::Stop();
    _subscriptions.Clear();
}

Participant* BattlePassive::PlayerUnit() const
{
    // Null without a unit or when the unit is not a participant, which callers take as nothing to
    // listen to.
    return dynamic_cast<Participant*>(GetCharacter());
}

void DeadlyHealing::Start()
{
    Condition::Start();
    if (Participant* player = PlayerUnit())
        Listen(*player, player->OnEnemyKilled, [this](const DeathInfo& info) { Player_OnEnemyKilled(info); })
            .AddTo(_subscriptions);
}

void DeadlyHealing::Player_OnEnemyKilled(const DeathInfo& info)
{
    Character* unit = GetCharacter();
    // Only a killed participant heals; a zombie gives nothing.
    if (unit == nullptr || dynamic_cast<Participant*>(info.Target().Get()) == nullptr)
        return;
    HealShare(*unit, _value);
}

void KillerCritDamage::Start()
{
    Condition::Start();
    if (Participant* player = PlayerUnit())
        Listen(*player, player->OnEnemyKilled, [this](const DeathInfo& info) { Player_OnEnemyKilled(info); })
            .AddTo(_subscriptions);
}

void KillerCritDamage::Player_OnEnemyKilled(const DeathInfo&)
{
    // Each kill adds one more modifier, whatever the target was: three kills add _value three
    // times.
    if (CharacterStats* stats = UnitStats())
        stats->CritDamageMultiplier.AddPercentMod(_value);
}

MeleeWeaponDamage::MeleeWeaponDamage(float value, Engine::Random& random)
    : _value(value), _conditionId(NewGroupId(random))
{
}

void MeleeWeaponDamage::Start()
{
    Condition::Start();
    Participant* player = PlayerUnit();
    if (player == nullptr || player->WeaponController() == nullptr)
        return;
    Ostrik::WeaponController& weapons = *player->WeaponController();
    Listen(weapons, weapons.OnWeaponChange, [this](Weapon& weapon) { OnWeaponChange(weapon); })
        .AddTo(_subscriptions);
}

void MeleeWeaponDamage::OnWeaponChange(Weapon& weapon)
{
    Character* unit = GetCharacter();
    if (unit == nullptr)
        return;
    if (dynamic_cast<MeleeWeapon*>(&weapon) != nullptr)
    {
        // The returned condition is kept so that changing to a weapon that isn't melee can end it.
        _damageBuff = unit->AddCondition(
            std::make_shared<DamageBuffCondition>(_value, 0.0f, ConditionApplyMode::Refresh, _conditionId));
        return;
    }
    // The stopped buff has left the unit's list, so the next melee weapon starts a new one.
    if (_damageBuff != nullptr && !_damageBuff->IsStopped())
        _damageBuff->Stop();
}

void PeriodicalTreatment::Start()
{
    Condition::Start();
    // Healing needs no participant; only the restart on damage does.
    RestartHeals();
    if (Participant* player = PlayerUnit())
        Listen(*player, player->OnGetDamage,
               [this](Character& unit, const DamageInfo& info) { OnGetDamage(unit, info); })
            .AddTo(_subscriptions);
}

void PeriodicalTreatment::Stop()
{
    // The subscriptions go first, so damage can no longer restart the heals. The routine runs on
    // the unit and doesn't end with the passive, so it is stopped separately.
    BattlePassive::Stop();
    if (Character* unit = GetCharacter(); unit != nullptr && _healRoutine)
        unit->StopRoutine(_healRoutine);
    _healRoutine = {};
}

void PeriodicalTreatment::OnGetDamage(Character&, const DamageInfo&)
{
    // Damage starts the wait over: with a timer of 5, a hit at second 4 moves the first heal to
    // second 9.
    RestartHeals();
}

void PeriodicalTreatment::RestartHeals()
{
    Character* unit = GetCharacter();
    if (unit == nullptr)
        return;
    // Without this, the old loop would go on healing beside the new one.
    if (_healRoutine)
        unit->StopRoutine(_healRoutine);
    _healRoutine = unit->StartRoutine(Heals(Engine::Ref<Character>(unit), _timer, _value, _interval));
}

SlowdownEnemyWhenDealingDamage::SlowdownEnemyWhenDealingDamage(float duration, float value,
                                                               Engine::Random& random)
    : _value(value), _duration(duration), _conditionId(NewGroupId(random))
{
}

void SlowdownEnemyWhenDealingDamage::Start()
{
    Condition::Start();
    if (Participant* player = PlayerUnit())
        Listen(*player, player->OnDealingDamage,
               [this](Character& unit, const DamageInfo& info) { OnDealingDamage(unit, info); })
            .AddTo(_subscriptions);
}

void SlowdownEnemyWhenDealingDamage::OnDealingDamage(Character& unit, const DamageInfo&)
{
    // The sign is turned, so a positive _value slows: 0.3 is passed as -0.3. The condition goes on
    // the unit the event hands over.
    unit.AddCondition(
        std::make_shared<MoveSpeedCondition>(-_value, _duration, ConditionApplyMode::Refresh, _conditionId));
}

}  // namespace Ostrik::Passives
