/*
 * Passes parameter, play and query calls on to a playback that exists while a controller is set,
 * and answers with zero, false or empty without one. Update advances that playback, and the events
 * it crosses come back through the sink to Dispatch, which offers them to the receivers on the
 * same object. Handlers therefore run inside Update and may change parameters, states or the
 * controller in the middle of a step.
 */
#include "engine/anim/animator.h"

#include "engine/core/debug.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"

namespace Engine
{

void AnimationEventReceiver::BindAnimationEvent(std::string functionName, std::function<void(int)> method)
{
    _methods[std::move(functionName)] = std::move(method);
}

void AnimationEventReceiver::BindAnimationEvent(std::string functionName, std::function<void()> method)
{
    // Both overloads share one map, so a later binding of a name replaces the earlier one
    // whichever overload made it.
    _methods[std::move(functionName)] = [method = std::move(method)](int) { method(); };
}

bool AnimationEventReceiver::Receive(const AnimationEvent& event)
{
    auto it = _methods.find(event.functionName);
    if (it == _methods.end() || !it->second)
        return false;
    // An event authored without an int reaches the method as 0.
    it->second(event.intParameter.value_or(0));
    return true;
}

const std::shared_ptr<const AnimatorController>& Animator::runtimeAnimatorController() const
{
    // The result is a reference, so the empty pointer has to outlive the call.
    static const std::shared_ptr<const AnimatorController> none;
    return _playback ? _playback->controller() : none;
}

void Animator::SetRuntimeAnimatorController(std::shared_ptr<const AnimatorController> controller)
{
    if (!controller)
    {
        _playback.reset();
        return;
    }
    // Setting a controller, even the same one again, starts over with default parameters and the
    // start state. The sink holds the playback by raw pointer, because a shared pointer stored
    // inside the playback itself would keep it alive for good.
    _playback = std::make_shared<AnimatorPlayback>(std::move(controller));
    // A replaced playback still finishing its update fires nothing more.
    _playback->SetEventSink(
        [this, playback = _playback.get()](const AnimationEvent& event)
        {
            if (_playback.get() == playback)
                Dispatch(event);
        });
}

void Animator::SetBool(std::string_view name, bool value)
{
    if (_playback)
        _playback->SetBool(name, value);
}

void Animator::SetFloat(std::string_view name, float value)
{
    if (_playback)
        _playback->SetFloat(name, value);
}

void Animator::SetInteger(std::string_view name, int value)
{
    if (_playback)
        _playback->SetInteger(name, value);
}

void Animator::SetTrigger(std::string_view name)
{
    if (_playback)
        _playback->SetTrigger(name);
}

void Animator::ResetTrigger(std::string_view name)
{
    if (_playback)
        _playback->ResetTrigger(name);
}

bool Animator::GetBool(std::string_view name) const
{
    return _playback && _playback->GetBool(name);
}

float Animator::GetFloat(std::string_view name) const
{
    return _playback ? _playback->GetFloat(name) : 0.0f;
}

int Animator::GetInteger(std::string_view name) const
{
    return _playback ? _playback->GetInteger(name) : 0;
}

void Animator::Play(std::string_view state, float normalizedTime)
{
    if (_playback)
        _playback->Play(state, normalizedTime);
}

void Animator::CrossFade(std::string_view state, float normalizedTransitionDuration,
                         float normalizedTimeOffset)
{
    if (_playback)
        _playback->CrossFade(state, normalizedTransitionDuration, normalizedTimeOffset);
}

std::string Animator::currentStateName() const
{
    return _playback ? _playback->CurrentStateName() : std::string();
}

float Animator::currentNormalizedTime() const
{
    return _playback ? _playback->CurrentNormalizedTime() : 0.0f;
}

bool Animator::IsInTransition() const
{
    return _playback && _playback->IsInTransition();
}

std::string Animator::nextStateName() const
{
    return _playback ? _playback->NextStateName() : std::string();
}

void Animator::Update()
{
    // At speed 0 transitions are still checked; a negative step is clamped to 0 by the playback.
    if (const auto playing = _playback)
        playing->Update(time().deltaTime() * _speed);
}

void Animator::Dispatch(const AnimationEvent& event)
{
    // Receive stands left of the || below so that it runs for each receiver, even after one has
    // taken the event.
    bool taken = false;
    // Disabled components take events too, as they do on a device.
    for (AnimationEventReceiver* receiver : GetComponents<AnimationEventReceiver>())
        taken = receiver->Receive(event) || taken;
    if (!taken)
        Debug::LogError("AnimationEvent '" + event.functionName + "' on '" + name() + "' has no receiver");
}

}  // namespace Engine
