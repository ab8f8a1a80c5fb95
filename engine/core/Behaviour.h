#pragma once
// A component with per-frame hooks. Frame order (Engine::Frame):
//   drain the dispatcher -> OnStart of new behaviours -> fixed steps due (OnFixedUpdate, physics step,
//   trigger hooks) -> OnUpdate -> routines -> OnLateUpdate -> end-of-frame destroys and scene switch.
// OnStart runs once, on the first frame the behaviour is enabled and active, before its first OnUpdate.
// Creating or destroying entities inside any hook is allowed: new behaviours start on the next frame's
// start phase, destruction happens at the end of the frame.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

class Collider;

enum class TriggerPhase { Enter, Stay, Exit };

class Behaviour : public Component {
public:
    bool IsStarted() const { return started; }

    // Runs on this behaviour's entity; it ends when the entity is deactivated or destroyed, or when
    // this behaviour is destroyed.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();  // the routines this behaviour started
    // Calls fn after a delay of game time, as a routine of this behaviour.
    RoutineId Invoke(std::function<void()> fn, float seconds);

    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnFixedUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnTriggerStay(Collider& other) { (void)other; }
    virtual void OnTriggerExit(Collider& other) { (void)other; }

    // Delivers a trigger event to every active and enabled behaviour of the entity.
    static void DeliverTrigger(Entity& entity, TriggerPhase phase, Collider& other);

private:
    friend class Scene;
    bool started = false;
};

}  // namespace engine
