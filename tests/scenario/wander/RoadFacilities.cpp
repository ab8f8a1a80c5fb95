#include "tests/scenario/wander/RoadFacilities.h"

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/driving/FuelStation.h"
#include "game/driving/GameSceneUI.h"
#include "game/driving/RailSignalManager.h"
#include "game/driving/TollBoothManager.h"
#include "packages/railway/RailTrack.h"
#include "packages/railway/Train.h"
#include "packages/vehicle/VehicleController.h"
#include "packages/vehicle/VehicleSpawner.h"

namespace safar::testing {
namespace {

constexpr float kOnTheLine = 25.0f;         // m between a crossing's trigger and its line
constexpr float kCrossingReach = 12.0f;     // m along the line from the crossing its trigger sees a train
template <class T>
std::vector<engine::Ref<T>> All(engine::Scene& scene) {
    std::vector<engine::Ref<T>> out;
    for (T* found : scene.FindObjectsOfType<T>()) out.emplace_back(found);
    return out;
}

engine::Vector3 PositionOf(const engine::Component& component) {
    return component.GetEntity().GetTransform().Position();
}

}  // namespace

std::string RoadFacilities::Visits::Text() const {
    return std::to_string(booths) + " toll panels, " + std::to_string(crossings) + " closed crossings, " +
           std::to_string(refuels) + " refuel menus at a station (" + std::to_string(refuelMenus) + " in all)";
}

void RoadFacilities::Find(engine::Engine& engine) {
    engine::Scene& scene = engine.GetScene();
    booths = All<game::TollBoothManager>(scene);
    stations = All<game::FuelStation>(scene);
    crossings = All<game::RailSignalManager>(scene);
    open.clear();
    refuelShown = false;
}

bool RoadFacilities::IsClosed(const game::RailSignalManager& crossing) {
    for (const auto& collider : crossing.stopCollider)
        if (collider && collider->ActiveSelf()) return true;
    return false;
}

bool RoadFacilities::AtClosedCrossing(const game::RailSignalManager& crossing, const engine::Vector3& car) {
    return IsClosed(crossing) && glm::length(car - PositionOf(crossing)) < kAtCrossing;
}

void RoadFacilities::Observe(engine::Engine& engine) {
    const std::uint64_t switches = engine.Scenes().SwitchCount();
    if (switches != switchSeen) {
        switchSeen = switches;
        Find(engine);
    }
    std::set<const void*> now;
    for (const auto& booth : booths)
        if (booth && booth->tollToastPanel && booth->tollToastPanel->ActiveInHierarchy()) {
            now.insert(booth.Get());
            if (!open.contains(booth.Get())) ++visits.booths;
        }
    const vehicle::VehicleController* car = vehicle::VehicleSpawner::PlayerVehicle().Get();
    if (car) {
        const engine::Vector3 at = PositionOf(*car);
        for (const auto& crossing : crossings)
            if (crossing && AtClosedCrossing(*crossing, at)) {
                now.insert(crossing.Get());
                if (!open.contains(crossing.Get())) ++visits.crossings;
            }
    }
    open = std::move(now);

    const game::GameSceneUI* hud = game::GameSceneUI::Instance.Get();
    const bool shown = hud && hud->RefuelMenu && hud->RefuelMenu->ActiveInHierarchy();
    if (shown && !refuelShown) {
        ++visits.refuelMenus;
        for (const auto& station : stations)
            if (station && station->targetVehicle && station->targetVehicle.Get() == car) ++visits.refuels;
    }
    refuelShown = shown;
}

std::optional<RoadFacilities::Closing> RoadFacilities::NextClosing(engine::Engine& engine,
                                                                   const game::RailSignalManager& crossing) const {
    const engine::Vector3 at = PositionOf(crossing);
    std::optional<Closing> soonest;
    for (railway::Train* train : engine.GetScene().FindObjectsOfType<railway::Train>()) {
        const railway::RailTrack* track = train->Track();
        if (!track || train->Speed() <= 0.0f) continue;
        const railway::RailPath& path = track->Path();
        const float along = path.Closest(at);
        if (glm::length(path.Sample(along).position - at) > kOnTheLine) continue;
        const float speed = train->Speed(), head = train->HeadDistance();
        const float reach = along - kCrossingReach, gone = along + kCrossingReach + train->Length();
        Closing c;
        c.period = path.Length() / speed;
        if (head < gone) {
            c.closes = std::max(0.0f, (reach - head) / speed);
            c.opens = (gone - head) / speed + game::RailSignalManager::kCollidersOffSeconds;
        } else {  // passed: the next train sets off from the start once this one is at the end
            const float next = (path.Length() - head) / speed;
            c.closes = next + reach / speed;
            c.opens = next + gone / speed + game::RailSignalManager::kCollidersOffSeconds;
        }
        if (!soonest || c.closes < soonest->closes) soonest = c;
    }
    return soonest;
}

}  // namespace safar::testing
