/*
 * Checks a state table and looks up names in it. Problem goes through parameters, states, the
 * default state and transitions in that order, and returns the first fault it meets as text for
 * the log. Animator::SetController calls it before installing a table, and the rest of Animator
 * relies on that when it uses state indices without testing them. The lookups are linear searches
 * that return the first match.
 */
#include "engine/anim/AnimatorController.h"

#include <unordered_map>

#include "engine/anim/Animator.h"

namespace engine {
namespace {

// Equal times pass, so two keys at one time can make a value jump; empty and single-key lists pass
// too.
template <class Key>
bool InOrder(const std::vector<Key>& keys) {
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (keys[i].time < keys[i - 1].time) return false;
    }
    return true;
}

bool IsNumericMode(AnimatorConditionMode mode) {
    return mode != AnimatorConditionMode::If && mode != AnimatorConditionMode::IfNot;
}

std::optional<std::string> StateProblem(const AnimatorState& state) {
    if (state.clip.duration < 0.0f) return "state \"" + state.name + "\" has a negative duration";
    // Animator::Apply wraps the state's time by the duration, which needs one above 0. Without
    // looping, 0 is allowed and reads as already finished.
    if (state.clip.loop && state.clip.duration <= 0.0f)
        return "looping state \"" + state.name + "\" needs a duration above 0";
    for (const AnimationTrack& track : state.clip.tracks) {
        if (!InOrder(track.positionKeys) || !InOrder(track.rotationKeys) || !InOrder(track.activeKeys))
            return "state \"" + state.name + "\" has keys out of time order on \"" + track.path + "\"";
    }
    return std::nullopt;
}

std::optional<std::string> ConditionProblem(const AnimatorController& controller,
                                            const AnimatorCondition& condition) {
    const AnimatorParameter* declared = controller.FindParameter(condition.parameter);
    if (!declared) return std::nullopt;  // its kind is known only once it is set
    const bool numeric =
        declared->type == AnimatorParameterType::Int || declared->type == AnimatorParameterType::Float;
    // Ints and floats take the four comparisons, bools and triggers take If and IfNot. Any other
    // pairing is false in Animator::Holds, so the transition could never be taken.
    if (IsNumericMode(condition.mode) != numeric)
        return "condition on \"" + condition.parameter + "\" does not suit its kind";
    // Advance clears triggers on every update, so being unset is their usual state and such a
    // condition would nearly always hold.
    if (declared->type == AnimatorParameterType::Trigger && condition.mode == AnimatorConditionMode::IfNot)
        return "a trigger cannot be tested for being unset: \"" + condition.parameter + "\"";
    return std::nullopt;
}

// One trigger among the conditions is enough, since all must hold and taking the transition clears
// it. An undeclared parameter does not count, even if it is later set as a trigger.
bool UsesTrigger(const AnimatorController& controller, const AnimatorTransition& transition) {
    for (const AnimatorCondition& c : transition.conditions) {
        const AnimatorParameter* declared = controller.FindParameter(c.parameter);
        if (declared && declared->type == AnimatorParameterType::Trigger) return true;
    }
    return false;
}

std::optional<std::string> TransitionProblem(const AnimatorController& controller,
                                             const AnimatorTransition& transition) {
    const std::string label = "transition \"" + transition.from + "\" -> \"" + transition.to + "\"";
    // An empty from means any state, so it is not looked up.
    if (!transition.from.empty() && controller.FindState(transition.from) < 0)
        return label + " starts at an unknown state";
    if (controller.FindState(transition.to) < 0) return label + " leads to an unknown state";
    // It would be taken as soon as its starting state was current.
    if (transition.conditions.empty() && !transition.exitTime) return label + " has nothing to wait for";
    // A state that leads to itself on a lasting condition would restart on every update.
    if (transition.from == transition.to && !transition.exitTime && !UsesTrigger(controller, transition))
        return label + " re-enters its state on a lasting condition";
    for (const AnimatorCondition& condition : transition.conditions) {
        if (auto problem = ConditionProblem(controller, condition)) return label + ": " + *problem;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> AnimatorController::Problem() const {
    if (states.empty()) return "no states";
    std::unordered_map<int, std::string> hashes;
    for (const AnimatorParameter& p : parameters) {
        // A refused insert returns the earlier entry, so the message can name both. A name
        // declared twice is caught here as well, as equal names have equal hashes.
        const auto [it, fresh] = hashes.emplace(Animator::StringToHash(p.name), p.name);
        if (!fresh) return "parameters \"" + it->second + "\" and \"" + p.name + "\" share a key";
    }
    for (std::size_t i = 0; i < states.size(); ++i) {
        // FindState returns the first match, so for states A, B, A the check at index 2 gets 0 and
        // finds the repeat.
        if (FindState(states[i].name) != int(i)) return "two states are named \"" + states[i].name + "\"";
        if (auto problem = StateProblem(states[i])) return problem;
    }
    // Without this, DefaultStateIndex would return -1 and Animator would enter no state.
    if (!defaultState.empty() && FindState(defaultState) < 0)
        return "unknown default state \"" + defaultState + "\"";
    for (const AnimatorTransition& t : transitions) {
        if (auto problem = TransitionProblem(*this, t)) return problem;
    }
    return std::nullopt;
}

int AnimatorController::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) return int(i);
    }
    return -1;
}

int AnimatorController::DefaultStateIndex() const {
    if (states.empty()) return -1;
    return defaultState.empty() ? 0 : FindState(defaultState);
}

// The pointer leads into parameters and holds only while that list is unchanged.
const AnimatorParameter* AnimatorController::FindParameter(std::string_view name) const {
    for (const AnimatorParameter& p : parameters) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

}  // namespace engine
