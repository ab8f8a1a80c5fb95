#include "engine/core/Entity.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"

namespace engine {

Entity::Entity(Scene& owner, std::string entityName) : scene(&owner), name(std::move(entityName)) {}

Entity::~Entity() {
    // Components go in reverse order of addition; the scene already ran their destroy hooks.
    while (!components.empty()) components.pop_back();
    transform.DetachFromParent();
    for (Transform* child : transform.children) {
        child->parent = nullptr;
        child->Touch();
    }
}

bool Entity::ActiveInHierarchy() const {
    for (const Entity* e = this; e; e = e->Parent()) {
        if (!e->activeSelf) return false;
    }
    return true;
}

void Entity::SetActive(bool active) {
    if (activeSelf == active) return;
    const bool was = ActiveInHierarchy();
    activeSelf = active;
    OnHierarchyActiveMaybeChanged(was);
}

bool Entity::SetParent(Entity* parent, bool keepWorld) {
    return transform.SetParent(parent ? &parent->transform : nullptr, keepWorld);
}

void Entity::KeepAcrossScenes() {
    // Only a root can be kept; a child is kept with its root.
    Entity* root = &transform.Root().GetEntity();
    root->kept = true;
}

RoutineRunner& Entity::Routines() {
    if (!routines) {
        routines = std::make_unique<RoutineRunner>();
        scene->RegisterRoutineOwner(*this);
    }
    return *routines;
}

void Entity::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->entity = this;
    components.push_back(std::move(component));
    if (auto* behaviour = dynamic_cast<Behaviour*>(c)) scene->RegisterBehaviour(*behaviour);
    if (scene->IsConstructing()) {
        c->awakePending = true;
        scene->DeferAwake(*c);
        return;
    }
    c->Refresh();
}

void Entity::OnHierarchyActiveMaybeChanged(bool wasActive) {
    const bool now = ActiveInHierarchy();
    if (now == wasActive) return;
    if (!now) {
        // Routines end with deactivation, before the disable hooks run.
        std::vector<Entity*> stack{this};
        while (!stack.empty()) {
            Entity* e = stack.back();
            stack.pop_back();
            if (e->routines) e->routines->StopAll();
            for (Transform* child : e->transform.Children()) stack.push_back(&child->GetEntity());
        }
    }
    RefreshSubtree();
}

void Entity::RefreshSubtree() {
    // Hooks may add components or reparent children: index loop and a copy of the children.
    for (std::size_t i = 0; i < components.size(); ++i) components[i]->Refresh();
    const std::vector<Transform*> children = transform.Children();
    for (Transform* child : children) child->GetEntity().RefreshSubtree();
}

}  // namespace engine
