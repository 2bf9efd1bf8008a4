/*
 * Keeps the state of one fighting unit and offers the calls through which the rest of the battle
 * reads and changes it. SetParts and Construct supply the collaborators, then Init calls the
 * derived class's InitStats, which is expected to hand over the stats through SetStats. From then
 * on GetDamage, ChangeHealth and the armour calls work on those stats, while the events report
 * hits, kills and destruction. Start, FixedUpdate and OnDestroy are the engine's entry points.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/rx/disposable.h"
#include "game/battle/units/character_stats.h"
#include "game/battle/units/condition.h"
#include "game/battle/units/damage_info.h"
#include "game/battle/units/map_grid_agent.h"
#include "game/battle/units/unit_services.h"
#include "game/core/shared/death_info.h"

namespace Engine
{
class CapsuleCollider;
class NavMeshAgent;
class Renderer;
class SpriteRenderer;
class MessageBroker;
}  // namespace Engine

namespace Ostrik
{

class WeaponController;
class TargetController;

// The fighting unit: identity, stats, conditions, its place in the map grid and the damage intake.
// Every hit goes through GetDamage; health below 1 kills.
class Character : public Engine::Component, public IMapGridAgent
{
public:
    // The references a unit template sets.
    struct Parts
    {
        ICharacterPart* animator = nullptr;
        Ostrik::WeaponController* weaponController = nullptr;
        Ostrik::TargetController* targetController = nullptr;
        Engine::CapsuleCollider* collider = nullptr;
        Engine::NavMeshAgent* navMeshAgent = nullptr;
        ICharacterPart* vfxController = nullptr;
        ICharacterPart* audioController = nullptr;
        Engine::SpriteRenderer* circleUnderCharacter = nullptr;
        Engine::Renderer* renderer = nullptr;
    };

    // Raised at the end of GetDamage, after health or armour has changed, so a listener already
    // sees the result, including a death.
    Engine::Event<Character&, const DamageInfo&> OnGetDamage;
    // Raised on the attacker, with the unit that was hit as first argument, either by the victim's
    // GetDamage or through OnEnemyTakeDamage.
    Engine::Event<Character&, const DamageInfo&> OnDealingDamage;
    // Raised when IsDied is already true but the unit's conditions have not yet been stopped by
    // Death.
    Engine::Event<const DeathInfo&> OnDeath;
    // Raised on the killer, from OnEnemyKill.
    Engine::Event<const DeathInfo&> OnEnemyKilled;
    // The unit's object is being destroyed (whether or not it died).
    Engine::Event<Character&> OnObjectDestroy;

    void SetParts(const Parts& parts) { _parts = parts; }
    const Parts& GetParts() const noexcept { return _parts; }
    Ostrik::WeaponController* WeaponController() const noexcept { return _parts.weaponController; }
    Ostrik::TargetController* TargetController() const noexcept { return _parts.targetController; }
    Engine::CapsuleCollider* Collider() const noexcept { return _parts.collider; }
    Engine::NavMeshAgent* NavMeshAgent() const noexcept { return _parts.navMeshAgent; }

    // Any of the three may be null: a unit without a HUD or a battle end (tests, the tutorial).
    void Construct(std::shared_ptr<const IGameDataSource> gameDataService, IUnitInfoHud* gameUi,
                   const IEndBattleObserver* endBattleObserver);

    virtual void Init(const std::string& name);

    void GetDamage(const DamageInfo& damageInfo);
    // A negative value hurts, and sourceCharacter, which may be null, is then recorded as the
    // killer if health runs out.
    void ChangeHealth(std::int32_t value, Character* sourceCharacter,
                      std::shared_ptr<const IDamageSource> source);
    void ChangeArmor(std::int32_t value);
    void ChangeArmorInPercents(std::int32_t percents);

    // Returns the condition that is actually listed, which is the result of its Init and need not
    // be the one passed in.
    std::shared_ptr<Condition> AddCondition(std::shared_ptr<Condition> condition);
    void RemoveCondition(Condition& condition);
    void StopConditions();

    // An override that does not call this version keeps OnEnemyKilled from being raised.
    virtual void OnEnemyKill(Character& unit, std::shared_ptr<const IDamageSource> source);
    void OnEnemyTakeDamage(Character& unit, const DamageInfo& damageInfo);

    const std::string& Name() const noexcept { return _name; }
    bool IsDied() const noexcept { return _isDied; }
    std::int32_t ExpiriencePerKill() const noexcept { return _expiriencePerKill; }
    // Null until the derived class has called SetStats; the unit keeps ownership.
    CharacterStats* Stats() const noexcept { return _stats.get(); }
    Engine::Vector3 LookDir;
    Engine::Vector3 MoveDir;

    float ColliderSize() const;
    bool IsVisible() const;
    std::shared_ptr<const Data::GameData> GD() const;
    // This is the live list: stopping a condition erases from it, so copy it before a loop that
    // may stop any.
    const std::vector<std::shared_ptr<Condition>>& Conditions() const noexcept { return _conditions; }

    // The cell is only stored here for the grid; Character neither owns nor reads it.
    MapGridCell* MapCell() const override { return _mapCell; }
    void SetMapCell(MapGridCell* cell) override { _mapCell = cell; }

    // Where units publish their deaths: the broker of the unit's world.
    Engine::MessageBroker& Broker();

    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

protected:
    // Called at the very start of Init, before the name and the parts are set, so an
    // implementation cannot rely on either.
    virtual void InitStats() = 0;
    void SetStats(std::unique_ptr<CharacterStats> stats) { _stats = std::move(stats); }
    void SetExpiriencePerKill(std::int32_t value) { _expiriencePerKill = value; }
    // Changes the flag alone; none of the notifications or clean-up in Death take place.
    void SetIsDied(bool value) { _isDied = value; }

private:
    void Death(Character* sourceCharacter, std::shared_ptr<const IDamageSource> source);
    void PushBody(const Character& killer);
    void OnConditionStop(Condition& condition);

    Parts _parts;
    std::string _name;
    bool _isDied = false;
    std::int32_t _expiriencePerKill = 0;
    std::unique_ptr<CharacterStats> _stats;
    std::shared_ptr<const IGameDataSource> _gameDataService;
    IUnitInfoHud* _gameUi = nullptr;
    const IEndBattleObserver* _endBattleObserver = nullptr;
    MapGridCell* _mapCell = nullptr;
    std::vector<std::shared_ptr<Condition>> _conditions;
    // One entry for each listed condition, with the connection needed to unsubscribe from its
    // OnStop. The raw pointer serves as the key for finding the entry; _conditions holds the
    // shared ownership.
    std::vector<std::pair<Condition*, Engine::EventConnection>> _conditionStops;
    Engine::Disposables _disposables;
};

}  // namespace Ostrik
