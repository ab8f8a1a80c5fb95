/*
 * Runs a behaviour's routines on its entity's runner and hands trigger events to the hooks. Each
 * routine is started with this behaviour as its owner, which lets StopAllRoutines spare those of
 * other behaviours. Invoke takes the same path, with a small routine that waits and then calls the
 * function.
 */
#include "engine/core/Behaviour.h"

#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"

namespace engine {
namespace {

// fn is taken by value so that it lives in the coroutine's frame; a reference would dangle once
// Invoke had returned.
Routine CallAfter(std::function<void()> fn, float seconds) {
    co_await Wait(seconds);
    fn();
}

}  // namespace

RoutineId Behaviour::StartRoutine(Routine routine) {
    // As in any engine of this kind, an inactive entity cannot run routines: it would never step them.
    if (!GetEntity().ActiveInHierarchy() || IsDestroying()) {
        Log::Warning("Routine couldn't be started because the entity '" + GetEntity().Name() +
                     "' is inactive");
        // 0 means nothing was started, and StopRoutine ignores it.
        return 0;
    }
    return GetEntity().Routines().Start(std::move(routine), this);
}

void Behaviour::StopRoutine(RoutineId id) {
    // HasRoutines comes first because Routines() would create a runner merely to stop nothing.
    if (id != 0 && GetEntity().HasRoutines()) GetEntity().Routines().Stop(id);
}

void Behaviour::StopAllRoutines() {
    if (GetEntity().HasRoutines()) GetEntity().Routines().StopOwnedBy(this);
}

RoutineId Behaviour::Invoke(std::function<void()> fn, float seconds) {
    return StartRoutine(CallAfter(std::move(fn), seconds));
}

void Behaviour::DeliverTrigger(Entity& entity, TriggerPhase phase, Collider& other) {
    // A hook may add or destroy components of this entity: take handles first.
    std::vector<Ref<Behaviour>> targets;
    for (const auto& component : entity.Components()) {
        if (auto* behaviour = dynamic_cast<Behaviour*>(component.get())) targets.emplace_back(behaviour);
    }
    for (auto& target : targets) {
        Behaviour* b = target.Get();
        // Checked just before each call, since an earlier hook may have disabled or destroyed this
        // target.
        if (!b || !b->IsActiveAndEnabled() || b->IsDestroying()) continue;
        switch (phase) {
            case TriggerPhase::Enter:
                b->OnTriggerEnter(other);
                break;
            case TriggerPhase::Stay:
                b->OnTriggerStay(other);
                break;
            case TriggerPhase::Exit:
                b->OnTriggerExit(other);
                break;
        }
    }
}

}  // namespace engine
