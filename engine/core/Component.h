#pragma once
// A part of an entity. Components are looked up by type on their entity, its parents or children.
// The lifecycle moments every component gets (Behaviour adds the per-frame ones):
//   OnCreate   once, when it exists in an entity that is active in the hierarchy;
//   OnEnable   each time it becomes enabled and active; OnDisable each time that ends;
//   OnDestroy  once, when it is destroyed (only if OnCreate ran).

#include "engine/core/Object.h"

namespace engine {

class Entity;
class Transform;
class Scene;

class Component : public Object {
public:
    ~Component() override = default;

    Entity& GetEntity() const { return *entity; }
    Transform& GetTransform() const;
    Scene& GetScene() const;

    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value);
    // Enabled, and its entity active in the hierarchy (the state in which hooks run).
    bool IsActiveAndEnabled() const { return live; }
    bool IsCreated() const { return created; }
    // Destroy() was called on it or its entity; it goes at the end of the frame.
    bool IsDestroying() const { return destroying; }

    template <class T>
    T* GetComponent() const;

protected:
    Component() = default;

    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class Entity;
    friend class Scene;

    // Brings the created/enabled state in line with the entity's activity, running the hooks due.
    void Refresh();
    void RunDestroyHooks();

    Entity* entity = nullptr;
    bool enabled = true;
    bool created = false;
    bool live = false;          // OnEnable ran and OnDisable has not yet
    bool awakePending = false;  // added while its scene or template was being built
    bool destroying = false;
    bool destroyed = false;
};

}  // namespace engine

// Component::GetComponent is defined at the end of engine/core/Entity.h, where Entity is complete.
