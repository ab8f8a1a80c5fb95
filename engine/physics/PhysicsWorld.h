#pragma once
// The Bullet world of one scene (scene.System<PhysicsWorld>()). Each fixed step, in order:
//   1. what the game moved is pushed in: static colliders and triggers follow their transforms,
//      kinematic bodies move to their transform or MovePosition target, dynamic bodies whose
//      transform the game set are teleported;
//   2. one Bullet step of exactly the fixed step;
//   3. dynamic bodies write their placement back to their transforms;
//   4. trigger events go out (see TriggerTracker).
// Queries see the world as the last step left it, plus the colliders and bodies that joined since;
// SyncTransforms() pushes the game's moves in early.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/SceneSystem.h"
#include "engine/math/MathTypes.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/TriggerTracker.h"

class btActionInterface;
class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btCollisionObject;
class btConstraintSolver;
class btDiscreteDynamicsWorld;

namespace engine {

class RigidBody;

class PhysicsWorld final : public SceneSystem {
public:
    static constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
    // Rays are cut to this length: Bullet needs a finite end point.
    static constexpr float kMaximumRayDistance = 100000.0f;  // m
    // Contact pairs Bullet keeps ready-made; more come from the heap as they are needed.
    static constexpr int kPooledContacts = 512;

    explicit PhysicsWorld(Scene& scene);
    ~PhysicsWorld() override;

    void FixedStep(float seconds) override;

    Vector3 Gravity() const { return gravity; }  // m/s², (0, -9.81, 0) by default
    void SetGravity(const Vector3& value);

    // The nearest collider the ray meets within maxDistance, on a layer of layerMask (bits of
    // Entity::LayerBit()).
    std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction,
                                      float maxDistance = kMaximumRayDistance,
                                      std::uint32_t layerMask = kAllLayers,
                                      QueryTriggers triggers = QueryTriggers::Collide);
    // Every collider the ray meets (its nearest point), nearest first.
    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                       float maxDistance = kMaximumRayDistance,
                                       std::uint32_t layerMask = kAllLayers,
                                       QueryTriggers triggers = QueryTriggers::Collide);
    // Whether the ray, within maxDistance, meets the bounding box of a rigid body for which `which`
    // holds. The box bounds every shape of the body a ray can strike, so when the answer is no,
    // Raycast's nearest hit is on no such body: a caller that only acts on such a hit can skip the
    // far costlier Raycast (it walks the broadphase and meets the ground's triangles).
    bool AnyBodyBoundsOnRay(const Vector3& origin, const Vector3& direction, float maxDistance,
                            const std::function<bool(RigidBody&)>& which);
    // The colliders that overlap the sphere or box, in the order they joined the world.
    std::vector<Collider*> OverlapSphere(const Vector3& centre, float radius,
                                         std::uint32_t layerMask = kAllLayers,
                                         QueryTriggers triggers = QueryTriggers::Collide);
    std::vector<Collider*> OverlapBox(const Vector3& centre, const Vector3& halfExtents,
                                      const Quaternion& rotation = Quaternion(1.0f, 0.0f, 0.0f, 0.0f),
                                      std::uint32_t layerMask = kAllLayers,
                                      QueryTriggers triggers = QueryTriggers::Collide);

    // Pushes the game's moves of static colliders, triggers and bodies into the world now.
    void SyncTransforms();

    // For the vehicle package: the Bullet world, and actions stepped with it (a raycast vehicle).
    // Default Bullet ray callbacks never see triggers: trigger objects are kept out of every
    // broadphase filter.
    btDiscreteDynamicsWorld& DynamicsWorld() { return *world; }
    void AddAction(btActionInterface& action);
    void RemoveAction(btActionInterface& action);
    // The collider behind a Bullet object (for a body, the part at childIndex of its compound, as
    // Bullet reports it in a ray's local shape info; the first part when childIndex is -1), or null.
    static Collider* ColliderOf(const btCollisionObject* object, int childIndex = -1);
    static RigidBody* RigidBodyOf(const btCollisionObject* object);

    std::size_t TriggerPairCount() const { return triggers.PairCount(); }

private:
    friend class Collider;
    friend class RigidBody;

    // Bullet user indices telling what a collision object's user pointer is.
    static constexpr int kColliderObjectTag = 1;
    static constexpr int kBodyObjectTag = 2;

    void Join(Collider& collider);
    void Leave(Collider& collider, bool destroying);
    void ForgetDestroyed(Collider& collider) { triggers.Forget(collider, true); }
    void Join(RigidBody& body);
    void Leave(RigidBody& body);
    void MarkDirty() { dirty = true; }
    // Brings Bullet's objects in line with the colliders and bodies that joined, left or changed.
    void Refresh();

    RigidBody* FindBody(const Collider& collider) const;
    void DetachObject(Collider& collider);
    void AttachObject(Collider& collider);
    void TakeOut(RigidBody& body);
    void Rebuild(RigidBody& body);
    void WakeBodiesAround(const btCollisionObject& object);

    // Static colliders (before the step) and triggers (after it) follow their transforms.
    void FollowTransforms(Collider::Role role);
    void PushBodies();
    void PullBodies();
    std::vector<TriggerTracker::Pair> FindTriggerPairs();
    std::vector<Collider*> Overlap(btCollisionObject& probe, std::uint32_t layerMask,
                                   QueryTriggers triggerMode);
    std::vector<RaycastHit> CastRay(const Vector3& origin, const Vector3& direction, float maxDistance,
                                    std::uint32_t layerMask, QueryTriggers triggerMode, bool all);

    std::unique_ptr<btCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btBroadphaseInterface> broadphase;
    std::unique_ptr<btConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    Vector3 gravity{0.0f, -9.81f, 0.0f};

    // The colliders in the order they joined. One that leaves leaves a hole (null), so that leaving
    // costs the same however many there are; Colliders() closes the holes before a walk.
    std::vector<Collider*>& Colliders();
    std::vector<Collider*> colliders;
    std::size_t colliderHoles = 0;
    std::vector<RigidBody*> bodies;
    std::uint64_t nextSerial = 1;
    // The static colliders inside each trigger, known while the trigger stays where it was and no
    // static collider has joined, left or moved since (staticsChanges counts those; never 0).
    struct KnownStatics {
        std::uint64_t changes = 0;  // 0: nothing known
        Vector3 position{0.0f};
        Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
        std::vector<Collider*> inside;
    };
    std::unordered_map<const Collider*, KnownStatics> knownStatics;
    std::uint64_t staticsChanges = 1;
    bool dirty = false;
    TriggerTracker triggers;
};

}  // namespace engine
