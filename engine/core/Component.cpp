/*
 * Moves a component through its lifecycle by comparing its flags with its entity's activity. Each
 * flag changes before its hook runs, so a hook that leads back into Refresh does not run twice.
 */
#include "engine/core/Component.h"

#include "engine/core/Entity.h"

namespace engine {

Transform& Component::GetTransform() const {
    return entity->GetTransform();
}

Scene& Component::GetScene() const {
    return entity->GetScene();
}

void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    Refresh();
}

void Component::Refresh() {
    if (destroyed || awakePending) return;
    if (!created && entity->ActiveInHierarchy()) {
        created = true;
        OnCreate();
        if (destroyed) return;
    }
    // Worked out after OnCreate, which may itself have disabled the component or deactivated the
    // entity.
    const bool shouldLive = created && enabled && entity->ActiveInHierarchy();
    if (shouldLive && !live) {
        live = true;
        OnEnable();
    } else if (!shouldLive && live) {
        live = false;
        OnDisable();
    }
}

void Component::RunDestroyHooks() {
    if (destroyed) return;
    destroying = true;
    if (live) {
        live = false;
        OnDisable();
    }
    destroyed = true;
    if (created) OnDestroy();
}

}  // namespace engine
