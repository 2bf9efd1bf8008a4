#pragma once

#include <memory>
#include <optional>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "game/data/values/guid.h"

namespace Ostrik
{

class Character;
class CharacterStats;

// How a condition applied to a unit meets an active one of the same group.
enum class ConditionApplyMode : int
{
    New = 0,
    Refresh = 1,
    Modify = 2,
};

using ConditionGroupId = std::optional<Data::Guid>;

// A buff or debuff on a unit, for a time (0: until stopped). Conditions of one group merge
// instead of stacking; every condition of a group is of one concrete type.
class Condition : public std::enable_shared_from_this<Condition>
{
public:
    virtual ~Condition() = default;
    Condition(const Condition&) = delete;
    Condition& operator=(const Condition&) = delete;

    Engine::Event<Condition&> OnStop;
    Engine::Event<Condition&> OnStart;

    Character* GetCharacter() const { return _character.Get(); }
    void SetCharacter(Character* character) { _character = character; }
    float BaseDuration() const noexcept { return _baseDuration; }
    void SetBaseDuration(float value) { _baseDuration = value; }
    const ConditionGroupId& GroupId() const noexcept { return _groupId; }
    ConditionApplyMode ApplyMode() const noexcept { return _applyMode; }
    bool IsStopped() const noexcept { return _isStopped; }
    float RemainingDuration() const noexcept { return _remainingDuration; }

    // Applies the condition to the unit; the condition in force afterwards: this one, or the older
    // condition of the group it merged into (then this one is dropped unstarted).
    std::shared_ptr<Condition> Init(Character& character);

    virtual void Start();
    virtual void Stop();
    virtual void Refresh(Condition& other);
    virtual void ModifyCondition(Condition& other);
    virtual void PhysicsStep();

protected:
    // The stats of the unit, or null once the unit is gone.
    CharacterStats* UnitStats() const;

    Condition(float duration, ConditionApplyMode applyMode, ConditionGroupId groupId);

    // The newcomer of a merge as this condition's own type; a group mixing types is refused.
    template <class Self>
    static Self& SameKind(Self& self, Condition& other)
    {
        auto* same = dynamic_cast<Self*>(&other);
        if (same == nullptr)
            ThrowKindMismatch();
        (void)self;
        return *same;
    }

private:
    [[noreturn]] static void ThrowKindMismatch();

    Engine::Ref<Character> _character;
    ConditionApplyMode _applyMode;
    float _baseDuration;
    float _remainingDuration;
    bool _hasDuration;
    ConditionGroupId _groupId;
    bool _isStopped = false;
};

}  // namespace Ostrik
