#pragma once
// Runs an AnimatorController on its entity: keeps the parameters, takes the transitions they allow
// and poses the named children from the current state's clip, on game time (a paused game holds every
// animation where it is).
//
// Parameters are addressed by a key, the hash of their name computed once (StringToHash), or by the
// name itself. A trigger is a one-update flag: the next update either takes a transition on it (which
// consumes it) or drops it, so a stray "Open" set on a barrier that is already open cannot fire later
// and reopen it after it has been closed. ResetTrigger clears one before that update.
//
// Each update, in order: the transitions due are taken (several may chain in one update, up to
// kMaximumTransitionsPerUpdate), unused triggers are dropped, the state's time advances, and the clip
// is applied to its targets. So a state entered in an update already moves by that update's time: a
// barrier told to open in a physics step starts rising in the same frame.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

class Entity;

class Animator final : public Behaviour {
public:
    static constexpr int kMaximumTransitionsPerUpdate = 8;

    Animator() = default;
    explicit Animator(AnimatorController controller);

    // The key of a parameter name: 32-bit FNV-1a over the name's bytes (offset basis 2166136261,
    // prime 16777619), read as a signed int. It is the same in every run and build, so keys may be
    // computed once and kept in fields.
    static constexpr int StringToHash(std::string_view name) {
        std::uint32_t hash = 2166136261u;
        for (const char c : name) {
            hash ^= static_cast<unsigned char>(c);
            hash *= 16777619u;
        }
        return static_cast<int>(hash);
    }

    // Installs a state table and starts over in its default state at the next update. Declared
    // parameters that are not yet set get their defaults; values already set stay. A table with a
    // Problem is refused: it is logged, false is returned and the animator keeps what it had.
    bool SetController(AnimatorController value);
    bool HasController() const { return hasController; }
    const AnimatorController& Controller() const { return controller; }

    void SetInteger(int key, int value);
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    int GetInteger(int key) const;
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    void SetFloat(int key, float value);
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    float GetFloat(int key) const;
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    void SetBool(int key, bool value);
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    // A bool's value, or whether a trigger is set.
    bool GetBool(int key) const;
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    void SetTrigger(int key);
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void ResetTrigger(int key);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }

    // Jumps to a state at its start without a transition; false (and nothing changes) for a name the
    // table does not have.
    bool Play(std::string_view stateName);

    // Empty without a table.
    const std::string& CurrentStateName() const;
    bool IsInState(std::string_view name) const { return HasController() && CurrentStateName() == name; }
    float StateTime() const { return stateTime; }  // s of clip time since the state began
    // How much of the clip has played: 0 at the start, 1 at its end, beyond 1 on a looping clip's
    // later cycles; 1 for a clip of no duration.
    float NormalizedTime() const;

    // Multiplies the playback of every state; 0 holds the animation, negative values read as 0.
    void SetSpeed(float value) { speed = value > 0.0f ? value : 0.0f; }
    float Speed() const { return speed; }

    // One update of seconds of game time; OnUpdate calls it with the frame's time.
    void Advance(float seconds);
    void OnUpdate() override;

private:
    struct Parameter {
        int key = 0;
        AnimatorParameterType type = AnimatorParameterType::Trigger;
        float floatValue = 0.0f;
        int intValue = 0;
        bool boolValue = false;  // bools, and whether a trigger is set
    };
    struct Transition {
        int from = -1;  // -1: any state
        int to = 0;
        std::vector<int> keys;  // of its conditions, in order
    };
    struct Target {
        Ref<Entity> entity;
        TrackPose entry;  // its pose when the state began
    };

    const Parameter* Find(int key) const;
    Parameter* Find(int key) { return const_cast<Parameter*>(std::as_const(*this).Find(key)); }
    // The parameter of that key, made with that kind if new; asserts that an existing one is of it.
    Parameter& Obtain(int key, AnimatorParameterType type);
    bool Holds(const AnimatorCondition& condition, int key) const;
    int NextTransition() const;
    void Take(const Transition& transition);
    void Enter(int state);
    void FindTargets();
    void Apply();

    AnimatorController controller;
    bool hasController = false;
    std::vector<Transition> transitions;
    std::vector<Parameter> parameters;
    int current = -1;
    bool targetsDue = false;  // the current state's targets are found at the next update
    float stateTime = 0.0f;
    float speed = 1.0f;
    std::vector<Target> targets;  // one for each track of the current state's clip
};

}  // namespace engine
