#include "engine/physics/OverlapQuery.h"

#include <algorithm>

#include <btBulletCollisionCommon.h>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace engine {
namespace {

struct CandidateCollector final : btBroadphaseAabbCallback {
    std::vector<btCollisionObject*> found;
    bool process(const btBroadphaseProxy* proxy) override {
        found.push_back(static_cast<btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};

// The collider a contact point belongs to. Inside a compound the wrapper holds the child's own shape,
// which knows its collider; a mesh's triangles do not, but its object does.
Collider* ColliderOf(const btCollisionObjectWrapper& wrapper) {
    if (auto* collider = static_cast<Collider*>(wrapper.getCollisionShape()->getUserPointer()))
        return collider;
    return PhysicsWorld::ColliderOf(wrapper.getCollisionObject());
}

// Takes Bullet's contact points and keeps the colliders that truly interpenetrate the probe.
class PenetrationResult final : public btManifoldResult {
public:
    PenetrationResult(const btCollisionObjectWrapper* probe, const btCollisionObjectWrapper* candidate,
                      const Collider* self, const OverlapQuery::Accept& accept, std::vector<Collider*>& out,
                      std::size_t first)
        : btManifoldResult(probe, candidate),
          candidate(candidate->getCollisionObject()),
          self(self),
          accept(&accept),
          out(&out),
          first(first) {}

    void addContactPoint(const btVector3&, const btVector3&, btScalar depth) override {
        // Touching is not overlapping: only shapes that interpenetrate count.
        if (depth >= 0) return;
        // Inside a compound these are the child's wrappers for the moment of the call.
        const btCollisionObjectWrapper* side =
            m_body0Wrap->getCollisionObject() == candidate ? m_body0Wrap : m_body1Wrap;
        Collider* collider = ColliderOf(*side);
        if (!collider || collider == self || !(*accept)(*collider)) return;
        if (std::find(out->begin() + std::ptrdiff_t(first), out->end(), collider) == out->end()) {
            out->push_back(collider);
        }
    }

private:
    const btCollisionObject* candidate;
    const Collider* self;
    const OverlapQuery::Accept* accept;
    std::vector<Collider*>* out;
    std::size_t first;
};

}  // namespace

void OverlapQuery::Collect(btCollisionObject& probe, const Collider* self, const RigidBody* skipBody,
                           const Accept& accept, std::vector<Collider*>& out, Statics statics) const {
    btVector3 low, high;
    probe.getCollisionShape()->getAabb(probe.getWorldTransform(), low, high);
    CandidateCollector candidates;
    world->getBroadphase()->aabbTest(low, high, candidates);
    const std::size_t first = out.size();
    for (btCollisionObject* candidate : candidates.found) {
        if (candidate == &probe) continue;
        if (RigidBody* body = PhysicsWorld::RigidBodyOf(candidate)) {
            if (body == skipBody || body->parts.empty()) continue;
        } else {
            // A collider with its own object can be judged before the costly test.
            const Collider* collider = PhysicsWorld::ColliderOf(candidate);
            if (!collider || collider == self) continue;
            if (statics == Statics::Skip && collider->role == Collider::Role::Static) continue;
            if (!accept(*collider)) continue;
        }
        // As btCollisionWorld::contactPairTest, but with Bullet's contact algorithms rather than its
        // closest-point ones: box against box is then a direct test instead of a GJK/EPA search.
        btCollisionObjectWrapper a(nullptr, probe.getCollisionShape(), &probe, probe.getWorldTransform(), -1,
                                   -1);
        btCollisionObjectWrapper b(nullptr, candidate->getCollisionShape(), candidate,
                                   candidate->getWorldTransform(), -1, -1);
        btDispatcher& dispatcher = *world->getDispatcher();
        btCollisionAlgorithm* algorithm =
            dispatcher.findAlgorithm(&a, &b, nullptr, BT_CONTACT_POINT_ALGORITHMS);
        if (!algorithm) continue;
        PenetrationResult result(&a, &b, self, accept, out, first);
        algorithm->processCollision(&a, &b, world->getDispatchInfo(), &result);
        algorithm->~btCollisionAlgorithm();
        dispatcher.freeCollisionAlgorithm(algorithm);
    }
}

}  // namespace engine
