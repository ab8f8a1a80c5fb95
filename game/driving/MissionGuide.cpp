/*
 * Each update settles the stage before anything else, because the markers and the distances
 * gathered for the top bar both depend on it. Boarding and drop-off are latched from the run state
 * and the finish trigger and are not cleared here, so the stage cannot fall back once the
 * passenger is in. Gather then measures the route, fuel and booths from the player's vehicle, and
 * MissionObjective turns the result into the line shown.
 */
#include "game/driving/MissionGuide.h"

#include <limits>

#include "engine/core/Transform.h"
#include "engine/ui/RefControls.h"
#include "game/driving/GameSceneUI.h"
#include "game/driving/GuidanceLine.h"
#include "game/driving/MinimapLineRenederer.h"
#include "game/driving/MissionManager.h"
#include "game/driving/RouteLine.h"
#include "game/driving/TollBoothManager.h"
#include "game/profile/StaticVar.h"
#include "packages/vehicle/VehicleController.h"
#include "packages/vehicle/VehicleSpawner.h"

namespace game {
namespace {

using Stage = MissionObjective::Stage;

// Height is ignored: from (0, 5, 0) to (3, 50, 4) is 5 m.
float FlatDistance(const engine::Vector3& a, const engine::Vector3& b) {
    return glm::distance(engine::Vector2(a.x, a.z), engine::Vector2(b.x, b.z));
}

// Called every frame, so the state is set only when it differs; a leg may lack either marker.
void Show(const engine::Ref<engine::Entity>& marker, bool shown) {
    if (marker && marker->ActiveSelf() != shown) marker->SetActive(shown);
}

}  // namespace

// Null when the run state's mission has no leg here. The pointer goes into legs, so it must not be
// kept across a change to that vector.
const MissionGuide::Leg* MissionGuide::Played() const {
    if (StaticVar::missionNo < 0 || std::size_t(StaticVar::missionNo) >= legs.size()) return nullptr;
    return &legs[std::size_t(StaticVar::missionNo)];
}

MissionObjective MissionGuide::Gather(const engine::Vector3& car, const engine::Vector3& forward,
                                      const vehicle::VehicleController* controller) const {
    MissionObjective objective;
    objective.stage = stage;
    const RouteLine::Route* route = nullptr;
    if (stage == Stage::ToPickup && guidanceLine) route = guidanceLine->Remaining();
    // The route table is separate from legs, so the index needs its own bounds check.
    if (stage == Stage::ToDropOff && routeLine && StaticVar::missionNo >= 0 &&
        std::size_t(StaticVar::missionNo) < routeLine->w.size())
        route = &routeLine->w[std::size_t(StaticVar::missionNo)].waypoints;
    // The green line loses its end within reach of the finish; from there the place itself tells.
    const Leg* leg = Played();
    const engine::Entity* place = !leg                         ? nullptr
                                  : stage == Stage::ToPickup ? leg->pickupPlace.Get()
                                  : stage == Stage::ToDropOff ? leg->dropOffPlace.Get()
                                                              : nullptr;
    // Fewer than two points make no line to measure, so the straight distance to the place stands
    // in. With neither, routeLeft stays 0.
    if (route && route->size() >= 2) {
        objective.routeLeft = RouteLine::RemainingLength(car, *route);
    } else if (place) {
        objective.routeLeft = FlatDistance(car, place->GetTransform().Position());
    }

    if (controller && controller->FuelCapacity() > 0.0f)
        objective.lowFuel = controller->Fuel() < controller->FuelCapacity() * MissionObjective::kLowFuelShare;
    // The maximum marks that no station was found; fuelStation then stays empty and the refuel
    // line carries no distance.
    float nearest = std::numeric_limits<float>::max();
    for (const auto& station : fuelStations) {
        if (station) nearest = std::min(nearest, FlatDistance(car, station->GetTransform().Position()));
    }
    if (nearest < std::numeric_limits<float>::max()) objective.fuelStation = nearest;

    // A booth whose barrier still stands, ahead of the car (within 45 degrees of its heading).
    const engine::Vector2 heading = glm::length(engine::Vector2(forward.x, forward.z)) > 0.0f
                                        ? glm::normalize(engine::Vector2(forward.x, forward.z))
                                        : engine::Vector2(0.0f, 1.0f);
    // The dot product of two unit vectors is the cosine of the angle between them, and 0.7071 is
    // that of 45 degrees. A booth 100 m ahead and 50 m aside gives 0.89 and counts; 50 m ahead and
    // 100 m aside gives 0.45 and does not. Below 1 m the direction means little, and at 0 the
    // division would fail.
    for (const auto& booth : tollBooths) {
        if (!booth || !booth->stopCollider || !booth->stopCollider->ActiveSelf()) continue;
        const engine::Vector3 at = booth->GetTransform().Position();
        const float distance = FlatDistance(car, at);
        if (distance > MissionObjective::kTollWarningDistance || distance < 1.0f) continue;
        const engine::Vector2 to = engine::Vector2(at.x - car.x, at.z - car.z) / distance;
        if (glm::dot(to, heading) < 0.7071f) continue;
        if (!objective.tollAhead || distance < *objective.tollAhead) objective.tollAhead = distance;
    }
    return objective;
}

void MissionGuide::OnUpdate() {
    const Leg* leg = Played();
    if (!leg) {
        engine::SetActive(objectivePanel, false);
        return;
    }
    // A leg with the passenger seated from the start latches without a toast. Boarding is tested
    // before the drop-off, which requires it.
    if (!boarded && (StaticVar::passengerSit || leg->seatedFromStart)) {
        boarded = true;
        if (!leg->seatedFromStart) GameSceneUI::StartToast(*this, kBoarded);
    }
    if (boarded && !dropped && leg->finish && leg->finish->oneTime) {
        dropped = true;
        GameSceneUI::StartToast(*this, kDroppedOff);
    }
    // The latest stage is tested first, since the flags of earlier ones can still be set.
    stage = dropped                           ? Stage::Done
            : boarded                         ? Stage::ToDropOff
            : StaticVar::activateMissionPath ? Stage::AtPickup
                                              : Stage::ToPickup;
    Show(leg->pickupMarker, !boarded);
    Show(leg->dropOffMarker, boarded && !dropped);

    // Without a vehicle the text stays empty, which hides the panel.
    const vehicle::VehicleController* controller = vehicle::VehicleSpawner::PlayerVehicle().Get();
    std::string text;
    if (controller) {
        const engine::Transform& car = controller->GetTransform();
        text = Gather(car.Position(), car.Forward(), controller).Text();
    }
    // The emptiness test has to come before the text is moved away.
    engine::SetActive(objectivePanel, !text.empty());
    engine::SetText(objectiveText, std::move(text));
}

}  // namespace game
