#pragma once
// The wheel rays of one car. Bullet's own vehicle raycaster stops at the nearest object of any kind,
// so a trigger under a wheel would lift the car off the road, and it only reports rigid bodies, not
// the static ground. Ours passes over triggers and the car's own body, hits static ground and other
// bodies, and meets static boxes exactly: Bullet's default ray test is off by tens of centimetres on
// large boxes, which sank cars onto their chassis, and even its convex-cast test (used here for
// every other shape) misses many rays on a box a few kilometres across.

#include <BulletDynamics/Vehicle/btVehicleRaycaster.h>

class btCollisionWorld;
class btCollisionObject;

namespace vehicle {

class VehicleRaycaster final : public btVehicleRaycaster {
public:
    VehicleRaycaster(btCollisionWorld& world, const btCollisionObject& chassis)
        : world(&world), chassis(&chassis) {}

    // The object hit (only its being non-null matters to Bullet), or null.
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override;

private:
    btCollisionWorld* world;
    const btCollisionObject* chassis;
};

}  // namespace vehicle
