#pragma once

#include "engine/anim/animator_playback.h"
#include "engine/core/component.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Engine
{

// Mixed into components that take animation events: each binds the event names it answers.
class AnimationEventReceiver
{
public:
    virtual ~AnimationEventReceiver() = default;

protected:
    void BindAnimationEvent(std::string functionName, std::function<void(int)> method);
    void BindAnimationEvent(std::string functionName, std::function<void()> method);

private:
    friend class Animator;
    // False when this receiver has no method of that name.
    bool Receive(const AnimationEvent& event);

    std::map<std::string, std::function<void(int)>, std::less<>> _methods;
};

// Plays an animator controller on its object each frame in scaled time. Disabled, it freezes
// where it is: no time passes and no events fire. Events go to the receivers on the same object;
// one that nobody takes is logged.
class Animator : public Component
{
public:
    const std::shared_ptr<const AnimatorController>& runtimeAnimatorController() const;
    void SetRuntimeAnimatorController(std::shared_ptr<const AnimatorController> controller);

    float speed() const noexcept { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }

    // Without a controller these do nothing and the getters give zero.
    void SetBool(std::string_view name, bool value);
    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetBool(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;

    void Play(std::string_view state, float normalizedTime = 0.0f);
    void CrossFade(std::string_view state, float normalizedTransitionDuration,
                   float normalizedTimeOffset = 0.0f);

    // The state playing (the one left during a cross-fade); empty without a controller.
    std::string currentStateName() const;
    float currentNormalizedTime() const;
    bool IsInTransition() const;
    std::string nextStateName() const;

    void Update() override;

private:
    void Dispatch(const AnimationEvent& event);

    // Shared so that an update keeps its playback alive when a handler swaps the controller.
    std::shared_ptr<AnimatorPlayback> _playback;
    float _speed = 1.0f;
};

}  // namespace Engine
