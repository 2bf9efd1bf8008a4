/*
 * Carries the shared life of timed effects on a unit: joining it, merging with an active effect of
 * the same group, counting down and stopping. Init either starts the newcomer or hands it to the
 * first listed condition of its group, and does not itself change the unit's list. PhysicsStep
 * runs the time down and calls the virtual Stop, which is where subclasses undo what they did in
 * Start.
 */
#include "game/battle/units/condition.h"

#include <string>

#include "engine/core/exceptions.h"
#include "engine/core/time.h"
#include "game/battle/units/character.h"

namespace Ostrik
{

namespace
{
const char* ModeName(ConditionApplyMode mode)
{
    switch (mode)
    {
        case ConditionApplyMode::New:
            return "New";
        case ConditionApplyMode::Refresh:
            return "Refresh";
        case ConditionApplyMode::Modify:
            return "Modify";
    }
    return "?";
}
}  // namespace

// Whether the condition is timed is settled here from the initial duration; a later
// SetBaseDuration changes neither that nor the time left, and counts only from the next Refresh.
Condition::Condition(float duration, ConditionApplyMode applyMode, ConditionGroupId groupId)
    : _applyMode(applyMode),
      _baseDuration(duration),
      _remainingDuration(duration),
      _hasDuration(duration != 0.0f),
      _groupId(groupId)
{
    // The merging modes find their partner by group, and Init dereferences _groupId in those modes
    // without testing it again.
    if (applyMode != ConditionApplyMode::New && !groupId)
        throw Engine::ArgumentException(std::string("ConditionApplyMode ") + ModeName(applyMode) +
                                        " require group id provided");
}

std::shared_ptr<Condition> Condition::Init(Character& character)
{
    SetCharacter(&character);
    if (_applyMode != ConditionApplyMode::New)
    {
        for (const auto& listed : character.Conditions())
        {
            if (!listed->_groupId || *listed->_groupId != *_groupId)
                continue;
            if (_applyMode == ConditionApplyMode::Refresh)
                listed->Refresh(*this);
            else
                listed->ModifyCondition(*this);
            return listed;
        }
    }
    Start();
    return shared_from_this();
}

void Condition::Start()
{
    OnStart.Invoke(*this);
}

void Condition::Stop()
{
    _isStopped = true;
    OnStop.Invoke(*this);
}

void Condition::Refresh(Condition& other)
{
    (void)other;
    if (_isStopped)
        throw Engine::InvalidOperationException("Condition is stopped");
    // Restarts from this condition's own duration, not the newcomer's: a 5 s effect with 1 s left
    // goes back to 5 s even if the newcomer lasts 10 s.
    _remainingDuration = _baseDuration;
}

void Condition::ModifyCondition(Condition& other)
{
    (void)other;
    // A type meant to be applied with Modify has to override this; otherwise the second
    // application in a group ends here.
    throw Engine::NotSupportedException("No realiztion of virtual method ModifyCondition");
}

void Condition::PhysicsStep()
{
    if (!_hasDuration)
        return;
    Character* character = GetCharacter();
    const float step = character != nullptr ? character->time().fixedDeltaTime() : 0.0f;
    _remainingDuration -= step;
    if (_remainingDuration < 0.0f)
        Stop();
}

CharacterStats* Condition::UnitStats() const
{
    Character* character = GetCharacter();
    return character != nullptr ? character->Stats() : nullptr;
}

void Condition::ThrowKindMismatch()
{
    throw Engine::InvalidOperationException("Conditions of one group must be of one type");
}

}  // namespace Ostrik
