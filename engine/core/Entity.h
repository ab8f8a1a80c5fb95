#pragma once
// A thing in a scene: a name, a tag, an active flag, a Transform and components. The scene owns its
// entities; an entity owns its components. Entities are made by Scene::CreateEntity or Spawn.

#include <cassert>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;
class Behaviour;

class Entity final : public Object {
public:
    static constexpr std::string_view kUntagged = "Untagged";

    Entity(Scene& scene, std::string name);
    ~Entity() override;

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    const std::string& Tag() const { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }
    bool CompareTag(std::string_view value) const { return tag == value; }
    // 0 to 31; physics queries and cameras select entities by a mask of layers.
    int Layer() const { return layer; }
    void SetLayer(int value) {
        assert(value >= 0 && value < 32 && "layers run from 0 to 31");
        layer = value;
    }
    // Layer 0 gives 1 and layer 5 gives 32. The unsigned 1 lets layer 31 use the top bit.
    std::uint32_t LayerBit() const { return 1u << layer; }

    // The entity's own flag only; it can be true while an inactive parent keeps the entity
    // inactive.
    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    Transform& GetTransform() { return transform; }
    const Transform& GetTransform() const { return transform; }
    Scene& GetScene() const { return *scene; }
    Entity* Parent() const { return transform.Parent() ? &transform.Parent()->GetEntity() : nullptr; }
    bool SetParent(Entity* parent, bool keepWorld = true);

    // Destroy() was called on it or an ancestor; it goes at the end of the frame.
    bool IsDestroying() const { return destroying; }
    // The entity and its children survive scene changes (only for roots).
    void KeepAcrossScenes();
    // KeepAcrossScenes marks the root, so calling it on a child does not set the child's own flag.
    bool IsKeptAcrossScenes() const { return kept; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // The first of GetComponents<T>() for which accept holds, without making the list.
    template <class T, class Accept>
    T* FindComponent(const Accept& accept) const;
    // Itself first, then its parents upward.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    // Itself first, then its children depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    // Creates the runner on the first call and registers this entity with the scene as a routine
    // owner. Ask HasRoutines first when there may be nothing to do.
    RoutineRunner& Routines();
    bool HasRoutines() const { return routines && !routines->Empty(); }

private:
    friend class Scene;
    friend class Transform;

    void Attach(std::unique_ptr<Component> component);
    // The component as a T, or null. A final class is told by its exact type rather than by a
    // dynamic_cast, which costs a walk of the class tree with a name compare at each step for every
    // component it is not (the physics world asks every collider's entities for their bodies).
    template <class T>
    static T* As(Component& component);
    // Called after anything that may change whether this subtree is active in the hierarchy.
    void OnHierarchyActiveMaybeChanged(bool wasActive);
    void RefreshSubtree();
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    Scene* scene;
    std::string name;
    std::string tag{kUntagged};
    int layer = 0;
    bool activeSelf = true;
    bool destroying = false;
    bool kept = false;
    // Held outside the components list, so the lookups by type do not reach it.
    Transform transform{*this};
    std::vector<std::unique_ptr<Component>> components;
    std::unique_ptr<RoutineRunner> routines;
};

template <class T, class... Args>
T& Entity::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a Component type");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    // Taken before the move empties owned. The object stays in place when the list grows, so the
    // reference holds until the component is deleted.
    T& ref = *owned;
    Attach(std::move(owned));
    return ref;
}

template <class T>
T* Entity::As(Component& component) {
    if constexpr (std::is_final_v<T>) {
        return typeid(component) == typeid(T) ? static_cast<T*>(&component) : nullptr;
    } else {
        return dynamic_cast<T*>(&component);
    }
}

template <class T>
T* Entity::GetComponent() const {
    for (const auto& c : components) {
        if (c->destroyed) continue;
        if (auto* typed = As<T>(*c)) return typed;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Entity::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : components) {
        if (c->destroyed) continue;
        if (auto* typed = As<T>(*c)) out.push_back(typed);
    }
    return out;
}

template <class T, class Accept>
T* Entity::FindComponent(const Accept& accept) const {
    for (const auto& c : components) {
        if (c->destroyed) continue;
        if (auto* typed = As<T>(*c); typed && accept(*typed)) return typed;
    }
    return nullptr;
}

template <class T>
T* Entity::GetComponentInParent(bool includeInactive) const {
    for (const Entity* e = this; e; e = e->Parent()) {
        // Goes on instead of stopping: an entity switched off under an active parent is skipped,
        // but the parent is still searched.
        if (!includeInactive && !e->ActiveInHierarchy()) continue;
        if (T* found = e->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
void Entity::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    for (const auto& c : components) {
        if (c->destroyed) continue;
        if (auto* typed = As<T>(*c)) {
            out.push_back(typed);
            if (firstOnly) return;
        }
    }
    for (Transform* child : transform.Children()) {
        child->GetEntity().CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) return;
    }
}

template <class T>
T* Entity::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, true);
    return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> Entity::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive, false);
    return out;
}

}  // namespace engine

template <class T>
T* engine::Component::GetComponent() const {
    // Attach sets entity after construction, so this must not be called from a component's
    // constructor.
    return entity->GetComponent<T>();
}
