#pragma once

#include "engine/anim/animator_controller.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

// Runs an animator controller: parameters, the current state, cross-fades, and the events the
// clips call on the way. The `Animator` component drives it once per frame.
class AnimatorPlayback
{
public:
    using EventSink = std::function<void(const AnimationEvent&)>;

    explicit AnimatorPlayback(std::shared_ptr<const AnimatorController> controller);

    const std::shared_ptr<const AnimatorController>& controller() const noexcept { return _controller; }
    void SetEventSink(EventSink sink) { _sink = std::move(sink); }

    // Unknown names and names of another type are ignored, as a device animator does.
    void SetBool(std::string_view name, bool value);
    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetBool(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    // Jumps to a state at once.
    void Play(std::string_view state, float normalizedTime = 0.0f);
    // Blends into a state over a duration normalised by the current state's length.
    void CrossFade(std::string_view state, float normalizedTransitionDuration,
                   float normalizedTimeOffset = 0.0f);

    // Advances by scaled seconds: transitions, state times, events.
    void Update(float deltaTime);

    const std::string& CurrentStateName() const;
    float CurrentNormalizedTime() const noexcept { return _current.time; }
    bool IsInTransition() const noexcept { return _inTransition; }
    // Empty unless in a transition.
    std::string NextStateName() const;
    float NextNormalizedTime() const noexcept { return _inTransition ? _next.time : 0.0f; }
    bool HasState(std::string_view name) const;

private:
    struct Parameter
    {
        std::string name;
        AnimatorControllerParameterType type;
        float f = 0.0f;
        int i = 0;
        bool b = false;
    };
    struct Playing
    {
        const AnimatorState* state = nullptr;
        float time = 0.0f;  // normalised, growing past 1
        bool fresh = true;  // nothing played yet: an event at its start time still fires
    };

    Parameter* Find(std::string_view name, AnimatorControllerParameterType type);
    const Parameter* Find(std::string_view name) const;
    const AnimatorState* StateNamed(std::string_view name) const;
    static float LengthOf(const AnimatorState& state);
    void Advance(Playing& playing, float deltaTime);
    void StartTransition(const AnimatorState& to, float normalizedDuration, float offset);
    void CheckTransitions();
    bool ConditionsHold(const AnimatorStateTransition& transition) const;

    std::shared_ptr<const AnimatorController> _controller;
    std::vector<Parameter> _parameters;
    EventSink _sink;
    Playing _current;
    Playing _next;
    bool _inTransition = false;
    float _transitionElapsed = 0.0f;
    float _transitionDuration = 0.0f;
};

}  // namespace Engine
