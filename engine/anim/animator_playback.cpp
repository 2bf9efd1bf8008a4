/*
 * Runs a controller as one current state plus, during a cross-fade, a next one. Each update first
 * checks the authored transitions, then advances the current state and, while fading, the next
 * one, sending the clip events they cross to the sink; last, it ends a fade whose seconds are used
 * up. Parameter values are copied from the controller so that they can change, while states are
 * raw pointers into the controller, which the playback keeps alive by sharing it.
 */
#include "engine/anim/animator_playback.h"

#include "engine/core/exceptions.h"

#include <algorithm>
#include <cmath>

namespace Engine
{
namespace
{

// CurrentStateName returns a reference, so its empty answer needs a string that outlives the call.
const std::string NoState;

}  // namespace

AnimatorPlayback::AnimatorPlayback(std::shared_ptr<const AnimatorController> controller)
    : _controller(std::move(controller))
{
    if (!_controller)
        throw ArgumentNullException("controller");
    for (const auto& p : _controller->parameters)
        _parameters.push_back({p.name, p.type, p.defaultFloat, p.defaultInt, p.defaultBool});
    const AnimatorState* start = StateNamed(_controller->defaultState);
    // A default name that matches no state falls back to the first one too. With no states at all
    // the current state stays null, and updates then move nothing.
    if (!start && !_controller->states.empty())
        start = &_controller->states.front();
    _current.state = start;
}

// The setters match the type as well as the name: SetBool cannot set a trigger, although both keep
// their value in the same field.
AnimatorPlayback::Parameter* AnimatorPlayback::Find(std::string_view name,
                                                    AnimatorControllerParameterType type)
{
    auto it = std::find_if(_parameters.begin(), _parameters.end(),
                           [&](const Parameter& p) { return p.name == name && p.type == type; });
    return it == _parameters.end() ? nullptr : &*it;
}

// Gives the first parameter of that name whatever its type, so the getters check the type before
// they read a value.
const AnimatorPlayback::Parameter* AnimatorPlayback::Find(std::string_view name) const
{
    auto it = std::find_if(_parameters.begin(), _parameters.end(),
                           [&](const Parameter& p) { return p.name == name; });
    return it == _parameters.end() ? nullptr : &*it;
}

void AnimatorPlayback::SetBool(std::string_view name, bool value)
{
    if (auto p = Find(name, AnimatorControllerParameterType::Bool))
        p->b = value;
}

void AnimatorPlayback::SetFloat(std::string_view name, float value)
{
    if (auto p = Find(name, AnimatorControllerParameterType::Float))
        p->f = value;
}

void AnimatorPlayback::SetInteger(std::string_view name, int value)
{
    if (auto p = Find(name, AnimatorControllerParameterType::Int))
        p->i = value;
}

void AnimatorPlayback::SetTrigger(std::string_view name)
{
    if (auto p = Find(name, AnimatorControllerParameterType::Trigger))
        p->b = true;
}

void AnimatorPlayback::ResetTrigger(std::string_view name)
{
    if (auto p = Find(name, AnimatorControllerParameterType::Trigger))
        p->b = false;
}

bool AnimatorPlayback::GetBool(std::string_view name) const
{
    auto p = Find(name);
    return p &&
           (p->type == AnimatorControllerParameterType::Bool ||
            p->type == AnimatorControllerParameterType::Trigger) &&
           p->b;
}

float AnimatorPlayback::GetFloat(std::string_view name) const
{
    auto p = Find(name);
    return p && p->type == AnimatorControllerParameterType::Float ? p->f : 0.0f;
}

int AnimatorPlayback::GetInteger(std::string_view name) const
{
    auto p = Find(name);
    return p && p->type == AnimatorControllerParameterType::Int ? p->i : 0;
}

bool AnimatorPlayback::HasParameter(std::string_view name) const
{
    return Find(name) != nullptr;
}

const AnimatorState* AnimatorPlayback::StateNamed(std::string_view name) const
{
    auto& states = _controller->states;
    auto it =
        std::find_if(states.begin(), states.end(), [&](const AnimatorState& s) { return s.name == name; });
    return it == states.end() ? nullptr : &*it;
}

bool AnimatorPlayback::HasState(std::string_view name) const
{
    return StateNamed(name) != nullptr;
}

// A state with no clip, or with a clip length of zero or less, counts as 1 s, so Advance can
// divide by the result.
float AnimatorPlayback::LengthOf(const AnimatorState& state)
{
    float length = state.clip ? state.clip->length : 1.0f;
    return length > 0.0f ? length : 1.0f;
}

// An unknown name changes nothing, not even a running fade. A known one restarts the state even if
// it is already current, and marks it fresh so that events at the start time fire.
void AnimatorPlayback::Play(std::string_view state, float normalizedTime)
{
    const AnimatorState* target = StateNamed(state);
    if (!target)
        return;
    _inTransition = false;
    _current = {target, std::max(0.0f, normalizedTime), true};
}

void AnimatorPlayback::CrossFade(std::string_view state, float normalizedTransitionDuration,
                                 float normalizedTimeOffset)
{
    const AnimatorState* target = StateNamed(state);
    if (!target)
        return;
    StartTransition(*target, normalizedTransitionDuration, normalizedTimeOffset);
}

// With no state to fade from, or a duration of zero or less, this is a plain jump that also ends a
// running fade.
void AnimatorPlayback::StartTransition(const AnimatorState& to, float normalizedDuration, float offset)
{
    if (!_current.state || normalizedDuration <= 0.0f)
    {
        _inTransition = false;
        _current = {&to, std::max(0.0f, offset), true};
        return;
    }
    // A cross-fade started during another one leaves the state being faded in as the one left.
    if (_inTransition)
        _current = _next;
    _next = {&to, std::max(0.0f, offset), true};
    _inTransition = true;
    _transitionElapsed = 0.0f;
    // Converts the duration to seconds of the state left, so it has to follow the change of
    // _current above. A quarter of a 2 s clip at speed 2 gives 0.25 * 2 / 2 = 0.25 s. The lower
    // bound on the speed avoids a division by zero for a state at speed 0.
    _transitionDuration =
        normalizedDuration * LengthOf(*_current.state) / std::max(std::fabs(_current.state->speed), 1e-6f);
}

// An empty list holds, so a transition without conditions waits for its exit time alone, or for
// nothing. A condition on an unknown parameter fails the whole transition.
bool AnimatorPlayback::ConditionsHold(const AnimatorStateTransition& transition) const
{
    for (const auto& c : transition.conditions)
    {
        const Parameter* p = Find(c.parameter);
        if (!p)
            return false;
        float value = p->type == AnimatorControllerParameterType::Float ? p->f : static_cast<float>(p->i);
        bool holds = false;
        switch (c.mode)
        {
            case AnimatorConditionMode::If:
                holds = p->b;
                break;
            case AnimatorConditionMode::IfNot:
                holds = !p->b;
                break;
            case AnimatorConditionMode::Greater:
                holds = value > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                holds = value < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                holds = value == c.threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                holds = value != c.threshold;
                break;
        }
        if (!holds)
            return false;
    }
    return true;
}

// Takes at most one transition per call and none during a fade; triggers set meanwhile stay set
// for a later check.
void AnimatorPlayback::CheckTransitions()
{
    if (_inTransition || !_current.state)
        return;
    // Transitions from any state come first, then those of the current state, each in authored order.
    for (int pass = 0; pass < 2; ++pass)
    {
        for (const auto& t : _controller->transitions)
        {
            bool fromAny = t.from.empty();
            if (fromAny != (pass == 0))
                continue;
            if (!fromAny && t.from != _current.state->name)
                continue;
            const AnimatorState* to = StateNamed(t.to);
            if (!to || (fromAny && to == _current.state && !t.canTransitionToSelf))
                continue;
            // The time is not wrapped at each loop, so an exit time of 0.75 is met at 0.8 and also
            // at 1.2. Update checks before it advances, so an exit time reached in one update
            // takes effect in the next.
            if (t.exitTime && _current.time < *t.exitTime)
                continue;
            if (!ConditionsHold(t))
                continue;
            // Triggers are used up only once the whole transition is accepted; clearing them
            // earlier would lose them to a transition that then fails.
            for (const auto& c : t.conditions)
                if (auto p = Find(c.parameter, AnimatorControllerParameterType::Trigger))
                    p->b = false;
            StartTransition(*to, t.duration, 0.0f);
            return;
        }
    }
}

void AnimatorPlayback::Advance(Playing& playing, float deltaTime)
{
    if (!playing.state)
        return;
    const AnimatorState& state = *playing.state;
    float from = playing.time;
    // Seconds become a share of the clip: 0.5 s at speed 2 on a 4 s clip adds 0.25.
    float to = from + deltaTime * state.speed / LengthOf(state);
    bool fresh = playing.fresh;
    // Stored before any event fires, because a handler may call Play or CrossFade and replace this
    // record; writing it afterwards would overwrite the handler's change.
    playing.time = to;
    playing.fresh = false;
    // A state with negative speed still moves its time back, but fires no events.
    if (!state.clip || !_sink || to < from)
        return;
    // Events between the old and the new time, in time order; a looping clip passes each once per loop.
    bool loop = state.clip->loop;
    int firstLoop = static_cast<int>(std::floor(from));
    // Looping from 0.9 to 2.1 visits loops 0, 1 and 2: an event at 0.5 is due at 1.5, and one at 0
    // is due at 1.0 and 2.0. Without looping only loop 0 is visited, so events do not repeat
    // although the time grows past 1.
    int lastLoop = loop ? static_cast<int>(std::floor(to)) : 0;
    const std::vector<AnimationEvent>& events = state.clip->events;
    for (int k = loop ? firstLoop : 0; k <= lastLoop; ++k)
    {
        const auto due = [&](const AnimationEvent& e)
        {
            float at = static_cast<float>(k) + e.normalizedTime;
            // The start of the step is left out unless the state is fresh, so an event exactly
            // between two steps fires in the earlier one and not again in the later.
            bool after = fresh ? at >= from : at > from;
            return after && at <= to;
        };
        // The due events by time, equal times in the clip's order: picked one after another
        // (clips carry a few events), so a frame with footsteps allocates nothing.
        std::size_t last = events.size();
        for (;;)
        {
            // An index of events.size() means none. With times 0.5, 0.2 and 0.5 all due, the
            // rounds pick index 1, then 0, then 2, and the fourth finds nothing and ends the loop.
            std::size_t next = events.size();
            for (std::size_t i = 0; i < events.size(); ++i)
            {
                if (!due(events[i]))
                    continue;
                const bool afterLast = last == events.size() ||
                                       events[i].normalizedTime > events[last].normalizedTime ||
                                       (events[i].normalizedTime == events[last].normalizedTime && i > last);
                if (afterLast &&
                    (next == events.size() || events[i].normalizedTime < events[next].normalizedTime))
                    next = i;
            }
            if (next == events.size())
                break;
            _sink(events[next]);
            last = next;
        }
    }
}

void AnimatorPlayback::Update(float deltaTime)
{
    if (deltaTime < 0.0f)
        deltaTime = 0.0f;
    CheckTransitions();
    Advance(_current, deltaTime);
    if (_inTransition)
    {
        Advance(_next, deltaTime);
        // The fade counts the update's own seconds; the speed of the state left is already part of
        // the duration.
        _transitionElapsed += deltaTime;
        if (_transitionElapsed >= _transitionDuration)
        {
            // The new current state keeps the time it reached and is no longer fresh, so events
            // fired during the fade do not repeat.
            _current = _next;
            _inTransition = false;
        }
    }
}

const std::string& AnimatorPlayback::CurrentStateName() const
{
    return _current.state ? _current.state->name : NoState;
}

std::string AnimatorPlayback::NextStateName() const
{
    return _inTransition && _next.state ? _next.state->name : std::string();
}

}  // namespace Engine
