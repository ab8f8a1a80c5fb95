#pragma once
// The world the game runs in: every entity, the behaviours to call each frame, the routine runners
// and the per-scene systems (the physics world is one). One Scene lives as long as its Engine; a scene
// change clears what is not kept across scenes and builds the next scene's content into it.
//
// Creating and destroying is allowed from inside any hook. A created entity's components get OnCreate
// at once (or, while a scene or template is being built, when the build ends); its behaviours start
// in the next start phase. Destroy takes effect at the end of the frame.

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneSystem.h"

namespace engine {

class Behaviour;
class Component;

class Scene {
public:
    Scene() = default;
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& Name() const { return name; }
    int BuildIndex() const { return buildIndex; }  // -1 before the first scene is loaded

    Entity& CreateEntity(std::string entityName = "Entity", Entity* parent = nullptr);

    // Components added between these calls get OnCreate in EndConstruction, in the order they were
    // added, once every entity of the build exists. Calls nest.
    void BeginConstruction() { ++constructing; }
    void EndConstruction();
    bool IsConstructing() const { return constructing > 0; }

    // Ends the entity and its children at the end of this frame, or once delaySeconds of game time
    // have passed. Destroying twice is harmless.
    void Destroy(Entity& entity, float delaySeconds = 0.0f);
    void Destroy(Component& component);

    // The first live (active in the hierarchy, not being destroyed) entity with the tag or name.
    Entity* FindWithTag(std::string_view tag) const;
    std::vector<Entity*> FindAllWithTag(std::string_view tag) const;
    Entity* Find(std::string_view entityName) const;
    // The first component of kind T on a live entity, in order of creation.
    template <class T>
    T* FindObjectOfType() const;
    template <class T>
    std::vector<T*> FindObjectsOfType() const;

    // The scene's system of kind T, made on first use.
    template <class T>
    T& System();
    template <class T>
    T* FindSystem() const;

    std::size_t EntityCount() const { return entities.size(); }
    const std::vector<std::unique_ptr<Entity>>& Entities() const { return entities; }

    // Engine side: the phases of a frame, in order.
    void StartNewBehaviours();
    void FixedUpdate(float stepSeconds);
    void Update();
    void StepRoutines();
    void LateUpdate();
    void EndOfFrame();
    // Ends every entity not kept across scenes at once (their hooks run), then names the scene.
    void BeginSceneChange(std::string sceneName, int index);
    // Ends every entity, kept ones included (engine shutdown).
    void DestroyAll();

    // For Entity.
    void RegisterBehaviour(Behaviour& behaviour);
    void RegisterRoutineOwner(Entity& entity);
    void DeferAwake(Component& component) { deferredAwake.emplace_back(&component); }

private:
    struct DelayedDestroy {
        Ref<Entity> entity;
        double at = 0.0;  // game time
    };

    bool IsLive(const Entity& entity) const { return !entity.IsDestroying() && entity.ActiveInHierarchy(); }
    void MarkDestroying(Entity& entity);
    // Runs the destroy hooks of everything requested and frees it; hooks may request more.
    void ProcessDestroys();

    std::string name;
    int buildIndex = -1;
    std::vector<std::unique_ptr<Entity>> entities;
    std::vector<Behaviour*> behaviours;
    std::vector<Behaviour*> pendingStart;
    std::vector<Entity*> routineOwners;
    std::vector<Ref<Component>> deferredAwake;
    std::vector<Ref<Entity>> entityDestroys;
    std::vector<Ref<Component>> componentDestroys;
    std::vector<DelayedDestroy> delayedDestroys;
    std::vector<std::pair<std::type_index, std::unique_ptr<SceneSystem>>> systems;
    int constructing = 0;
};

template <class T>
T* Scene::FindObjectOfType() const {
    for (const auto& e : entities) {
        if (!IsLive(*e)) continue;
        if (T* found = e->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> Scene::FindObjectsOfType() const {
    std::vector<T*> out;
    for (const auto& e : entities) {
        if (!IsLive(*e)) continue;
        for (T* found : e->GetComponents<T>()) out.push_back(found);
    }
    return out;
}

template <class T>
T& Scene::System() {
    if (T* found = FindSystem<T>()) return *found;
    auto owned = std::make_unique<T>(*this);
    T& ref = *owned;
    systems.emplace_back(std::type_index(typeid(T)), std::move(owned));
    return ref;
}

template <class T>
T* Scene::FindSystem() const {
    for (const auto& [type, system] : systems) {
        if (type == std::type_index(typeid(T))) return static_cast<T*>(system.get());
    }
    return nullptr;
}

}  // namespace engine
