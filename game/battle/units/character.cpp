/*
 * Runs a fighting unit from set-up to destruction: it takes hits, changes health and armour, keeps
 * the list of active conditions and carries out death. A hit enters through GetDamage, goes to
 * ChangeArmor or ChangeHealth, and health that falls below 1 leads on to Death. Death sets
 * _isDied, after which health and armour changes are ignored, then tells listeners, stops the
 * conditions and pushes the body. Construct has to come before Init, which uses the observer
 * stored there, and Init has to come before any hit, because the damage code reads _stats without
 * a null check.
 */
#include "game/battle/units/character.h"

#include <exception>

#include "engine/core/debug.h"
#include "engine/math/mathf.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/renderer.h"
#include "engine/rx/message_broker.h"
#include "engine/tween/tweens.h"
#include "game/battle/units/target_controller.h"
#include "game/battle/units/weapon_controller.h"
#include "game/core/shared/broker_messages.h"

namespace Ostrik
{

namespace
{
constexpr float kPushRadius = 3.0f;
constexpr float kPushForce = 10000.0f;
constexpr float kPushUpwards = 0.5f;
constexpr float kCircleFadeSeconds = 0.5f;

// A call that reaches outside the unit: an error there is logged so that the caller's sequence completes.
template <class Call>
void Guarded(const char* what, Call&& call)
{
    // Errors derived from std::exception end here; anything else thrown still passes to the
    // caller.
    try
    {
        call();
    }
    catch (const std::exception& error)
    {
        Engine::Debug::LogError(std::string(what) + ": " + error.what());
    }
}

void InitPart(ICharacterPart* part, Character& character)
{
    // Parts are optional, so a template without one of them just skips its set-up.
    if (part != nullptr)
        part->Init(character);
}
}  // namespace

Engine::MessageBroker& Character::Broker()
{
    return Engine::MessageBroker::Of(world());
}

void Character::Construct(std::shared_ptr<const IGameDataSource> gameDataService, IUnitInfoHud* gameUi,
                          const IEndBattleObserver* endBattleObserver)
{
    _gameDataService = std::move(gameDataService);
    _gameUi = gameUi;
    _endBattleObserver = endBattleObserver;
}

// Stats and name are set first, so that a part can read them from the character inside its own
// Init. The animator precedes the weapon controller, so it is already listening if that controller
// raises a weapon change while it initialises.
void Character::Init(const std::string& name)
{
    InitStats();
    _name = name;
    gameObject().SetName("Unit - " + name);
    InitPart(_parts.animator, *this);
    InitPart(_parts.targetController, *this);
    InitPart(_parts.weaponController, *this);
    InitPart(_parts.vfxController, *this);
    InitPart(_parts.audioController, *this);
    // The subscription captures this, so it is tied to _disposables, which OnDestroy disposes.
    if (_endBattleObserver != nullptr)
        _endBattleObserver->OnBattleFinish()
            .Subscribe([this](Engine::Unit) { StopConditions(); })
            .AddTo(_disposables);
}

void Character::Start()
{
    if (_gameUi != nullptr)
        _gameUi->AddUnitInfo(*this);
}

// Armour of 1 or more takes the whole hit, and nothing is carried over: with armour 5, a reduced
// hit of 30 leaves armour 0 and health unchanged. Vampirism applies only to hits that reach
// health. Both damage events are raised in either case, also for a unit that was already dead.
void Character::GetDamage(const DamageInfo& damageInfo)
{
    // Read before the damage is applied, so that the hit that kills still heals the attacker.
    const bool wasDead = _isDied;
    const std::int32_t damage = damageInfo.Damage();
    const float d = static_cast<float>(damage);
    const float reduction = _stats->ReductionRecievedDamagePercent.Value();
    // The reduction is a percentage taken off the hit: damage 40 with a reduction of 25 gives 40 -
    // 10 = 30.
    const std::int32_t reduced = Engine::Mathf::RoundToInt(d + (reduction / -100.0f) * d);
    Character* attacker = damageInfo.SourceCharacter().Get();

    if (_stats->Armor().Value() >= 1)
    {
        ChangeArmor(-reduced);
    }
    else
    {
        ChangeHealth(-reduced, attacker, damageInfo.Source());
        // A body gives no blood: a hit on a unit that was already dead heals nobody.
        attacker = damageInfo.SourceCharacter().Get();
        if (!wasDead && attacker != nullptr && attacker->_stats->VampirismPercent != 0)
        {
            CharacterStats& stats = *attacker->_stats;
            // The heal comes from the unreduced damage: 20 percent of a hit of 50 is 10. It is
            // then cut to the attacker's missing health, so at 95 of 100 it becomes 5.
            std::int32_t heal =
                Engine::Mathf::RoundToInt(static_cast<float>(stats.VampirismPercent) / 100.0f * d);
            const float maxHealth = stats.MaxHealth.Value();
            const std::int32_t health = stats.Health().Value();
            if (maxHealth < static_cast<float>(health + heal))
                heal = Engine::Mathf::RoundToInt(maxHealth - static_cast<float>(health));
            attacker->ChangeHealth(heal, attacker, damageInfo.Source());
        }
    }

    // ChangeHealth can run death handlers and other outside code, so the attacker is taken from
    // its reference again rather than from the older pointer.
    attacker = damageInfo.SourceCharacter().Get();
    if (attacker != nullptr)
        attacker->OnDealingDamage.Invoke(*this, damageInfo);
    OnGetDamage.Invoke(*this, damageInfo);
}

// A positive value heals and a negative one hurts. The value is limited by the missing health: at
// 90 of 100, +25 becomes +10 and gives 100, while -30 stays as it is and gives 60. The clamp keeps
// the result from going below 0.
void Character::ChangeHealth(std::int32_t value, Character* sourceCharacter,
                             std::shared_ptr<const IDamageSource> source)
{
    if (_isDied)
        return;
    auto& health = _stats->Health();
    const std::int32_t missing =
        Engine::Mathf::RoundToInt(_stats->MaxHealth.Value() - static_cast<float>(health.Value()));
    const std::int32_t next =
        Engine::Mathf::Clamp(health.Value() + std::min(missing, value), 0, _stats->MaxHealth.IntValue());
    health.SetValue(next);
    if (health.Value() < 1)
        Death(sourceCharacter, std::move(source));
}

void Character::ChangeArmor(std::int32_t value)
{
    if (_isDied)
        return;
    auto& armor = _stats->Armor();
    armor.SetValue(Engine::Mathf::Clamp(armor.Value() + value, 0, _stats->MaxArmor.IntValue()));
}

// The percentage is of maximum armour, not of current armour, and is added to what is there: with
// a maximum of 200 and armour 30, 25 percent gives 50 + 30 = 80.
void Character::ChangeArmorInPercents(std::int32_t percents)
{
    if (_isDied)
        return;
    auto& armor = _stats->Armor();
    const float next =
        _stats->MaxArmor.Value() * static_cast<float>(percents) / 100.0f + static_cast<float>(armor.Value());
    armor.SetValue(Engine::Mathf::Clamp(Engine::Mathf::RoundToInt(next), 0, _stats->MaxArmor.IntValue()));
}

// Reached only from ChangeHealth, which returns early once _isDied is set. The flag is set before
// any listener is called, so a handler that hurts or heals this unit again changes nothing. Each
// notification is guarded separately, so an error in one does not stop the others or the clean-up
// below.
void Character::Death(Character* sourceCharacter, std::shared_ptr<const IDamageSource> source)
{
    _stats->IsCanAttack.AddMod(false);
    _stats->IsCanControl.AddMod(false);
    if (_parts.collider != nullptr)
        _parts.collider->SetEnabled(false);
    _isDied = true;
    const DeathInfo info(Engine::Ref<Character>(sourceCharacter), Engine::Ref<Character>(this), source);
    // Handlers may destroy the killer, so it is held as a reference and looked up again before
    // each use.
    const Engine::Ref<Character> killer(sourceCharacter);

    Guarded("CharacterDeathMessage", [&] { Broker().Publish(CharacterDeathMessage(info)); });
    Guarded("OnDeath", [&] { OnDeath.Invoke(info); });
    if (Character* k = killer.Get())
        Guarded("OnEnemyKill", [&] { k->OnEnemyKill(*this, source); });

    // The fade runs on after this method returns. Its callbacks therefore capture a reference and
    // test it, rather than relying on the raw renderer pointer.
    if (auto* circle = _parts.circleUnderCharacter; circle != nullptr && circle->enabled())
    {
        const Engine::Ref<Engine::SpriteRenderer> ref(circle);
        Engine::Tweens::Of(world())
            .Fade([ref] { return ref ? ref->color() : Engine::Color{}; },
                  [ref](Engine::Color c)
                  {
                      if (auto* r = ref.Get())
                          r->SetColor(c);
                  },
                  0.0f, kCircleFadeSeconds)
            .SetLink(gameObject());
    }
    StopConditions();
    // The agent is switched off before the push, so that it does not steer the object while
    // physics moves the body.
    if (_parts.navMeshAgent != nullptr)
        _parts.navMeshAgent->SetEnabled(false);
    if (const Character* k = killer.Get())
        PushBody(*k);
}

// Puts an explosion on the killer's side of the body, so that the body is thrown away from the
// killer. With the body at the origin and the killer 10 units along x, the point is (2, 0.5, 0).
void Character::PushBody(const Character& killer)
{
    const Engine::Vector3 position = transform().position();
    const Engine::Vector3 toKiller = killer.transform().position() - position;
    // When both stand on the same spot there is no direction to normalise, so the explosion sits
    // just above the body's position.
    const Engine::Vector3 dir =
        toKiller.magnitude() > 1e-5f ? toKiller.normalized() : Engine::Vector3::zero();
    const Engine::Vector3 point = position + 2.0f * dir + Engine::Vector3(0.0f, 0.5f, 0.0f);
    auto& physics = Engine::Physics::Of(world());
    for (Engine::Collider* collider : physics.OverlapSphere(point, kPushRadius))
    {
        // The sphere also finds neighbours and scenery; only colliders in this unit's own
        // hierarchy are pushed.
        if (collider == nullptr || !collider->transform().IsChildOf(transform()))
            continue;
        if (Engine::Rigidbody* body = collider->attachedRigidbody())
            body->AddExplosionForce(kPushForce, point, kPushRadius, kPushUpwards);
    }
}

// Init decides which condition counts, and its result is what gets listed and returned, so callers
// should keep the returned pointer. If that condition is already listed, it is neither added nor
// subscribed a second time.
std::shared_ptr<Condition> Character::AddCondition(std::shared_ptr<Condition> condition)
{
    std::shared_ptr<Condition> result = condition->Init(*this);
    if (std::find(_conditions.begin(), _conditions.end(), result) != _conditions.end())
        return result;
    _conditions.push_back(result);
    Condition* raw = result.get();
    const auto connection = result->OnStop.Add([this](Condition& stopped) { OnConditionStop(stopped); });
    _conditionStops.emplace_back(raw, connection);
    return result;
}

void Character::OnConditionStop(Condition& condition)
{
    const auto it = std::find_if(_conditions.begin(), _conditions.end(),
                                 [&](const auto& listed) { return listed.get() == &condition; });
    if (it == _conditions.end())
        return;
    const std::shared_ptr<Condition> keep = *it;  // the condition is still running its Stop
    _conditions.erase(it);
    // The connection is dropped along with the list entry, so that adding the same condition again
    // later does not leave two handlers on it.
    const auto stop = std::find_if(_conditionStops.begin(), _conditionStops.end(),
                                   [&](const auto& entry) { return entry.first == &condition; });
    if (stop != _conditionStops.end())
    {
        condition.OnStop.Remove(stop->second);
        _conditionStops.erase(stop);
    }
}

void Character::RemoveCondition(Condition& condition)
{
    // The list is not touched here: Stop raises OnStop, and OnConditionStop then removes the
    // entry.
    condition.Stop();
}

void Character::StopConditions()
{
    // Each Stop can erase its entry from _conditions through OnConditionStop, which would
    // invalidate a loop over the live list.
    const auto copy = _conditions;
    for (const auto& condition : copy)
        condition->Stop();
}

void Character::FixedUpdate()
{
    // By index over the live list: a condition that stops leaves at once, one added is reached too.
    for (std::size_t i = 0; i < _conditions.size();)
    {
        // The copied pointer keeps the condition alive through its own step, even if it stops and
        // leaves the list. With A, B and C listed, if B stops at index 1, C moves into that slot
        // and the index stays at 1, so C is not skipped.
        const std::shared_ptr<Condition> condition = _conditions[i];
        condition->PhysicsStep();
        if (i < _conditions.size() && _conditions[i] == condition)
            ++i;
    }
}

void Character::OnDestroy()
{
    // Raised first, while the conditions and subscriptions are still in place for listeners to
    // look at.
    OnObjectDestroy.Invoke(*this);
    // Conditions may outlive the unit in their owners' hands; they must not call back into it.
    for (const auto& [condition, connection] : _conditionStops)
        condition->OnStop.Remove(connection);
    _conditionStops.clear();
    _disposables.Dispose();
}

// Called on the killer from the victim's Death; this unit becomes the source in the DeathInfo and
// the other unit the victim.
void Character::OnEnemyKill(Character& unit, std::shared_ptr<const IDamageSource> source)
{
    OnEnemyKilled.Invoke(
        DeathInfo(Engine::Ref<Character>(this), Engine::Ref<Character>(&unit), std::move(source)));
}

void Character::OnEnemyTakeDamage(Character& unit, const DamageInfo& damageInfo)
{
    OnDealingDamage.Invoke(unit, damageInfo);
}

float Character::ColliderSize() const
{
    return _parts.collider != nullptr ? _parts.collider->radius() : 0.0f;
}

bool Character::IsVisible() const
{
    return _parts.renderer != nullptr && _parts.renderer->IsVisible();
}

std::shared_ptr<const Data::GameData> Character::GD() const
{
    return _gameDataService != nullptr ? _gameDataService->GD() : nullptr;
}

}  // namespace Ostrik
