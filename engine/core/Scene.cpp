/*
 * Keeps the world's entities in creation order and takes them through the phases of a frame.
 * Destroy only flags objects and queues weak handles; ProcessDestroys later runs their hooks,
 * drops the raw pointers to them from the behaviour and routine lists, and only then frees them.
 * The phases walk those lists by index while hooks add to them, so EndOfFrame and the other
 * callers of ProcessDestroys must not run from inside a phase.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// Destroy hooks that keep destroying more objects settle within a few rounds; a hook that destroys
// without end would otherwise hang the frame.
constexpr int kMaximumDestroyRounds = 64;

template <class T>
void ForSnapshot(const std::vector<T*>& list, auto&& fn) {
    // Hooks may append to the list; what they add waits for the next frame.
    const std::size_t count = list.size();
    // Indexing is needed because an append may reallocate the vector. The list must not shrink
    // meanwhile, as count is read only once.
    for (std::size_t i = 0; i < count; ++i) fn(list[i]);
}

bool Runs(const Behaviour* b) {
    return b->IsStarted() && b->IsActiveAndEnabled() && !b->IsDestroying();
}

}  // namespace

Scene::~Scene() {
    DestroyAll();
}

Entity& Scene::CreateEntity(std::string entityName, Entity* parent) {
    entities.push_back(std::make_unique<Entity>(*this, std::move(entityName)));
    Entity& entity = *entities.back();
    if (parent) entity.SetParent(parent, false);
    return entity;
}

void Scene::EndConstruction() {
    if (constructing == 0) return;
    // Only the outermost call goes on: with two nested builds the counter drops from 2 to 1 and
    // returns, then from 1 to 0 and handles the deferred components.
    if (--constructing > 0) return;
    // OnCreate of one component may add more; those are created in the same pass.
    for (std::size_t i = 0; i < deferredAwake.size(); ++i) {
        // The pointer is copied out because Refresh may lead to an append that moves the elements;
        // a component freed since it was deferred reads null.
        Component* c = deferredAwake[i].Get();
        if (!c) continue;
        c->awakePending = false;
        c->Refresh();
    }
    deferredAwake.clear();
}

void Scene::Destroy(Entity& entity, float delaySeconds) {
    if (entity.IsDestroying()) return;
    if (delaySeconds > 0.0f) {
        // Only a deadline is recorded: 2 s asked at game time 10 falls due at 12. The entity is
        // not marked yet, so an immediate Destroy can still end it sooner.
        delayedDestroys.push_back({Ref<Entity>(entity), Time::ElapsedPrecise() + delaySeconds});
        return;
    }
    // The whole subtree is marked but only its root is queued; ProcessDestroys finds the children
    // itself.
    MarkDestroying(entity);
    entityDestroys.emplace_back(entity);
}

void Scene::Destroy(Component& component) {
    if (component.destroying) return;
    component.destroying = true;
    componentDestroys.emplace_back(component);
}

// Marking works at once, so lookups and update passes skip the subtree before its hooks have run,
// and further Destroy calls on what is marked return early.
void Scene::MarkDestroying(Entity& entity) {
    entity.destroying = true;
    for (auto& c : entity.components) c->destroying = true;
    for (Transform* child : entity.transform.Children()) MarkDestroying(child->GetEntity());
}

Entity* Scene::FindWithTag(std::string_view tag) const {
    for (const auto& e : entities) {
        if (IsLive(*e) && e->CompareTag(tag)) return e.get();
    }
    return nullptr;
}

std::vector<Entity*> Scene::FindAllWithTag(std::string_view tag) const {
    std::vector<Entity*> out;
    for (const auto& e : entities) {
        if (IsLive(*e) && e->CompareTag(tag)) out.push_back(e.get());
    }
    return out;
}

Entity* Scene::Find(std::string_view entityName) const {
    for (const auto& e : entities) {
        if (IsLive(*e) && e->Name() == entityName) return e.get();
    }
    return nullptr;
}

void Scene::RegisterBehaviour(Behaviour& behaviour) {
    behaviours.push_back(&behaviour);
    pendingStart.push_back(&behaviour);
}

void Scene::RegisterRoutineOwner(Entity& entity) {
    routineOwners.push_back(&entity);
}

void Scene::StartNewBehaviours() {
    // A behaviour starts on the first frame it is enabled and active; until then it stays pending.
    // Compacted in place: a scene holds many waiting behaviours (hidden panels), every frame.
    const std::size_t count = pendingStart.size();
    // Entries that must wait slide down to the front. With A, B, C pending and B inactive, A and C
    // start, B moves to slot 0 and kept ends at 1; erasing slots 1 and 2 leaves B followed by
    // whatever OnStart appended.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* b = pendingStart[i];
        if (b->destroyed) continue;
        if (!b->IsActiveAndEnabled() || b->IsDestroying()) {
            pendingStart[kept++] = b;
            continue;
        }
        b->started = true;
        b->OnStart();  // may append behaviours it creates: they start next frame
    }
    pendingStart.erase(pendingStart.begin() + std::ptrdiff_t(kept),
                       pendingStart.begin() + std::ptrdiff_t(count));
}

void Scene::FixedUpdate(float stepSeconds) {
    ForSnapshot(behaviours, [](Behaviour* b) {
        if (Runs(b)) b->OnFixedUpdate();
    });
    for (std::size_t i = 0; i < systems.size(); ++i) systems[i].second->FixedStep(stepSeconds);
}

void Scene::Update() {
    ForSnapshot(behaviours, [](Behaviour* b) {
        if (Runs(b)) b->OnUpdate();
    });
}

void Scene::StepRoutines() {
    ForSnapshot(routineOwners, [this](Entity* e) {
        if (IsLive(*e) && e->routines) e->routines->Step();
    });
}

void Scene::LateUpdate() {
    ForSnapshot(behaviours, [](Behaviour* b) {
        if (Runs(b)) b->OnLateUpdate();
    });
}

void Scene::EndOfFrame() {
    const double now = Time::ElapsedPrecise();
    for (auto& d : delayedDestroys) {
        // The tolerance absorbs rounding in the clock. Destroy is called without a delay, so it
        // does not append to the list being walked.
        if (d.entity && now + 1e-9 >= d.at) {
            Destroy(*d.entity);
            d.entity.Reset();
        }
    }
    std::erase_if(delayedDestroys, [](const DelayedDestroy& d) { return !d.entity; });
    ProcessDestroys();
    for (std::size_t i = 0; i < systems.size(); ++i) systems[i].second->EndOfFrame();
}

void Scene::ProcessDestroys() {
    // Both collections span all rounds. Nothing gathered is freed until the rounds end, so the
    // pointers stay valid, and the set keeps an entity requested both directly and through its
    // parent from being handled twice.
    std::unordered_set<const Entity*> goneEntities;
    std::vector<Component*> goneComponents;
    for (int round = 0; round < kMaximumDestroyRounds; ++round) {
        if (entityDestroys.empty() && componentDestroys.empty()) break;
        std::vector<Ref<Entity>> entityBatch;
        std::vector<Ref<Component>> componentBatch;
        // Swapping empties the members, so a Destroy made by a hook lands in the next round
        // instead of growing the batch being walked.
        entityBatch.swap(entityDestroys);
        componentBatch.swap(componentDestroys);
        for (auto& ref : componentBatch) {
            Component* c = ref.Get();
            if (!c || c->destroyed) continue;
            if (auto* b = dynamic_cast<Behaviour*>(c)) b->StopAllRoutines();
            c->RunDestroyHooks();
            goneComponents.push_back(c);
        }
        for (auto& ref : entityBatch) {
            Entity* root = ref.Get();
            if (!root) continue;
            // Children first, each entity's components in order; routines end before any hook.
            std::vector<Entity*> order;
            // Parents enter order before their descendants, so walking it backwards puts children
            // first. For root R with children A and B, B is popped before A, order becomes R, B,
            // A, and the hooks run for A, B, R.
            std::vector<Entity*> stack{root};
            while (!stack.empty()) {
                Entity* e = stack.back();
                stack.pop_back();
                if (!goneEntities.insert(e).second) continue;
                order.push_back(e);
                for (Transform* child : e->transform.Children()) stack.push_back(&child->GetEntity());
            }
            for (Entity* e : order) {
                if (e->routines) e->routines->StopAll();
            }
            for (auto it = order.rbegin(); it != order.rend(); ++it) {
                Entity* e = *it;
                for (std::size_t i = 0; i < e->components.size(); ++i) e->components[i]->RunDestroyHooks();
            }
        }
    }
    if (!entityDestroys.empty() || !componentDestroys.empty()) {
        Log::PlatformError("destroy hooks kept destroying objects; the rest waits for the next frame");
    }
    if (goneEntities.empty() && goneComponents.empty()) return;

    // Forget every pointer to what goes, then free it.
    auto gone = [&](const Behaviour* b) { return b->destroyed || goneEntities.count(&b->GetEntity()) > 0; };
    // The test reads the behaviour and its entity, so these lists are filtered while both still
    // exist. Entities are freed last because the loop over components asks each for its owner.
    std::erase_if(behaviours, gone);
    std::erase_if(pendingStart, gone);
    std::erase_if(routineOwners, [&](const Entity* e) { return goneEntities.count(e) > 0; });
    for (Component* c : goneComponents) {
        Entity& owner = c->GetEntity();
        if (goneEntities.count(&owner)) continue;  // freed with its entity
        std::erase_if(owner.components, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    std::erase_if(entities,
                  [&](const std::unique_ptr<Entity>& e) { return goneEntities.count(e.get()) > 0; });
}

void Scene::BeginSceneChange(std::string sceneName, int index) {
    for (const auto& e : entities) {
        if (e->Parent() == nullptr && !e->IsKeptAcrossScenes()) Destroy(*e);
    }
    ProcessDestroys();
    // Delayed destroys of kept entities still stand; those of the ended ones read empty now.
    std::erase_if(delayedDestroys, [](const DelayedDestroy& d) { return !d.entity; });
    // The hooks of the ended entities have run by now and still saw the old name and index.
    name = std::move(sceneName);
    buildIndex = index;
}

void Scene::DestroyAll() {
    for (const auto& e : entities) {
        if (e->Parent() == nullptr) Destroy(*e);
    }
    ProcessDestroys();
    delayedDestroys.clear();
    // Systems go after the entities, so destroy hooks can still reach them.
    systems.clear();
}

}  // namespace engine
