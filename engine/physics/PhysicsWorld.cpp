#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/Collider.h"
#include "engine/physics/OverlapQuery.h"
#include "engine/physics/RigidBody.h"

namespace engine {
namespace {

// Broadphase groups. Triggers filter out every pair (mask 0): they take no part in the simulation,
// and Bullet's own ray callbacks (the raycast vehicle's among them) never stop at them. Our queries
// and the trigger pass find them through the broadphase directly.
constexpr int kGroupDynamic = btBroadphaseProxy::DefaultFilter;
constexpr int kGroupStatic = btBroadphaseProxy::StaticFilter;
constexpr int kGroupKinematic = btBroadphaseProxy::KinematicFilter;
constexpr int kGroupTrigger = btBroadphaseProxy::SensorTrigger;
// Bullet tests a pair only if each side's mask contains the other's group.
constexpr int kMaskDynamic = btBroadphaseProxy::AllFilter & ~kGroupTrigger;
// Static and kinematic objects have nothing to say to each other.
constexpr int kMaskFixed = btBroadphaseProxy::AllFilter & ~(kGroupStatic | kGroupKinematic | kGroupTrigger);

struct Placement {
    Vector3 position;
    Quaternion rotation;
};

// Where a collider's shape sits in the world.
Placement ShapePlacement(const Transform& t, const Vector3& localOrigin) {
    return {t.TransformPoint(localOrigin), t.Rotation()};
}

// An entity mirrored by a scale of -2 gets the same shape size as one scaled by 2.
Vector3 AbsoluteScale(const Transform& t) {
    return glm::abs(t.LossyScale());
}

// Bullet places a body by its centre of mass, an entity by its own origin. With the entity
// unrotated at (0, 2, 0) and the centre at (0, -0.5, 0), the frame lies at (0, 1.5, 0). PullBodies
// does the reverse, so the two must change together.
btTransform BodyFrame(const Vector3& position, const Quaternion& rotation, const Vector3& centreOfMass) {
    return ToBullet(position + rotation * centreOfMass, rotation);
}

// Gathers the simulated bodies for WakeBodiesAround; static and kinematic ones are passed over.
// Returning true keeps the search going.
struct BodyCollector final : btBroadphaseAabbCallback {
    std::vector<btRigidBody*> found;
    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
        if (auto* rigid = btRigidBody::upcast(object); rigid && !rigid->isStaticOrKinematicObject()) {
            found.push_back(rigid);
        }
        return true;
    }
};

// Whether the segment from -> from + along meets the box low..high (slabs, one axis at a time).
bool SegmentMeetsBox(const btVector3& from, const btVector3& along, const btVector3& low,
                     const btVector3& high) {
    btScalar enter = 0.0f, leave = 1.0f;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(along[i]) < btScalar(1e-12)) {
            if (from[i] < low[i] || from[i] > high[i]) return false;
            continue;
        }
        btScalar near = (low[i] - from[i]) / along[i];
        btScalar far = (high[i] - from[i]) / along[i];
        if (near > far) std::swap(near, far);
        enter = std::max(enter, near);
        leave = std::min(leave, far);
        if (enter > leave) return false;
    }
    return true;
}

// Filters a Bullet ray by layer and trigger flag, and keeps hits by collider rather than by Bullet
// object. In nearest mode the ray shortens with an accepted hit and the list holds at most one
// entry; in all mode the ray keeps its full length.
class RayCollector final : public btCollisionWorld::RayResultCallback {
public:
    RayCollector(std::uint32_t layerMask, bool hitTriggers, bool all)
        : layerMask(layerMask), hitTriggers(hitTriggers), all(all) {
        // Bullet's default ray test against convex shapes is off by tens of centimetres on large boxes.
        m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    }

    struct Hit {
        Collider* collider;
        btScalar fraction;
        btVector3 normal;
    };
    std::vector<Hit> hits;  // one per collider, its nearest

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (PhysicsWorld::RigidBodyOf(object)) return true;  // its parts are judged one by one
        const Collider* collider = PhysicsWorld::ColliderOf(object);
        return collider && Accepts(*collider);
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        const auto* info = result.m_localShapeInfo;
        // A compound reports its child's index this way; a mesh reports a triangle, which we ignore.
        const int child = info && info->m_shapePart == -1 ? info->m_triangleIndex : -1;
        Collider* collider = PhysicsWorld::ColliderOf(result.m_collisionObject, child);
        // A refused part must not shorten the ray, or it would hide an accepted collider behind
        // it. Returning the present fraction leaves the search as it was.
        if (!collider || !Accepts(*collider)) return m_closestHitFraction;
        const btVector3 normal =
            normalInWorldSpace
                ? result.m_hitNormalLocal
                : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        if (all) {
            auto it =
                std::find_if(hits.begin(), hits.end(), [&](const Hit& h) { return h.collider == collider; });
            // A mesh can report several triangles, in no order of distance. If 0.6 and then 0.4
            // arrive for one collider, the second replaces the first; a later 0.7 is ignored.
            if (it == hits.end()) {
                hits.push_back({collider, result.m_hitFraction, normal});
            } else if (result.m_hitFraction < it->fraction) {
                *it = {collider, result.m_hitFraction, normal};
            }
            return m_closestHitFraction;  // stays 1: every object along the ray is tested
        }
        // On an exact tie the hit that came first stays.
        if (result.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        hits.assign(1, {collider, result.m_hitFraction, normal});
        return result.m_hitFraction;
    }

private:
    bool Accepts(const Collider& collider) const {
        return (collider.GetEntity().LayerBit() & layerMask) != 0 && (hitTriggers || !collider.IsTrigger());
    }

    std::uint32_t layerMask;
    bool hitTriggers;
    bool all;
};

}  // namespace

namespace {

// Bullet's pools of contact manifolds and collision algorithms are made whole with the world, every
// slot written (4,096 of each by default: 4.4 MB). A driving map keeps well under a few hundred pairs
// in contact; past the pools' size Bullet takes each further one from the heap.
btDefaultCollisionConstructionInfo PoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = PhysicsWorld::kPooledContacts;
    info.m_defaultMaxCollisionAlgorithmPoolSize = PhysicsWorld::kPooledContacts;
    return info;
}

}  // namespace

PhysicsWorld::PhysicsWorld(Scene& scene)
    : SceneSystem(scene),
      configuration(std::make_unique<btDefaultCollisionConfiguration>(PoolSizes())),
      dispatcher(std::make_unique<btCollisionDispatcher>(configuration.get())),
      broadphase(std::make_unique<btDbvtBroadphase>()),
      solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world(std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                      configuration.get())) {
    world->setGravity(ToBullet(gravity));
    // Static objects and triggers are put in the broadphase when they move, not on every step.
    world->setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld() {
    for (Collider* c : Colliders()) {
        DetachObject(*c);
        c->world = nullptr;
        c->body = nullptr;
        c->role = Collider::Role::None;
    }
    for (RigidBody* b : bodies) {
        TakeOut(*b);
        b->world = nullptr;
    }
}

void PhysicsWorld::SetGravity(const Vector3& value) {
    gravity = value;
    world->setGravity(ToBullet(value));
    for (RigidBody* b : bodies) {
        if (b->useGravity) b->body->activate(true);
    }
}

// The action is borrowed, not owned: it has to be taken out with RemoveAction before it is
// destroyed, since Bullet calls it during a step.
void PhysicsWorld::AddAction(btActionInterface& action) {
    world->addAction(&action);
}

void PhysicsWorld::RemoveAction(btActionInterface& action) {
    world->removeAction(&action);
}

// The user index says what the user pointer holds, so it is checked before the cast; an object
// with neither tag gives null. A compound's child index is also an index into parts, because
// Rebuild fills both in the same order.
Collider* PhysicsWorld::ColliderOf(const btCollisionObject* object, int childIndex) {
    if (!object) return nullptr;
    if (object->getUserIndex() == kColliderObjectTag) return static_cast<Collider*>(object->getUserPointer());
    if (object->getUserIndex() != kBodyObjectTag) return nullptr;
    const auto* body = static_cast<const RigidBody*>(object->getUserPointer());
    if (body->parts.empty()) return nullptr;
    // Without a usable index the first part answers for the body: with three parts, -1 and 3 both
    // give part 0, while 2 gives the last.
    if (childIndex < 0 || childIndex >= int(body->parts.size())) childIndex = 0;
    return body->parts[std::size_t(childIndex)];
}

RigidBody* PhysicsWorld::RigidBodyOf(const btCollisionObject* object) {
    if (!object || object->getUserIndex() != kBodyObjectTag) return nullptr;
    return static_cast<RigidBody*>(object->getUserPointer());
}

// ---- Joining and leaving ----

void PhysicsWorld::Join(Collider& collider) {
    assert(!collider.world && "a collider joins its world once");
    collider.world = this;
    if (collider.serial == 0) collider.serial = nextSerial++;
    collider.role = Collider::Role::None;
    collider.needsAttach = true;
    collider.slot = colliders.size();
    colliders.push_back(&collider);
    dirty = true;
}

std::vector<Collider*>& PhysicsWorld::Colliders() {
    if (colliderHoles == 0) return colliders;
    std::erase(colliders, nullptr);
    for (std::size_t i = 0; i < colliders.size(); ++i) colliders[i]->slot = i;
    colliderHoles = 0;
    return colliders;
}

void PhysicsWorld::Leave(Collider& collider, bool destroying) {
    triggers.Forget(collider, destroying);
    if (collider.role == Collider::Role::Part) {
        RigidBody& body = *collider.body;
        collider.role = Collider::Role::None;
        collider.body = nullptr;
        // At once: the compound must not keep pointing at a shape that may be freed.
        Rebuild(body);
    } else {
        DetachObject(collider);
    }
    assert(colliders[collider.slot] == &collider);
    colliders[collider.slot] = nullptr;
    ++colliderHoles;
    collider.world = nullptr;
    collider.body = nullptr;
    collider.needsAttach = true;
}

void PhysicsWorld::Join(RigidBody& body) {
    assert(!body.world && "a rigid body joins its world once");
    body.world = this;
    if (body.serial == 0) body.serial = nextSerial++;
    body.partsDirty = true;
    bodies.push_back(&body);
    dirty = true;
}

void PhysicsWorld::Leave(RigidBody& body) {
    TakeOut(body);
    for (Collider* c : Colliders()) {
        if (c->body != &body) continue;
        if (c->role == Collider::Role::Part) {
            c->role = Collider::Role::None;  // it stands alone from now on
            c->needsAttach = true;
        }
        c->body = nullptr;
    }
    std::erase(bodies, &body);
    body.world = nullptr;
    dirty = true;
}

RigidBody* PhysicsWorld::FindBody(const Collider& collider) const {
    // Without a list per entity: this runs for every collider whenever a body joins or leaves (each
    // traffic car that comes or goes).
    const auto inThisWorld = [this](const RigidBody& candidate) { return candidate.world == this; };
    for (const Entity* e = &collider.GetEntity(); e; e = e->Parent()) {
        if (RigidBody* found = e->FindComponent<RigidBody>(inThisWorld)) return found;
    }
    return nullptr;
}

void PhysicsWorld::Refresh() {
    if (!dirty) return;
    dirty = false;
    using Role = Collider::Role;
    const std::vector<Collider*>& all = Colliders();

    // What changes. A mesh or height field under a body still stands alone (and is warned about).
    std::vector<RigidBody*> wanted(all.size(), nullptr);
    std::vector<Role> roles(all.size(), Role::None);
    for (std::size_t i = 0; i < all.size(); ++i) {
        Collider& c = *all[i];
        RigidBody* want = FindBody(c);
        if (want && !c.trigger && !c.CanBePartOfBody()) {
            if (c.needsAttach)
                Log::Warning("a mesh or terrain collider on '" + c.GetEntity().Name() +
                             "' stays static: it cannot be part of a rigid body");
            want = nullptr;
        }
        const Role role = c.trigger ? Role::Trigger : (want ? Role::Part : Role::Static);
        wanted[i] = want;
        roles[i] = role;
        if (c.needsAttach || c.shapeDirty || role != c.role || (role == Role::Part && want != c.body)) {
            c.needsAttach = true;
            if (c.role == Role::Part) c.body->partsDirty = true;
            if (role == Role::Part) want->partsDirty = true;
        } else if (role == Role::Trigger) {
            c.body = want;
        }
    }
    // Bodies whose parts change leave Bullet before any shape is rebuilt, so that nothing points at
    // a freed shape.
    for (RigidBody* b : bodies) {
        if (b->partsDirty) TakeOut(*b);
    }
    for (std::size_t i = 0; i < all.size(); ++i) {
        Collider& c = *all[i];
        if (!c.needsAttach) continue;
        DetachObject(c);
        c.role = roles[i];
        c.body = wanted[i];
        const Vector3 scale = AbsoluteScale(c.GetTransform());
        if (c.shapeDirty || !c.shape || scale != c.shapeScale) {
            c.shape = c.MakeShape(scale);
            c.shape->setUserPointer(&c);
            c.shapeScale = scale;
            c.shapeDirty = false;
        }
        if (c.role != Role::Part) AttachObject(c);
        c.needsAttach = false;
    }
    for (RigidBody* b : bodies) {
        if (b->partsDirty || !b->inWorld) Rebuild(*b);
    }
}

void PhysicsWorld::DetachObject(Collider& collider) {
    using Role = Collider::Role;
    if (collider.role != Role::Static && collider.role != Role::Trigger) return;
    // Bodies resting on a static collider that goes must fall.
    if (collider.role == Role::Static) {
        WakeBodiesAround(*collider.object);
        ++staticsChanges;
    } else {
        knownStatics.erase(&collider);
    }
    world->removeCollisionObject(collider.object.get());
    collider.role = Role::None;
}

void PhysicsWorld::AttachObject(Collider& collider) {
    if (!collider.object) {
        collider.object = std::make_unique<btCollisionObject>();
        collider.object->setUserPointer(&collider);
        collider.object->setUserIndex(kColliderObjectTag);
    }
    btCollisionObject& object = *collider.object;
    object.setCollisionShape(collider.shape.get());
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (collider.role == Collider::Role::Trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object.setCollisionFlags(flags);
    // A static object sleeps: the world leaves its bounding box alone until we move it. A trigger
    // stays awake, because Bullet's box-box test inside a compound skips two sleeping objects, and a
    // car that stopped in a trigger falls asleep there.
    object.forceActivationState(collider.role == Collider::Role::Trigger ? DISABLE_DEACTIVATION
                                                                         : ISLAND_SLEEPING);
    const Transform& t = collider.GetTransform();
    const Placement p = ShapePlacement(t, collider.centre + collider.ShapeOrigin());
    object.setWorldTransform(ToBullet(p.position, p.rotation));
    if (collider.role != Collider::Role::Trigger) ++staticsChanges;
    collider.lastPosition = t.Position();
    collider.lastRotation = t.Rotation();
    collider.lastPlacementStamp = t.PlacementStamp();
    if (collider.role == Collider::Role::Trigger) {
        world->addCollisionObject(&object, kGroupTrigger, 0);
    } else {
        world->addCollisionObject(&object, kGroupStatic, kMaskFixed);
        WakeBodiesAround(object);
    }
}

// Leaves the body out of Bullet with an empty compound. It may run twice in a row, as when Refresh
// takes a body out and Rebuild does so again.
void PhysicsWorld::TakeOut(RigidBody& body) {
    if (body.inWorld) {
        world->removeRigidBody(body.body.get());
        body.inWorld = false;
    }
    // Bullet fills a removed child's place with the last child. Going from the back, the removed
    // child is the last one and no other index changes.
    for (int i = body.compound->getNumChildShapes() - 1; i >= 0; --i)
        body.compound->removeChildShapeByIndex(i);
    body.parts.clear();
    body.partsDirty = true;
}

void PhysicsWorld::Rebuild(RigidBody& body) {
    TakeOut(body);
    for (Collider* c : Colliders()) {
        if (c->role == Collider::Role::Part && c->body == &body) body.parts.push_back(c);
    }
    std::sort(body.parts.begin(), body.parts.end(),
              [](const Collider* a, const Collider* b) { return a->serial < b->serial; });
    const Transform& t = body.GetTransform();
    const Vector3 position = t.Position();
    const Quaternion rotation = t.Rotation();
    const Quaternion inverse = Inverse(rotation);
    const Vector3 centreOfMass = body.CentreOffset();
    for (std::size_t i = 0; i < body.parts.size(); ++i) {
        Collider& c = *body.parts[i];
        const Placement p = ShapePlacement(c.GetTransform(), c.centre + c.ShapeOrigin());
        c.lastPartPosition = inverse * (p.position - position);
        c.lastPartRotation = inverse * p.rotation;
        c.childIndex = int(i);
        body.compound->addChildShape(ToBullet(c.lastPartPosition - centreOfMass, c.lastPartRotation),
                                     c.shape.get());
    }
    btRigidBody& rigid = *body.body;
    rigid.setCollisionShape(body.parts.empty() ? static_cast<btCollisionShape*>(body.emptyShape.get())
                                               : body.compound.get());
    const btTransform frame = BodyFrame(position, rotation, centreOfMass);
    rigid.setWorldTransform(frame);
    rigid.setInterpolationWorldTransform(frame);
    body.lastPosition = position;
    body.lastRotation = rotation;
    body.ApplySettings();
    if (body.kinematic) {
        world->addRigidBody(&rigid, kGroupKinematic, kMaskFixed);
    } else {
        world->addRigidBody(&rigid, kGroupDynamic, kMaskDynamic);
    }
    body.inWorld = true;
    body.partsDirty = false;
}

// Compares bounding boxes only, so a body that is near but not touching may wake too.
void PhysicsWorld::WakeBodiesAround(const btCollisionObject& object) {
    btVector3 low, high;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), low, high);
    BodyCollector near;
    broadphase->aabbTest(low, high, near);
    for (btRigidBody* rigid : near.found) rigid->activate(true);
}

// ---- The step ----

void PhysicsWorld::FixedStep(float seconds) {
    // Colliders and bodies that joined since the last step enter Bullet here and take part in this
    // one.
    Refresh();
    FollowTransforms(Collider::Role::Static);
    PushBodies();
    Refresh();  // moves may have shown a collider put under a body, or rescaled
    // With zero sub-steps Bullet advances once by the whole time given, without its own
    // accumulator: 0.02 means one step of 0.02.
    world->stepSimulation(seconds, 0, seconds);
    PullBodies();
    // Triggers follow only now, so that one carried by a body is tested where the body ended up,
    // not where it began.
    FollowTransforms(Collider::Role::Trigger);
    // A trigger found rescaled was only marked, and needs its new shape before the pairs are
    // sought.
    Refresh();
    world->updateAabbs();  // the bodies have moved since Bullet last looked
    triggers.Update(FindTriggerPairs());
}

// Brings Bullet in line with the transforms without simulating. The queries run only Refresh, so a
// collider moved through its transform is found at its new place after this call or a FixedStep.
void PhysicsWorld::SyncTransforms() {
    Refresh();
    FollowTransforms(Collider::Role::Static);
    PushBodies();
    FollowTransforms(Collider::Role::Trigger);
    Refresh();
    // Covers awake objects only; a static collider's box was updated when it moved.
    world->updateAabbs();
}

void PhysicsWorld::FollowTransforms(Collider::Role role) {
    using Role = Collider::Role;
    for (Collider* c : Colliders()) {
        if (c->role != role) continue;
        const Transform& t = c->GetTransform();
        // Most static colliders and triggers never move: an unchanged stamp skips the placement maths.
        const std::uint64_t stamp = t.PlacementStamp();
        if (stamp == c->lastPlacementStamp) continue;
        const Vector3 position = t.Position();
        const Quaternion rotation = t.Rotation();
        // A collider rescaled where it stands has not moved, but its shape must be rebuilt below.
        if (position == c->lastPosition && rotation == c->lastRotation && AbsoluteScale(t) == c->shapeScale) {
            c->lastPlacementStamp = stamp;
            continue;
        }
        // A moved collider may have been rescaled, or a static one put under a body: Refresh rebuilds it.
        if (AbsoluteScale(t) != c->shapeScale ||
            (role == Role::Static && c->CanBePartOfBody() && FindBody(*c))) {
            c->needsAttach = true;
            dirty = true;
            continue;
        }
        if (role == Role::Trigger) c->body = FindBody(*c);
        // Bodies asleep on a static collider, where it was or where it goes, must notice the move.
        if (role == Role::Static) WakeBodiesAround(*c->object);
        const Placement p = ShapePlacement(t, c->centre + c->ShapeOrigin());
        c->object->setWorldTransform(ToBullet(p.position, p.rotation));
        if (role == Role::Static) ++staticsChanges;
        world->updateSingleAabb(c->object.get());
        if (role == Role::Static) WakeBodiesAround(*c->object);
        c->lastPosition = position;
        c->lastRotation = rotation;
        c->lastPlacementStamp = stamp;
    }
}

// Carries entity moves and requested moves into Bullet. A kinematic body is given a target for the
// step; a dynamic one is put in its new place at once, with its velocity left as it is.
void PhysicsWorld::PushBodies() {
    for (RigidBody* b : bodies) {
        if (!b->inWorld) continue;
        Transform& t = b->GetTransform();
        btRigidBody& rigid = *b->body;
        const Vector3 centreOfMass = b->CentreOffset();
        if (b->kinematic) {
            // Bullet derives the velocity from the move, so the body pushes what is in its way.
            const Vector3 position = b->movePosition.value_or(t.Position());
            const Quaternion rotation = b->moveRotation.value_or(t.Rotation());
            // Only the world transform is set: the interpolation transform keeps the old place,
            // and the gap between them gives the velocity. The request stays stored until
            // PullBodies writes it to the entity.
            rigid.setWorldTransform(BodyFrame(position, rotation, centreOfMass));
        } else {
            if (b->movePosition) t.SetPosition(*b->movePosition);
            if (b->moveRotation) t.SetRotation(*b->moveRotation);
            b->movePosition.reset();
            b->moveRotation.reset();
            const Vector3 position = t.Position();
            const Quaternion rotation = t.Rotation();
            // PullBodies records what it wrote, so a difference here means that something else
            // moved the entity. Without that record, a simulated move would count as a teleport on
            // the next step and keep the body awake.
            if (position != b->lastPosition || rotation != b->lastRotation) {
                const btTransform frame = BodyFrame(position, rotation, centreOfMass);
                rigid.setWorldTransform(frame);
                rigid.setInterpolationWorldTransform(frame);
                rigid.activate(true);
                world->updateSingleAabb(&rigid);
                b->lastPosition = position;
                b->lastRotation = rotation;
            }
        }
        // Parts on child entities follow those entities within the body.
        const Vector3 position = t.Position();
        const Quaternion inverse = Inverse(t.Rotation());
        bool moved = false;
        for (Collider* c : b->parts) {
            // A part on the body's own entity shares its transform, so it cannot move relative to
            // it.
            if (&c->GetEntity() == &b->GetEntity()) continue;
            const Transform& ct = c->GetTransform();
            if (!ct.IsChildOf(t)) {
                // The entity has left the body's hierarchy. Refresh finds the collider's new role
                // and rebuilds the body it was part of.
                c->needsAttach = true;
                dirty = true;
                continue;
            }
            const Placement p = ShapePlacement(ct, c->centre + c->ShapeOrigin());
            const Vector3 relative = inverse * (p.position - position);
            const Quaternion relativeRotation = inverse * p.rotation;
            if (relative == c->lastPartPosition && relativeRotation == c->lastPartRotation) continue;
            c->lastPartPosition = relative;
            c->lastPartRotation = relativeRotation;
            // False puts off the compound's bounds: moving five parts costs one recalculation
            // below instead of five.
            b->compound->updateChildTransform(c->childIndex,
                                              ToBullet(relative - centreOfMass, relativeRotation), false);
            moved = true;
        }
        if (moved) {
            b->compound->recalculateLocalAabb();
            rigid.activate(true);
        }
    }
}

// Writes the outcome of the step to the entities. A kinematic body's request is applied and
// cleared only now, after Bullet has used it.
void PhysicsWorld::PullBodies() {
    for (RigidBody* b : bodies) {
        if (!b->inWorld) continue;
        Transform& t = b->GetTransform();
        if (b->kinematic) {
            if (b->movePosition) t.SetPosition(*b->movePosition);
            if (b->moveRotation) t.SetRotation(*b->moveRotation);
            b->movePosition.reset();
            b->moveRotation.reset();
            continue;
        }
        if (!b->body->isActive()) continue;  // asleep: it has not moved
        const btTransform& frame = b->body->getWorldTransform();
        const Quaternion rotation = FromBullet(frame.getRotation());
        // Undoes BodyFrame: an unrotated frame at (0, 1.5, 0) with the centre at (0, -0.5, 0) puts
        // the entity at (0, 2, 0).
        t.SetPositionAndRotation(FromBullet(frame.getOrigin()) - rotation * b->CentreOffset(), rotation);
        // Read back: with a parent the stored value may differ in the last bit from what was set.
        b->lastPosition = t.Position();
        b->lastRotation = t.Rotation();
    }
}

std::vector<TriggerTracker::Pair> PhysicsWorld::FindTriggerPairs() {
    std::vector<TriggerTracker::Pair> pairs;
    std::vector<Collider*> inside;
    const OverlapQuery query(*world);
    for (Collider* c : Colliders()) {
        if (c->role != Collider::Role::Trigger) continue;
        inside.clear();
        const Collider& self = *c;
        // A trigger that stays where it was keeps the same static colliders inside it until one of
        // them joins, leaves or moves: they are not tested again (against the ground's triangles, a
        // toll plaza's trigger is the costliest test of the step).
        KnownStatics& known = knownStatics[c];
        const bool staticsKnown = known.changes == staticsChanges && known.position == c->lastPosition &&
                                  known.rotation == c->lastRotation;
        query.Collect(
            *c->object, c, c->body,
            [&self](const Collider& other) {
                // Two triggers make one pair, found from the one that joined first.
                if (other.trigger && other.serial < self.serial) return false;
                if (&other.GetEntity() == &self.GetEntity()) return false;
                return !self.body || other.body != self.body;
            },
            inside, staticsKnown ? OverlapQuery::Statics::Skip : OverlapQuery::Statics::Test);
        if (staticsKnown) {
            inside.insert(inside.end(), known.inside.begin(), known.inside.end());
        } else {
            known.inside.clear();
            for (Collider* other : inside) {
                if (other->role == Collider::Role::Static) known.inside.push_back(other);
            }
            known.changes = staticsChanges;
            known.position = c->lastPosition;
            known.rotation = c->lastRotation;
        }
        for (Collider* other : inside) pairs.push_back({c, other});
    }
    return pairs;
}

// ---- Queries ----

std::vector<Collider*> PhysicsWorld::Overlap(btCollisionObject& probe, std::uint32_t layerMask,
                                             QueryTriggers triggerMode) {
    std::vector<Collider*> found;
    OverlapQuery(*world).Collect(
        probe, nullptr, nullptr,
        [&](const Collider& c) {
            return (c.GetEntity().LayerBit() & layerMask) != 0 &&
                   (triggerMode == QueryTriggers::Collide || !c.trigger);
        },
        found);
    // Collect gives no set order; sorting by serial makes the result repeatable.
    std::sort(found.begin(), found.end(),
              [](const Collider* a, const Collider* b) { return a->serial < b->serial; });
    return found;
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& centre, float radius,
                                                   std::uint32_t layerMask, QueryTriggers triggerMode) {
    Refresh();
    // A negative radius counts as zero. The shape is declared before the probe that points to it,
    // and so outlives it.
    btSphereShape sphere(std::max(radius, 0.0f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(ToBullet(centre, kQuaternionIdentity));
    return Overlap(probe, layerMask, triggerMode);
}

std::vector<Collider*> PhysicsWorld::OverlapBox(const Vector3& centre, const Vector3& halfExtents,
                                                const Quaternion& rotation, std::uint32_t layerMask,
                                                QueryTriggers triggerMode) {
    Refresh();
    // The sign of a half extent is ignored: -2 gives the same box as 2.
    btBoxShape box(ToBullet(glm::abs(halfExtents)));
    btCollisionObject probe;
    probe.setCollisionShape(&box);
    probe.setWorldTransform(ToBullet(centre, rotation));
    return Overlap(probe, layerMask, triggerMode);
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction,
                                                float maxDistance, std::uint32_t layerMask,
                                                QueryTriggers triggerMode) {
    // In nearest mode the collector keeps one hit at most, so the front is the nearest.
    std::vector<RaycastHit> hits = CastRay(origin, direction, maxDistance, layerMask, triggerMode, false);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction,
                                                 float maxDistance, std::uint32_t layerMask,
                                                 QueryTriggers triggerMode) {
    return CastRay(origin, direction, maxDistance, layerMask, triggerMode, true);
}

bool PhysicsWorld::AnyBodyBoundsOnRay(const Vector3& origin, const Vector3& direction, float maxDistance,
                                      const std::function<bool(RigidBody&)>& which) {
    Refresh();  // as Raycast does, so that asking first leaves the world as Raycast would
    const float length = glm::length(direction);
    if (!(length > 0.0f) || !(maxDistance > 0.0f)) return false;
    const float distance = std::min(maxDistance, kMaximumRayDistance);
    const btVector3 from = ToBullet(origin);
    const btVector3 along = ToBullet(direction / length * distance);
    // The bounds the broadphase holds (Bullet's ray walks the broadphase by the same bounds, grown
    // by its margin of 5 cm, which the slack covers along with a convex hit a hair outside a shape).
    const btVector3 slack(0.1f, 0.1f, 0.1f);
    for (RigidBody* b : bodies) {
        if (!b->inWorld || b->parts.empty()) continue;
        const btBroadphaseProxy* proxy = b->body->getBroadphaseHandle();
        if (!proxy) continue;
        if (SegmentMeetsBox(from, along, proxy->m_aabbMin - slack, proxy->m_aabbMax + slack) && which(*b))
            return true;
    }
    return false;
}

std::vector<RaycastHit> PhysicsWorld::CastRay(const Vector3& origin, const Vector3& direction,
                                              float maxDistance, std::uint32_t layerMask,
                                              QueryTriggers triggerMode, bool all) {
    Refresh();
    const float length = glm::length(direction);
    assert(length > 0.0f && "a ray needs a direction");
    // Written as negations so that NaN, for which a comparison is false, also ends here. Where
    // asserts are off, a zero direction simply gives no hits.
    if (!(length > 0.0f) || !(maxDistance > 0.0f)) return {};
    // Gives even an infinite maxDistance a finite end point.
    const float distance = std::min(maxDistance, kMaximumRayDistance);
    const Vector3 unit = direction / length;
    const btVector3 from = ToBullet(origin);
    const btVector3 to = ToBullet(origin + unit * distance);
    RayCollector collector(layerMask, triggerMode == QueryTriggers::Collide, all);
    world->rayTest(from, to, collector);
    std::vector<RaycastHit> hits;
    hits.reserve(collector.hits.size());
    for (const auto& h : collector.hits) {
        const float fraction = float(h.fraction);
        // Bullet's fraction runs from 0 to 1 along the ray. With direction (0, 0, 2) and a
        // distance of 10, the unit vector is (0, 0, 1), and a fraction of 0.25 gives a hit 2.5
        // along z.
        hits.push_back({h.collider, origin + unit * (distance * fraction),
                        glm::normalize(FromBullet(h.normal)), distance * fraction});
    }
    // Hits arrive in the order Bullet visits the objects; the serial settles equal distances so
    // that this order does not show.
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.collider->serial < b.collider->serial;
    });
    return hits;
}

}  // namespace engine
