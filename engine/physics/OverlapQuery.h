#pragma once
// The exact overlap test behind triggers and OverlapSphere/OverlapBox: the broadphase gives the
// objects whose bounding boxes meet the probe's, then Bullet's narrow phase tells which shapes truly
// interpenetrate. A rigid body's compound is resolved to the colliders it is made of.

#include <functional>
#include <vector>

class btCollisionObject;
class btCollisionWorld;

namespace engine {

class Collider;
class RigidBody;

class OverlapQuery {
public:
    using Accept = std::function<bool(const Collider&)>;
    // Static colliders (their own object, not part of a body) tested, or passed over by a caller
    // that already knows which of them the probe overlaps.
    enum class Statics { Test, Skip };

    explicit OverlapQuery(btCollisionWorld& world) : world(&world) {}

    // Appends to out every accepted collider whose shape overlaps the probe's, each once, in no set
    // order. The probe's own collider (if any) and every part of skipBody are passed over.
    void Collect(btCollisionObject& probe, const Collider* self, const RigidBody* skipBody,
                 const Accept& accept, std::vector<Collider*>& out, Statics statics = Statics::Test) const;

private:
    btCollisionWorld* world;
};

}  // namespace engine
