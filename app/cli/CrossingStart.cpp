/*
 * Stages a run at one level crossing by moving the player's car and one train within a scene that
 * is already running. Both positions are worked out from the crossing's own transforms: the car's
 * from its first stop line, the train's from the point of its track nearest the crossing.
 * Everything that can fail is checked before anything is moved, so an outcome other than Placed
 * leaves the scene as it was and the call can be repeated.
 */
#include "app/cli/CrossingStart.h"

#include <algorithm>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/physics/RigidBody.h"
#include "game/driving/RailSignalManager.h"
#include "packages/railway/RailPath.h"
#include "packages/railway/RailTrack.h"
#include "packages/railway/Train.h"
#include "packages/vehicle/VehicleController.h"
#include "packages/vehicle/VehicleSpawner.h"

namespace game {
namespace {

// m from the crossing's middle within which a line passes through it.
constexpr float kOnTheLineMetres = 10.0f;
// m above the road the car is put, to settle on its wheels.
constexpr float kDropMetres = 0.6f;

}  // namespace

CrossingStart::Outcome CrossingStart::Place(engine::Scene& scene, int crossing, std::string& error) {
    vehicle::VehicleController* car = vehicle::VehicleSpawner::PlayerVehicle().Get();
    if (!car) return Outcome::NoCarYet;
    const std::vector<RailSignalManager*> crossings = scene.FindObjectsOfType<RailSignalManager>();
    // The negative test must come before the cast, which would turn -1 into a huge index. With 3
    // crossings 0 to 2 pass; with none, every number fails.
    if (crossing < 0 || std::size_t(crossing) >= crossings.size()) {
        error = "this scene has " + std::to_string(crossings.size()) + " level crossings, none numbered " +
                std::to_string(crossing);
        return Outcome::Failed;
    }
    const RailSignalManager& signals = *crossings[std::size_t(crossing)];
    const engine::Transform* site = signals.GetEntity().GetTransform().Parent();
    const engine::Entity* stopLine =
        signals.stopCollider.empty() ? nullptr : signals.stopCollider.front().Get();
    if (!site || !stopLine) {
        error = "level crossing " + std::to_string(crossing) + " has no road to stand on";
        return Outcome::Failed;
    }

    // The car on the first approach, facing the track.
    const engine::Vector3 centre = site->Position();
    const engine::Transform& line = stopLine->GetTransform();
    engine::Vector3 towards = line.Forward();
    // Flattened so that the offsets below run level; the height comes from the stop line alone.
    towards.y = 0.0f;
    towards = glm::normalize(towards);
    const engine::Vector3 right = glm::normalize(glm::cross(engine::Vector3{0.0f, 1.0f, 0.0f}, towards));
    const float lineAt = glm::dot(line.Position() - centre, towards);  // negative: before the middle
    engine::Vector3 at = centre + towards * (lineAt - kBeforeTheStopLineMetres) - right * kOwnHalfMetres;
    at.y = line.Position().y + kDropMetres;

    // The train of the crossing's line, its front put kTrainDueSeconds away from the road.
    railway::Train* train = nullptr;
    float crossingDistance = 0.0f;  // m along the line
    for (railway::Train* t : scene.FindObjectsOfType<railway::Train>()) {
        const railway::RailTrack* track = t->Track();
        if (!track) continue;
        const float d = track->Path().Closest(centre);
        // Closest gives a distance along the track, and sampling there gives the point to measure
        // from. The first train whose track passes within the limit is taken.
        if (glm::length(track->Path().Sample(d).position - centre) < kOnTheLineMetres) {
            train = t;
            crossingDistance = d;
            break;
        }
    }
    if (!train) {
        error = "no train runs on the line of level crossing " + std::to_string(crossing);
        return Outcome::Failed;
    }
    // At 12 m/s with the crossing at 400 m, the head goes to 340 m. With the crossing at 30 m it
    // is held at 0, the line's start, and the train arrives sooner than planned.
    train->SetHeadDistance(std::max(0.0f, crossingDistance - train->Speed() * kTrainDueSeconds));

    engine::Entity& body = car->GetEntity();
    body.GetTransform().SetPositionAndRotation(at, engine::LookRotation(towards));
    if (auto* rigid = body.GetComponent<engine::RigidBody>()) {
        // Speed gathered before the move would otherwise carry the car off its new place.
        rigid->SetVelocity({0.0f, 0.0f, 0.0f});
        rigid->SetAngularVelocity({0.0f, 0.0f, 0.0f});
    }
    return Outcome::Placed;
}

}  // namespace game
