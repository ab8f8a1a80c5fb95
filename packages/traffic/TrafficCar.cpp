#include "packages/traffic/TrafficCar.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Interpolation.h"
#include "engine/math/Rotation.h"
#include "engine/math/Vectors.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "packages/traffic/TrafficWaypoint.h"

#include <btBulletDynamicsCommon.h>

namespace traffic {
namespace {

constexpr float kKmhPerMetrePerSecond = 3.6f;
constexpr float kInfinity = std::numeric_limits<float>::infinity();
// The ray starts this far ahead of the front, clear of the car's own box.
constexpr float kRayStart = 0.1f;      // m
constexpr float kCloseUpSpeed = 1.0f;  // m/s
constexpr float kStandStill = 0.01f;   // m
// The way is planned at least this far ahead, even when standing.
constexpr float kMinimumHorizon = 20.0f;  // m
// Held by the watched body: standing within this much more than its gap of it.
constexpr float kHeldSlack = 0.5f;  // m
// A watched body slower than this stands (its springs' bob aside).
constexpr float kStandingSpeed = 0.5f;  // m/s
// Ahead of a watched body within this, and across its path, a car stands in its way.
constexpr float kInTheWayReach = 15.0f;  // m
// Room kept between the side of a car steering round a body and the body.
constexpr float kDetourMargin = 0.5f;  // m
constexpr float kMostSideYaw = 25.0f;  // degrees turned while moving aside
constexpr float kSideYawRate = 90.0f;  // degrees per second

float MetresPerSecond(float kmh) {
    return kmh / kKmhPerMetrePerSecond;
}

// The highest speed from which braking at deceleration still reaches finalSpeed within distance.
float ApproachSpeed(float finalSpeed, float deceleration, float distance) {
    return std::sqrt(finalSpeed * finalSpeed + 2.0f * deceleration * std::max(distance, 0.0f));
}

}  // namespace

std::uint64_t TrafficCar::made = 0;

namespace {

engine::Entity& DrawnPart(engine::Entity& parent, std::string name, const engine::Vector3& position,
                          engine::Mesh mesh, std::shared_ptr<engine::Material> material) {
    engine::Entity& part = parent.GetScene().CreateEntity(std::move(name), &parent);
    part.GetTransform().SetLocalPosition(position);
    part.AddComponent<engine::MeshRenderer>(std::make_shared<engine::Mesh>(std::move(mesh)),
                                            std::move(material));
    return part;
}

// Five draws a car, as there may be dozens on the road: a body raised off the ground, a cabin with
// sloped windscreen and rear window, a band of glass, and one dark wheel pair per axle under the body.
void DrawBody(engine::Entity& car, const TrafficCar::Settings& settings) {
    const engine::Vector3 size = settings.size;
    const float clearance = std::min(0.22f, size.y * 0.15f);     // m
    const float wheelRadius = clearance + 0.1f;                  // m
    const float lowerHeight = (size.y - clearance) * 0.5f;       // m
    const float cabinHeight = size.y - clearance - lowerHeight;  // m
    const engine::Vector2 cabinFoot{size.x * 0.86f, size.z * 0.5f};
    const engine::Vector2 cabinTop{size.x * 0.72f, size.z * 0.3f};
    const float roofShift = -size.z * 0.05f;

    const auto paint = engine::Material::Colored("Traffic Paint", settings.color);
    DrawnPart(car, "Body", {0.0f, clearance + lowerHeight * 0.5f, 0.0f},
              engine::MakeTaperedBox({size.x * 0.96f, size.z}, {size.x * 0.93f, size.z * 0.92f}, lowerHeight,
                                     -size.z * 0.03f),
              paint);
    engine::Entity& cabin =
        DrawnPart(car, "Cabin", {0.0f, clearance + lowerHeight + cabinHeight * 0.5f, -size.z * 0.05f},
                  engine::MakeTaperedBox(cabinFoot, cabinTop, cabinHeight, roofShift), paint);
    // The glass from a tenth of the cabin's height to nine tenths, a centimetre proud of the paint.
    const engine::Vector2 grow{0.02f, 0.02f};
    DrawnPart(cabin, "Windows", {0.0f, 0.0f, roofShift * 0.1f},
              engine::MakeTaperedBox(cabinFoot + (cabinTop - cabinFoot) * 0.1f + grow,
                                     cabinFoot + (cabinTop - cabinFoot) * 0.9f + grow, cabinHeight * 0.8f,
                                     roofShift * 0.8f),
              engine::Material::Colored("Traffic Glass", {0.07f, 0.09f, 0.12f, 1.0f}));
    const auto tyre = engine::Material::Colored("Traffic Tyre", {0.05f, 0.05f, 0.05f, 1.0f});
    for (const float axle : {0.32f, -0.32f}) {
        // One cylinder across the car reads as the two wheels of the axle from the side and behind.
        engine::Entity& wheels =
            DrawnPart(car, axle > 0.0f ? "WheelsFront" : "WheelsRear", {0.0f, wheelRadius, size.z * axle},
                      engine::MakeCylinder(wheelRadius, size.x * 0.98f, 12), tyre);
        wheels.GetTransform().SetLocalRotation(engine::Euler(0.0f, 0.0f, 90.0f));
    }
}

}  // namespace

TrafficCar::TrafficCar(const Settings& settings) : settings(settings), order(++made) {
    SetSeed(settings.seed);
}

engine::Entity& TrafficCar::Make(engine::Scene& scene, const Settings& settings, int layer) {
    engine::Entity& e = scene.CreateEntity("Traffic Car");
    e.SetLayer(layer);
    auto& body = e.AddComponent<engine::RigidBody>();
    body.SetKinematic(true);
    body.SetUseGravity(false);
    auto& box = e.AddComponent<engine::BoxCollider>(settings.size);
    box.SetCentre({0.0f, settings.size.y * 0.5f, 0.0f});
    e.AddComponent<TrafficCar>(settings);
    DrawBody(e, settings);
    return e;
}

float TrafficCar::SpeedKmh() const {
    return speed * kKmhPerMetrePerSecond;
}

TrafficWaypoint* TrafficCar::Target() const {
    return route.empty() ? nullptr : route.front().Get();
}

std::uint32_t TrafficCar::NextRandom() {
    // xorshift32: the same sequence on every platform.
    random ^= random << 13;
    random ^= random >> 17;
    random ^= random << 5;
    return random;
}

void TrafficCar::PlaceAt(TrafficWaypoint& at, float startSpeed) {
    SignOutOfTarget();
    route.clear();
    placed = true;
    speed = std::max(startSpeed, 0.0f);
    lateral = detourTo = waitedFor = sideYaw = 0.0f;
    offset = engine::kVectorZero;
    cruiseLimit = at.SpeedLimit();
    const engine::Vector3 position = at.Position();
    if (TrafficWaypoint* first = ChooseNext(at)) {
        route.emplace_back(*first);
        Plan(position, kMinimumHorizon);
    }
    SignInToTarget();
    PutAt(position);
}

void TrafficCar::PutAt(const engine::Vector3& position) {
    // Facing a point half a car ahead along the way turns it smoothly through the corners.
    const engine::Vector3 forward = engine::Normalized(PointAhead(position, Length() * 0.5f) - position);
    if (forward == engine::kVectorZero) {
        GetTransform().SetPosition(position + offset);
        return;
    }
    offset = engine::Vector3(forward.z, 0.0f, -forward.x) * lateral;
    GetTransform().SetPositionAndRotation(
        position + offset, engine::AngleAxis(sideYaw, engine::kVectorUp) * engine::LookRotation(forward));
}

void TrafficCar::Plan(const engine::Vector3& position, float distance) {
    float covered = 0.0f;
    engine::Vector3 at = position;
    for (std::size_t i = 0; i < route.size(); ++i) {
        if (!route[i]) {
            route.erase(route.begin() + std::ptrdiff_t(i), route.end());
            break;
        }
        covered += engine::Distance(at, route[i]->Position());
        at = route[i]->Position();
    }
    while (!route.empty() && covered < distance) {
        TrafficWaypoint& last = *route.back();
        if (last.IsClosed()) return;  // what lies beyond cannot matter yet
        TrafficWaypoint* chosen = ChooseNext(last);
        if (!chosen) return;
        covered += engine::Distance(last.Position(), chosen->Position());
        route.emplace_back(*chosen);
    }
}

TrafficWaypoint* TrafficCar::ChooseNext(const TrafficWaypoint& from) {
    std::size_t ways = 0;
    for (std::size_t i = 0; i < from.NextCount(); ++i) ways += from.Next(i) ? 1 : 0;
    if (ways == 0) return nullptr;
    // A fork draws from the seed's sequence; a plain way on does not, so that adding waypoints to a
    // lane leaves the choices at the forks as they were.
    std::size_t pick = ways == 1 ? 0 : NextRandom() % ways;
    for (std::size_t i = 0; i < from.NextCount(); ++i) {
        TrafficWaypoint* n = from.Next(i);
        if (n && pick-- == 0) return n;
    }
    return nullptr;
}

void TrafficCar::OnFixedUpdate() {
    if (!placed) return;
    const float dt = engine::Time::FixedDeltaTime();
    const engine::Vector3 actual = GetTransform().Position();
    const engine::Vector3 position = actual - offset;  // on its way
    if (!Target()) {
        speed = 0.0f;
        return;
    }
    const float horizon = std::min(settings.maxLookAhead, kMinimumHorizon + Length() + settings.minGap +
                                                              settings.headway * speed +
                                                              speed * speed / (2.0f * settings.braking));
    Plan(position, horizon);
    MeasureRoute(position, horizon);
    Limits limits = LimitsAhead();
    LimitByCarsAhead(limits);
    LimitByObstacle(actual, horizon, limits);
    const std::optional<GroundFootprint> watchedBody = WatchedFootprint();
    const bool held = watchedBody && LimitByWatched(*watchedBody, position, horizon, limits);
    UpdateDetour(watchedBody, position, held);

    // Before a closed waypoint it keeps the limit it had; the stop ahead slows it in time.
    if (!Target()->IsClosed()) cruiseLimit = Target()->SpeedLimit();
    float cruise = std::min(MetresPerSecond(settings.maxSpeedKmh), MetresPerSecond(cruiseLimit));
    if (lateral != 0.0f || detourTo != 0.0f) cruise = std::min(cruise, settings.detourSpeed);
    const float rate = cruise > speed ? settings.acceleration : settings.braking;
    const float wanted = engine::MoveTowards(speed, cruise, rate * dt);
    // A rule ahead may ask for more than comfortable braking; the advance limit is the last word.
    float next = std::min(wanted, std::max(limits.speed, speed - settings.emergencyBraking * dt));
    next = std::max(next, 0.0f);
    float advance = next * dt;
    if (advance > limits.advance) {
        advance = std::max(limits.advance, 0.0f);
        next = advance / dt;
    }
    speed = next;

    // Aside: never so far that its side would touch the watched body.
    const float wasLateral = lateral, wasYaw = sideYaw;
    lateral = engine::MoveTowards(lateral, detourTo, settings.sideSpeed * dt);
    if (watchedBody && lateral != wasLateral) {
        const engine::Vector3 right = wasLateral != 0.0f ? offset / wasLateral : GetTransform().Right();
        const engine::Vector3 aside = actual + right * (lateral - wasLateral);
        if (watchedBody->Contains({aside.x, aside.z})) lateral = wasLateral;
    }
    // Turned toward where it moves aside, as a car steers; straight again once it is where it should be.
    const float sideways = (lateral - wasLateral) / dt;
    const float yawWanted =
        sideways == 0.0f
            ? 0.0f
            : engine::Clamp(std::atan2(sideways, std::max(speed, kCloseUpSpeed)) * engine::kRad2Deg,
                            -kMostSideYaw, kMostSideYaw);
    sideYaw = engine::MoveTowards(sideYaw, yawWanted, kSideYawRate * dt);
    if (advance <= 0.0f && lateral == wasLateral && sideYaw == wasYaw) return;
    PutAt(advance > 0.0f ? Drive(position, advance) : position);
}

void TrafficCar::MeasureRoute(const engine::Vector3& position, float horizon) {
    // Only what the horizon needs, and up to the first waypoint that nobody may pass.
    distances.clear();
    float travelled = 0.0f;
    engine::Vector3 at = position;
    for (std::size_t k = 0; k < route.size() && route[k]; ++k) {
        if (k > 0 && distances.back() > horizon) break;
        travelled += engine::Distance(at, route[k]->Position());
        at = route[k]->Position();
        distances.push_back(travelled);
        if (route[k]->IsClosed()) break;
    }
}

TrafficCar::Limits TrafficCar::LimitsAhead() const {
    Limits limits{kInfinity, kInfinity};
    const float b = settings.braking;
    for (std::size_t k = 0; k < distances.size(); ++k) {
        const TrafficWaypoint& w = *route[k];
        const float travelled = distances[k];
        if (w.IsClosed()) {
            // Front stopped short of it; if it stands over it already it stops where it is.
            const float stop = travelled - Length() * 0.5f - settings.stopMargin;
            limits.speed = std::min(limits.speed, ApproachSpeed(0.0f, b, stop));
            limits.advance = std::min(limits.advance, std::max(travelled - Length() * 0.5f, 0.0f));
            break;
        }
        if (k + 1 == route.size() && w.NextCount() == 0) {  // a dead end
            limits.speed = std::min(limits.speed, ApproachSpeed(0.0f, b, travelled));
            limits.advance = std::min(limits.advance, travelled);
            break;
        }
        // It drives toward route[k] from route[k - 1] on: it should be down to its limit by then.
        if (k > 0) {
            limits.speed =
                std::min(limits.speed, ApproachSpeed(MetresPerSecond(w.SpeedLimit()), b, distances[k - 1]));
        }
    }
    return limits;
}

void TrafficCar::LimitByCarsAhead(Limits& limits) const {
    // Another car driving toward a waypoint of this car's way is as far ahead as that waypoint is,
    // less what it still has to go. Cars on a lane that merges into the way count the same way, as
    // far ahead as the merge less their own way to it, so the two lanes take turns there: the one
    // behind by that measure gives way in good time.
    Leader onTheWay, merging;
    for (std::size_t k = 0; k < distances.size(); ++k) {
        const TrafficWaypoint& w = *route[k];
        const float travelled = distances[k];
        Consider(w, travelled, onTheWay);
        if (w.Previous().size() > 1) {
            const TrafficWaypoint* mine = k > 0 ? route[k - 1].Get() : nullptr;
            for (const auto& p : w.Previous()) {
                if (p && p.Get() != mine) {
                    ScanMerging(*p, travelled - engine::Distance(p->Position(), w.Position()), merging);
                }
            }
        }
    }
    if (onTheWay.car) {
        LimitByLeader(onTheWay.ahead - (Length() + onTheWay.car->Length()) * 0.5f, onTheWay.car->speed, true,
                      limits);
    }
    if (merging.car) {
        LimitByLeader(merging.ahead - (Length() + merging.car->Length()) * 0.5f, merging.car->speed, false,
                      limits);
    }
}

void TrafficCar::Consider(const TrafficWaypoint& w, float travelled, Leader& best) const {
    for (const TrafficCar* other : w.Approaching()) {
        if (other == this || !other->placed) continue;
        const float ahead = travelled - engine::Distance(other->GetTransform().Position(), w.Position());
        // Level at a merge: the car made first goes first.
        if (ahead < 0.0f || (ahead == 0.0f && other->order > order)) continue;
        if (ahead < best.ahead) best = {other, ahead};
    }
}

void TrafficCar::ScanMerging(const TrafficWaypoint& w, float travelled, Leader& best) const {
    // travelled is how far ahead w lies by the measure above; cars behind this car need not be
    // looked for.
    if (travelled < 0.0f) return;
    Consider(w, travelled, best);
    for (const auto& p : w.Previous()) {
        if (p) ScanMerging(*p, travelled - engine::Distance(p->Position(), w.Position()), best);
    }
}

void TrafficCar::LimitByObstacle(const engine::Vector3& position, float horizon, Limits& limits) const {
    if (settings.obstacleLayers == 0) return;
    engine::PhysicsWorld* world = GetScene().FindSystem<engine::PhysicsWorld>();
    if (!world) return;
    const engine::Vector3 forward = GetTransform().Forward();
    const engine::Vector3 origin =
        position + engine::kVectorUp * (settings.size.y * 0.5f) + forward * (Length() * 0.5f + kRayStart);
    // Buildings and the ground are not in the way of a car that follows its lane; other traffic is
    // judged along the lanes. Most of the time no other body is anywhere near the ray, and then the
    // ray itself (against the ground's triangles and every building on the way) is not cast.
    const auto notTraffic = [](engine::RigidBody& b) { return !b.GetEntity().GetComponent<TrafficCar>(); };
    if (!world->AnyBodyBoundsOnRay(origin, forward, horizon, notTraffic)) return;
    const auto hit =
        world->Raycast(origin, forward, horizon, settings.obstacleLayers, engine::QueryTriggers::Ignore);
    if (!hit) return;
    engine::RigidBody* body = hit->collider->AttachedRigidBody();
    if (!body || !notTraffic(*body)) return;
    const float leaderSpeed = std::max(glm::dot(body->Velocity(), forward), 0.0f);
    LimitByLeader(hit->distance + kRayStart, leaderSpeed, true, limits);
}

std::optional<GroundFootprint> TrafficCar::WatchedFootprint() const {
    engine::RigidBody* body = watched.Get();
    if (!body || !body->IsActiveAndEnabled()) return std::nullopt;
    btVector3 low, high;
    body->BulletBody()->getAabb(low, high);
    const float grow = settings.size.x * 0.5f;
    return GroundFootprint{{float(low.x()) - grow, float(low.z()) - grow},
                           {float(high.x()) + grow, float(high.z()) + grow}};
}

bool TrafficCar::LimitByWatched(const GroundFootprint& box, const engine::Vector3& position, float horizon,
                                Limits& limits) const {
    engine::RigidBody* body = watched.Get();
    const engine::Vector3 actual = position + offset;
    if (box.Contains({actual.x, actual.z})) {
        // Touching it: it waits for a body ahead to move off, and drives on from one beside or behind
        // (which it only brushes past), so that two cars meeting at a junction never wait for each other.
        const engine::Vector2 centre = box.Centre();
        const engine::Vector3 forward = GetTransform().Forward();
        const float dx = centre.x - actual.x, dz = centre.y - actual.z;
        const float ahead = dx * forward.x + dz * forward.z;
        if (ahead > 0.0f && ahead >= std::fabs(dx * forward.z - dz * forward.x)) {
            limits.speed = 0.0f;
            limits.advance = 0.0f;
            return true;
        }
        return false;
    }
    // Along its way, as far aside from it as the car drives now.
    float travelled = 0.0f;
    engine::Vector2 from{position.x, position.z};
    for (const auto& w : route) {
        if (!w || travelled > horizon) return false;
        const engine::Vector2 to{w->Position().x, w->Position().z};
        const float length = engine::Distance(from, to);
        if (length > 1e-4f) {
            const engine::Vector2 aside = RightOf((to - from) / length) * lateral;
            if (const std::optional<float> enter = box.Entry(from + aside, to + aside)) {
                const float gap = travelled + *enter * length - Length() * 0.5f;
                const engine::Vector3 forward = GetTransform().Forward();
                LimitByLeader(gap, std::max(glm::dot(body->Velocity(), forward), 0.0f), true, limits);
                return gap <= settings.minGap + kHeldSlack;
            }
        }
        travelled += length;
        from = to;
    }
    return false;
}

void TrafficCar::UpdateDetour(const std::optional<GroundFootprint>& body, const engine::Vector3& position,
                              bool held) {
    if (!body) {
        detourTo = waitedFor = 0.0f;
        return;
    }
    const engine::Vector2 at{position.x, position.z};
    const TrafficWaypoint* target = Target();
    engine::Vector2 way = target ? engine::Vector2(target->Position().x, target->Position().z) - at
                                 : engine::Vector2(GetTransform().Forward().x, GetTransform().Forward().z);
    if (glm::length(way) < 1e-4f) way = {GetTransform().Forward().x, GetTransform().Forward().z};
    way = glm::normalize(way);
    const engine::Vector2 reach = body->Extent(at, RightOf(way));  // {left edge, right edge}
    if (detourTo != 0.0f) {
        // Past it once all of it is behind the car, or once its way no longer meets it.
        const float front = body->Extent(at, way).y;
        if (front < -Length() * 0.5f || reach.x > 0.0f || reach.y < 0.0f) detourTo = 0.0f;
        waitedFor = 0.0f;
        return;
    }
    const float dt = engine::Time::FixedDeltaTime();
    const bool stands = glm::length(watched->Velocity() * engine::Vector3(1.0f, 0.0f, 1.0f)) < kStandingSpeed;
    waitedFor = held && speed == 0.0f && stands && StandsInTheWayOfWatched() ? waitedFor + dt : 0.0f;
    if (waitedFor < settings.patience) return;
    // The nearer side that clears it; none past the farthest it may go aside (it waits on).
    const float right = reach.y + kDetourMargin, left = reach.x - kDetourMargin;
    const float nearer = std::fabs(right) <= std::fabs(left) ? right : left;
    const float other = nearer == right ? left : right;
    if (std::fabs(nearer) <= settings.maxDetour) {
        detourTo = nearer;
    } else if (std::fabs(other) <= settings.maxDetour) {
        detourTo = other;
    }
    waitedFor = 0.0f;
}

bool TrafficCar::StandsInTheWayOfWatched() const {
    // Ahead of the body, near enough and across its path: it could not drive on either.
    const engine::Transform& body = watched->GetEntity().GetTransform();
    const engine::Vector3 f = body.Forward();
    const engine::Vector2 forward = glm::length(engine::Vector2(f.x, f.z)) > 1e-4f
                                        ? glm::normalize(engine::Vector2(f.x, f.z))
                                        : engine::Vector2(0.0f, 1.0f);
    const engine::Vector3 d3 = GetTransform().Position() - body.Position();
    const engine::Vector2 d{d3.x, d3.z};
    const float ahead = glm::dot(d, forward);
    return ahead > 0.0f && ahead < kInTheWayReach &&
           std::fabs(glm::dot(d, RightOf(forward))) < settings.size.x + kDetourMargin;
}

void TrafficCar::LimitByLeader(float gap, float leaderSpeed, bool inLine, Limits& limits) const {
    // Within a centimetre of its standing gap it stands: measured gaps flicker by that much.
    const float spare = gap - settings.minGap - kStandStill;
    const float room = spare - settings.headway * speed;
    // Closer than it should be, it falls back below the leader's speed until the gap is whole again.
    const float keep = std::sqrt(std::max(leaderSpeed * leaderSpeed + 2.0f * settings.braking * room, 0.0f));
    // The headway shrinks with the speed, so the last metres to the standing gap would take ever
    // longer: they are closed at a walking pace instead.
    const float closeUp = std::min(kCloseUpSpeed, std::max(spare, 0.0f) / engine::Time::FixedDeltaTime());
    limits.speed = std::min(limits.speed, std::max(keep, closeUp));
    // Whatever the one ahead in line does, the standing gap is never given up. A car still on
    // another lane before a merge is not in line yet: slowing down is enough.
    if (inLine) limits.advance = std::min(limits.advance, std::max(gap - settings.minGap, 0.0f));
}

engine::Vector3 TrafficCar::Drive(engine::Vector3 position, float distance) {
    while (distance > 0.0f && Target()) {
        const engine::Vector3 target = Target()->Position();
        const float toTarget = engine::Distance(position, target);
        if (distance < toTarget) return position + (target - position) * (distance / toTarget);
        distance -= toTarget;
        position = target;
        SignOutOfTarget();
        route.pop_front();
        if (route.empty() || !route.front()) {
            route.clear();
            break;
        }
        SignInToTarget();
    }
    return position;
}

engine::Vector3 TrafficCar::PointAhead(const engine::Vector3& position, float distance) const {
    engine::Vector3 at = position;
    for (const auto& w : route) {
        if (!w) break;
        const engine::Vector3 next = w->Position();
        const float d = engine::Distance(at, next);
        if (distance <= d) return at + (next - at) * (distance / d);
        distance -= d;
        at = next;
    }
    return at;
}

void TrafficCar::SignInToTarget() {
    if (!IsActiveAndEnabled() || !Target()) return;
    Target()->SignIn(*this);
    signedInTo = Target();
}

void TrafficCar::SignOutOfTarget() {
    if (signedInTo) signedInTo->SignOut(*this);
    signedInTo.Reset();
}

void TrafficCar::OnEnable() {
    SignInToTarget();
}

void TrafficCar::OnDisable() {
    SignOutOfTarget();
}

void TrafficCar::OnDestroy() {
    SignOutOfTarget();
}

}  // namespace traffic
