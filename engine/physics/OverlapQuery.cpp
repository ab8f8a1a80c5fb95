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

class PenetrationCollector final : public btCollisionWorld::ContactResultCallback {
public:
    PenetrationCollector(const btCollisionObject& candidate, const Collider* self,
                         const OverlapQuery::Accept& accept, std::vector<Collider*>& out, std::size_t first)
        : candidate(&candidate), self(self), accept(&accept), out(&out), first(first) {}

    bool needsCollision(btBroadphaseProxy*) const override { return true; }

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        // Touching is not overlapping: only shapes that interpenetrate count.
        if (point.getDistance() >= 0) return 0;
        const btCollisionObjectWrapper* side = a->getCollisionObject() == candidate ? a : b;
        Collider* collider = engine::ColliderOf(*side);
        if (!collider || collider == self || !(*accept)(*collider)) return 0;
        if (std::find(out->begin() + std::ptrdiff_t(first), out->end(), collider) == out->end()) {
            out->push_back(collider);
        }
        return 0;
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
                           const Accept& accept, std::vector<Collider*>& out) const {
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
            if (!collider || collider == self || !accept(*collider)) continue;
        }
        PenetrationCollector collector(*candidate, self, accept, out, first);
        world->contactPairTest(&probe, candidate, collector);
    }
}

}  // namespace engine
