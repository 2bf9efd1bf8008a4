#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine
{

enum class AnimatorControllerParameterType : int
{
    Float = 1,
    Int = 3,
    Bool = 4,
    Trigger = 9,
};

struct AnimatorControllerParameter
{
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Bool;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

// A call a clip makes at a point of its own time: a named method, with an int or nothing.
struct AnimationEvent
{
    float normalizedTime = 0.0f;  // 0 … 1 over the clip
    std::string functionName;
    std::optional<int> intParameter;
};

struct AnimationClip
{
    std::string name;
    float length = 1.0f;  // seconds
    bool loop = false;
    std::vector<AnimationEvent> events;
};

struct AnimatorState
{
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // none: a state of length 1 s that plays nothing
    float speed = 1.0f;
};

enum class AnimatorConditionMode : int
{
    If = 1,       // bool or trigger set
    IfNot = 2,    // bool clear
    Greater = 3,  // float or int above the threshold
    Less = 4,
    Equals = 6,  // int equal to the threshold
    NotEqual = 7,
};

struct AnimatorCondition
{
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0.0f;
};

// A change of state the controller makes by itself when all conditions hold.
struct AnimatorStateTransition
{
    std::string from;  // empty: from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    float duration = 0.0f;             // normalised by the length of the state left
    std::optional<float> exitTime;     // the normalised time of the state left to wait for
    bool canTransitionToSelf = false;  // for transitions from any state
};

// What content authors for an animator: parameters, states with their clips, the transitions
// between them and the state to start in (the first when none is named).
struct AnimatorController
{
    std::string name;
    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorStateTransition> transitions;
    std::string defaultState;
};

}  // namespace Engine
