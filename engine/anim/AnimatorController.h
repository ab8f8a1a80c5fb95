#pragma once
// The state table of one kind of animated object (a barrier arm, a signal, a passenger): its
// parameters, its states, each playing a clip, and the transitions between them. It is data, shared by
// copy among the animators that use it; Animator runs it.
//
// Transitions are tried in the order listed, from the current state or from any state (an empty
// `from`); the first whose conditions all hold (and whose exit time has come, if it has one) is taken.
// A transition from any state never re-enters the state the animator is already in.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

// A declared parameter and its starting value. Parameters that are set without a declaration are
// made on first use with the kind of the setter.
struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimatorConditionMode {
    If,        // a bool is true, or a trigger is set (the transition then consumes it)
    IfNot,     // a bool is false
    Equals,    // an int or float equals the threshold
    NotEqual,  // an int or float differs from it
    Greater,   // an int or float is above it
    Less,      // an int or float is below it
};

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0.0f;  // compared with int parameters as their float value
};

struct AnimatorTransition {
    std::string from;  // empty: from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    // Taken only once the state has played this fraction of its clip (1 is its end).
    std::optional<float> exitTime = std::nullopt;
};

struct AnimatorState {
    std::string name;
    AnimationClip clip;
    float speed = 1.0f;  // multiplies the clip's playback
};

struct AnimatorController {
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;  // empty: the first state

    // Why the table cannot run (an unknown state, a transition that can never be taken or would be
    // taken every update, keys out of order, two names with one hash), or nothing when it can.
    std::optional<std::string> Problem() const;

    // Index into states, or -1.
    int FindState(std::string_view name) const;
    int DefaultStateIndex() const;
    const AnimatorParameter* FindParameter(std::string_view name) const;
};

}  // namespace engine
