#pragma once
// The state machines of an animator, from content/animations/<id>.json: parameters, layers, states with
// their clips and behaviours, and the transitions between states on parameter conditions.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Asset.h"
#include "platform/Enum.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/StateMachineBehaviour.h"

namespace platform {

enum class ParameterKind { Float, Int, Bool, Trigger };
template <>
struct EnumNames<ParameterKind> {
    static constexpr std::string_view names[] = {"Float", "Int", "Bool", "Trigger"};
};

struct AnimatorParameter {
    std::string name;
    ParameterKind kind = ParameterKind::Float;
    // For bools and triggers, non-zero is set.
    float defaultValue = 0;
};

// If and IfNot test bools and triggers; the others compare a float or int with the threshold.
enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };
template <>
struct EnumNames<ConditionMode> {
    static constexpr std::string_view names[] = {"If", "IfNot", "Greater", "Less", "Equals", "NotEqual"};
};

struct TransitionCondition {
    std::string parameter;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
};

// From a state (or from any state, "Any") to another when all conditions hold and, with an exit time, once
// the state's normalized time has reached it. A trigger that lets a transition start is used up.
struct StateTransition {
    static constexpr std::string_view kAnyState = "Any";
    std::string from;
    std::string to;
    bool hasExitTime = false;
    float exitTime = 1;
    // Seconds of the cross-fade.
    float duration = 0;
    std::vector<TransitionCondition> conditions;
};

struct AnimatorState {
    std::string name;
    // Null: the state animates nothing (it still has a length of 1 second for its normalized time).
    AnimationClip* clip = nullptr;
    float speed = 1;
    // Prototypes; each animator plays with copies of its own.
    std::vector<std::shared_ptr<StateMachineBehaviour>> behaviours;
};

struct AnimatorLayer {
    std::string name;
    // Layer 0 always counts fully; higher layers override the layers below by their weight.
    float weight = 1;
    // Empty: the first state.
    std::string defaultState;
    // Behaviours of the animated object get onAnimatorIk(layer) for this layer.
    bool ikPass = false;
    std::vector<AnimatorState> states;
    std::vector<StateTransition> transitions;
};

class AnimatorController : public Asset {
  public:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;
};

}  // namespace platform
