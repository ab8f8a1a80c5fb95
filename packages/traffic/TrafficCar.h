#pragma once
// A road-traffic car: a kinematic body with a box collider (so the player's car can hit it, and
// triggers see it) that drives along the waypoints of the traffic lanes. It keeps the limit of the
// waypoint it drives toward, accelerating and braking smoothly; it keeps its distance to the car
// ahead on its way (found through the waypoints the cars drive toward, where lanes merge too) and
// to bodies that are not traffic (the player's car, a train) seen by a ray ahead; it stops with its
// front before a waypoint whose limit is 0 and goes on once the limit is raised. At a fork it takes
// a branch picked by its seed, so that a run repeats exactly.
//
// A watched body that stands in its way while it stands in the body's way (the player's car met
// head-on in a junction, or on the wrong side of the road) would hold both for good: after waiting
// for it a while the car steers round it, a little aside from its way and slowly, never into it, and
// goes back to its way once past.
//
// The entity's origin sits on the road under the car's centre; the box stands on it.

#include <cstdint>
#include <deque>
#include <limits>
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"
#include "engine/physics/RigidBody.h"
#include "packages/traffic/GroundFootprint.h"

namespace engine {
class Entity;
class Scene;
}  // namespace engine

namespace traffic {

class TrafficWaypoint;

struct TrafficCarSettings {
    engine::Vector3 size{1.8f, 1.5f, 4.2f};  // m: width, height, length
    float maxSpeedKmh = 90.0f;               // its own top speed, whatever the limits
    float acceleration = 2.5f;               // m/s²
    float braking = 4.0f;                    // m/s², what it plans with
    float emergencyBraking = 9.0f;           // m/s², when something closes in too fast
    float minGap = 3.0f;                     // m, bumper to bumper when standing
    float headway = 1.0f;                    // s of driving added to the gap while moving
    float stopMargin = 1.0f;                 // m from its front to a waypoint closed ahead
    float maxLookAhead = 80.0f;              // m along its way
    // Layers on which a ray ahead looks for bodies that are not traffic; 0 casts no ray.
    std::uint32_t obstacleLayers = 0xFFFFFFFFu;
    std::uint32_t seed = 1;
    // Steering round a standing watched body that it stands in the way of.
    float patience = 4.0f;                           // s it waits for the body to move off first
    float maxDetour = 4.0f;                          // m aside from its way at the most
    float detourSpeed = 4.0f;                        // m/s at the most while aside
    float sideSpeed = 1.2f;                          // m/s sideways
    engine::Color color{0.75f, 0.75f, 0.72f, 1.0f};  // of the body Make draws
};

class TrafficCar final : public engine::Behaviour {
public:
    using Settings = TrafficCarSettings;

    TrafficCar() : TrafficCar(Settings{}) {}
    explicit TrafficCar(const Settings& settings);

    // A car entity: a kinematic body, its box and this behaviour, on the given layer, drawn as a
    // low body and a cabin ("Body" and "Cabin" children).
    static engine::Entity& Make(engine::Scene& scene, const Settings& settings, int layer = 0);

    // Puts the car on waypoint at, heading for one of its next ones, at speed (m/s).
    void PlaceAt(TrafficWaypoint& at, float speed = 0.0f);
    void SetSeed(std::uint32_t seed) { random = seed == 0 ? 1u : seed; }

    const Settings& GetSettings() const { return settings; }
    float Speed() const { return speed; }  // m/s
    float SpeedKmh() const;
    float Length() const { return settings.size.z; }
    // The waypoint it drives toward; null once it has nowhere to go.
    TrafficWaypoint* Target() const;
    // It drove to a waypoint with no way on and stands there.
    bool IsAtDeadEnd() const { return placed && route.empty(); }
    // A body it keeps its distance to wherever it stands on the way ahead (the player's car): judged
    // from the body's bounds along the way planned, so a body past a bend or off the lane's middle,
    // which the ray ahead misses, still holds the car back. Null watches none.
    void SetWatchedBody(engine::RigidBody* body) { watched = body; }

    void OnFixedUpdate() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Limits {
        float speed;    // m/s it may drive at now without breaking a rule ahead
        float advance;  // m it may move in this step at most
    };

    std::uint32_t NextRandom();
    // Plans the way on until it covers distance metres or meets a dead end or a closed waypoint.
    void Plan(const engine::Vector3& position, float distance);
    TrafficWaypoint* ChooseNext(const TrafficWaypoint& from);
    // Fills distances for the waypoints within the horizon.
    void MeasureRoute(const engine::Vector3& position, float horizon);
    Limits LimitsAhead() const;
    void LimitByCarsAhead(Limits& limits) const;
    void LimitByObstacle(const engine::Vector3& position, float horizon, Limits& limits) const;
    // The watched body's footprint, if there is one to keep clear of.
    std::optional<GroundFootprint> WatchedFootprint() const;
    // True when the watched body is what holds the car where it stands.
    bool LimitByWatched(const GroundFootprint& body, const engine::Vector3& position, float horizon,
                        Limits& limits) const;
    // Decides whether to steer round the watched body, and when it is past it.
    void UpdateDetour(const std::optional<GroundFootprint>& body, const engine::Vector3& position, bool held);
    bool StandsInTheWayOfWatched() const;
    struct Leader {
        const TrafficCar* car = nullptr;
        float ahead = std::numeric_limits<float>::infinity();  // m, centre to centre along the way
    };
    // The nearest car driving toward w that is ahead, w being travelled metres ahead.
    void Consider(const TrafficWaypoint& w, float travelled, Leader& best) const;
    void ScanMerging(const TrafficWaypoint& w, float travelled, Leader& best) const;
    void LimitByLeader(float gap, float leaderSpeed, bool inLine, Limits& limits) const;
    // Moves distance metres along the way; returns the new position.
    engine::Vector3 Drive(engine::Vector3 position, float distance);
    // The point distance metres ahead along the planned way.
    engine::Vector3 PointAhead(const engine::Vector3& position, float distance) const;
    // Places the car at position on its way (and lateral metres to the right of it), facing along it,
    // or turned a little toward where it moves aside.
    void PutAt(const engine::Vector3& position);
    void SignInToTarget();
    void SignOutOfTarget();

    Settings settings;
    std::deque<engine::Ref<TrafficWaypoint>> route;  // the target first, then the way planned after it
    std::vector<float> distances;                    // m along the way to route[k], this step
    float speed = 0.0f;                              // m/s
    float cruiseLimit = 0.0f;                        // km/h
    float lateral = 0.0f;                            // m to the right of its way, where it drives now
    float detourTo = 0.0f;                           // m to the right of its way it steers to; 0 keeps to it
    float waitedFor = 0.0f;                          // s held by a watched body in whose way it stands
    float sideYaw = 0.0f;                            // degrees it is turned from its way while moving aside
    engine::Vector3 offset{0.0f};                    // from its way to where it was put, m
    std::uint32_t random = 1;
    static std::uint64_t made;
    std::uint64_t order;  // settles ties at merges the same way every run
    bool placed = false;
    engine::Ref<TrafficWaypoint> signedInTo;
    engine::Ref<engine::RigidBody> watched;
};

}  // namespace traffic
