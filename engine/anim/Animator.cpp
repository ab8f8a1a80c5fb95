/*
 * Plays a state table on an entity, one Advance at a time: it takes the transitions that are due,
 * clears triggers, moves stateTime on and lets Apply write the sampled poses. Enter only switches
 * the state and empties targets; FindTargets must follow before posing, to look up the entities
 * and record the poses they start from. Take calls it at once, while SetController and Play leave
 * it to the next Advance through targetsDue. Two lists are matched by index and must stay so:
 * transitions with controller.transitions, and targets with the tracks of the current clip.
 */
#include "engine/anim/Animator.h"

#include <cassert>
#include <utility>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Scalar.h"

namespace engine {
namespace {

// A lasting object, because CurrentStateName returns a reference.
const std::string kNoState;

// The entity at a "/"-separated path of child names below root, or null.
Transform* FindPath(Transform& root, std::string_view path) {
    Transform* at = &root;
    while (at && !path.empty()) {
        const std::size_t slash = path.find('/');
        // "Post/Arm" looks up "Post", then "Arm" below it. Without a slash the whole rest is one
        // name, and a failed lookup ends the loop with null.
        at = at->Find(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at;
}

// If and IfNot give false here, so a number tested with them never passes.
bool Compare(AnimatorConditionMode mode, float value, float threshold) {
    switch (mode) {
        case AnimatorConditionMode::Equals:
            return value == threshold;
        case AnimatorConditionMode::NotEqual:
            return value != threshold;
        case AnimatorConditionMode::Greater:
            return value > threshold;
        case AnimatorConditionMode::Less:
            return value < threshold;
        case AnimatorConditionMode::If:
        case AnimatorConditionMode::IfNot:
            break;
    }
    return false;
}

}  // namespace

Animator::Animator(AnimatorController value) {
    const bool accepted = SetController(std::move(value));
    // Where asserts are compiled out, a refused table leaves the animator without one, and Advance
    // then does nothing.
    assert(accepted && "the animator's state table has a problem (see the log)");
    (void)accepted;
}

bool Animator::SetController(AnimatorController value) {
    // Checked before anything is changed, so a refusal leaves the old table and state running.
    if (auto problem = value.Problem()) {
        Log::Warning("Animator refuses a state table: " + *problem);
        return false;
    }
    controller = std::move(value);
    hasController = true;
    transitions.clear();
    for (const AnimatorTransition& t : controller.transitions) {
        // Problem has already refused unknown names, so a from of -1 can only mean any state here.
        Transition compiled{
            t.from.empty() ? -1 : controller.FindState(t.from), controller.FindState(t.to), {}};
        for (const AnimatorCondition& c : t.conditions) compiled.keys.push_back(StringToHash(c.parameter));
        transitions.push_back(std::move(compiled));
    }
    for (const AnimatorParameter& p : controller.parameters) {
        const int key = StringToHash(p.name);
        // Values set before the table was installed, or under an earlier one, win over the
        // defaults.
        if (Find(key)) continue;
        parameters.push_back({key, p.type, p.defaultFloat, p.defaultInt, p.defaultBool});
    }
    Enter(controller.DefaultStateIndex());
    // The starting poses are read at the next Advance, so placements changed until then still
    // count.
    targetsDue = true;
    return true;
}

const Animator::Parameter* Animator::Find(int key) const {
    for (const Parameter& p : parameters) {
        if (p.key == key) return &p;
    }
    return nullptr;
}

// The reference points into the parameters vector and may dangle once another parameter is added,
// so callers write through it at once.
Animator::Parameter& Animator::Obtain(int key, AnimatorParameterType type) {
    if (Parameter* found = Find(key)) {
        assert(found->type == type && "an animator parameter is set as another kind than it is");
        return *found;
    }
    Parameter made;
    made.key = key;
    made.type = type;
    parameters.push_back(made);
    return parameters.back();
}

void Animator::SetInteger(int key, int value) {
    Obtain(key, AnimatorParameterType::Int).intValue = value;
}

// Reading never creates a parameter; a missing one, or one of another kind, reads as 0.
int Animator::GetInteger(int key) const {
    const Parameter* p = Find(key);
    return p && p->type == AnimatorParameterType::Int ? p->intValue : 0;
}

void Animator::SetFloat(int key, float value) {
    Obtain(key, AnimatorParameterType::Float).floatValue = value;
}

float Animator::GetFloat(int key) const {
    const Parameter* p = Find(key);
    return p && p->type == AnimatorParameterType::Float ? p->floatValue : 0.0f;
}

void Animator::SetBool(int key, bool value) {
    Obtain(key, AnimatorParameterType::Bool).boolValue = value;
}

bool Animator::GetBool(int key) const {
    const Parameter* p = Find(key);
    if (!p) return false;
    return (p->type == AnimatorParameterType::Bool || p->type == AnimatorParameterType::Trigger) &&
           p->boolValue;
}

void Animator::SetTrigger(int key) {
    Obtain(key, AnimatorParameterType::Trigger).boolValue = true;
}

void Animator::ResetTrigger(int key) {
    Obtain(key, AnimatorParameterType::Trigger).boolValue = false;
}

bool Animator::Play(std::string_view stateName) {
    const int index = hasController ? controller.FindState(stateName) : -1;
    if (index < 0) {
        Log::Warning("Animator on \"" + GetEntity().Name() + "\" has no state \"" + std::string(stateName) +
                     "\"");
        return false;
    }
    // Pending triggers stay set, and the next Advance tests transitions before posing, so it may
    // leave this state without ever applying its clip.
    Enter(index);
    targetsDue = true;
    return true;
}

const std::string& Animator::CurrentStateName() const {
    return hasController && current >= 0 ? controller.states[current].name : kNoState;
}

float Animator::NormalizedTime() const {
    if (!hasController || current < 0) return 0.0f;
    const float duration = controller.states[current].clip.duration;
    // stateTime is not clamped: 3 s into a 2 s clip gives 1.5, whether it loops or not. The 1 for
    // an empty clip lets exit times up to 1 pass at once.
    return duration > 0.0f ? stateTime / duration : 1.0f;
}

bool Animator::Holds(const AnimatorCondition& condition, int key) const {
    const Parameter* p = Find(key);
    if (!p) {
        // Never set and not declared: reads as zero, false, unset.
        return condition.mode == AnimatorConditionMode::IfNot ||
               Compare(condition.mode, 0.0f, condition.threshold);
    }
    switch (p->type) {
        case AnimatorParameterType::Bool:
        case AnimatorParameterType::Trigger:
            if (condition.mode == AnimatorConditionMode::If) return p->boolValue;
            if (condition.mode == AnimatorConditionMode::IfNot) return !p->boolValue;
            return false;
        case AnimatorParameterType::Int:
            return Compare(condition.mode, float(p->intValue), condition.threshold);
        case AnimatorParameterType::Float:
            return Compare(condition.mode, p->floatValue, condition.threshold);
    }
    return false;
}

int Animator::NextTransition() const {
    for (std::size_t i = 0; i < transitions.size(); ++i) {
        const Transition& t = transitions[i];
        // A transition from any state is skipped when its goal is already current; otherwise a
        // lasting condition would restart that state on every update.
        if (t.from >= 0 ? t.from != current : t.to == current) continue;
        const AnimatorTransition& def = controller.transitions[i];
        // Just after a hop stateTime is 0, so an exit time above 0 stops the chain there unless
        // the clip has no duration.
        if (def.exitTime && NormalizedTime() < *def.exitTime) continue;
        // Stays true with no conditions, which lets a transition wait on its exit time alone.
        bool holds = true;
        for (std::size_t c = 0; c < def.conditions.size() && holds; ++c)
            holds = Holds(def.conditions[c], t.keys[c]);
        if (holds) return int(i);
    }
    return -1;
}

void Animator::Take(const Transition& transition) {
    // Cleared before the next hop, so one trigger cannot drive two transitions in a chain.
    for (const int key : transition.keys) {
        Parameter* p = Find(key);
        if (p && p->type == AnimatorParameterType::Trigger) p->boolValue = false;
    }
    Enter(transition.to);
    // Not deferred through targetsDue, because Apply needs the targets within this same Advance.
    // The entities still stand where the previous state left them, and the new clip blends from
    // there.
    FindTargets();
}

// Targets of the old state are dropped because their indices would not fit the new clip's tracks.
void Animator::Enter(int state) {
    current = state;
    stateTime = 0.0f;
    targets.clear();
}

void Animator::FindTargets() {
    targetsDue = false;
    targets.clear();
    const AnimatorState& state = controller.states[current];
    for (const AnimationTrack& track : state.clip.tracks) {
        Target target;
        if (Transform* found = FindPath(GetTransform(), track.path)) {
            Entity& entity = found->GetEntity();
            target.entity = entity;
            target.entry = {found->LocalPosition(), found->LocalRotation(), entity.ActiveSelf()};
        } else {
            Log::Warning("Animator on \"" + GetEntity().Name() + "\" finds no \"" + track.path +
                         "\" for state \"" + state.name + "\"");
        }
        // Added even when nothing was found, to keep the indices in step with the tracks; Apply
        // skips the empty reference.
        targets.push_back(std::move(target));
    }
}

void Animator::Advance(float seconds) {
    if (!hasController || current < 0) return;
    if (targetsDue) FindTargets();
    // The limit ends a ring of states whose conditions all hold; the next update carries on from
    // wherever it stopped.
    for (int hop = 0; hop < kMaximumTransitionsPerUpdate; ++hop) {
        const int next = NextTransition();
        if (next < 0) break;
        Take(transitions[next]);
    }
    // Done after the last hop, so every transition in the chain could still use a trigger that
    // none had consumed.
    for (Parameter& p : parameters) {
        if (p.type == AnimatorParameterType::Trigger) p.boolValue = false;
    }
    // Negative time counts as 0. With speed 1 and a state speed of 2, a 0.02 s update adds 0.04 s.
    stateTime += (seconds > 0.0f ? seconds : 0.0f) * speed * controller.states[current].speed;
    Apply();
}

void Animator::OnUpdate() {
    Advance(Time::DeltaTime());
}

void Animator::Apply() {
    const AnimationClip& clip = controller.states[current].clip;
    const bool laterCycle = clip.loop && stateTime >= clip.duration;
    // A clip that does not loop keeps counting past its end, where sampling holds the last keys.
    const float time = clip.loop ? Repeat(stateTime, clip.duration) : stateTime;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        Entity* entity = targets[i].entity.Get();
        if (!entity) continue;
        const AnimationTrack& track = clip.tracks[i];
        // On a 2 s loop this switches at 2 s: the stretch before the first key then starts from
        // the last keys, so the motion does not jump back to the entry pose.
        const TrackPose from = laterCycle ? track.LastPose(targets[i].entry) : targets[i].entry;
        const TrackPose pose = track.Sample(time, from);
        Transform& transform = entity->GetTransform();
        // Parts without keys are not written, so other code can move them while the clip plays.
        if (!track.positionKeys.empty()) transform.SetLocalPosition(pose.position);
        if (!track.rotationKeys.empty()) transform.SetLocalRotation(pose.rotation);
        if (!track.activeKeys.empty() && entity->ActiveSelf() != pose.active) entity->SetActive(pose.active);
    }
}

}  // namespace engine
