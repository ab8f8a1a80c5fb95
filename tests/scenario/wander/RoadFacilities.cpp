/*
 * Watches the toll booths, fuel stations and level crossings of the current scene and counts a
 * visit when one begins, not for every frame it lasts. Observe() finds the facilities afresh after
 * a scene switch, then compares what is open now with what was open a frame ago. CheckCrossings()
 * works on the lists and lines Observe() left, so it comes second, and it remembers the car's side
 * of the rails from call to call. NextClosing() keeps no state and works from the trains' present
 * speeds and positions.
 */
#include "tests/scenario/wander/RoadFacilities.h"

#include <cmath>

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
constexpr float kRoadAlongTheLine = 8.0f;   // m along the line from the crossing: the road's width
constexpr float kOffTheRails = 4.0f;        // m from the rails: a car's whole length off them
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
    // One line for each crossing, at the same index; those left unknown below are passed over by
    // CheckCrossings().
    lines.assign(crossings.size(), {});
    const auto tracks = scene.FindObjectsOfType<railway::RailTrack>();
    for (std::size_t i = 0; i < crossings.size(); ++i) {
        // Where the road crosses the line: between the road's stop colliders, one each side of it
        // (the trigger that sees the trains lies along the line).
        engine::Vector3 at{0.0f};
        int colliders = 0;
        for (const auto& collider : crossings[i]->stopCollider)
            if (collider) {
                at += collider->GetTransform().Position();
                ++colliders;
            }
        if (colliders == 0) continue;
        // The middle of the colliders stands for the road's crossing point: with one at x = 10 and
        // one at x = 20 it is x = 15.
        at /= float(colliders);
        for (const railway::RailTrack* track : tracks) {
            const railway::RailSample sample = track->Path().Sample(track->Path().Closest(at));
            // The first track passing within 25 m is taken, even if a later one lies nearer.
            if (glm::length(sample.position - at) > kOnTheLine) continue;
            lines[i] = {true, sample.position, sample.tangent, 0};
            break;
        }
    }
    // What was open belonged to the scene before. The visit counts are kept, as they run over the
    // whole walk.
    open.clear();
    refuelShown = false;
}

// One active stop collider is enough to call the crossing closed.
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
    // switchSeen starts at the largest value, so the first call looks for the facilities too.
    if (switches != switchSeen) {
        switchSeen = switches;
        Find(engine);
    }
    std::set<const void*> now;
    for (const auto& booth : booths)
        if (booth && booth->tollToastPanel && booth->tollToastPanel->ActiveInHierarchy()) {
            now.insert(booth.Get());
            // Counted just when it was not open a frame ago: a panel shown for 200 frames is one
            // visit, and closing and opening it again makes two.
            if (!open.contains(booth.Get())) ++visits.booths;
        }
    const vehicle::VehicleController* car = vehicle::VehicleSpawner::PlayerVehicle().Get();
    if (car) {
        const engine::Vector3 at = PositionOf(*car);
        // A crossing leaves the set when it opens or the car goes 40 m off, so coming back while
        // it is closed counts again.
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
        // Every opening counts in refuelMenus, but in refuels just when a station has the player's
        // car as its target. Testing targetVehicle first keeps a missing car from matching an
        // empty target.
        for (const auto& station : stations)
            if (station && station->targetVehicle && station->targetVehicle.Get() == car) ++visits.refuels;
    }
    refuelShown = shown;
}

std::optional<std::string> RoadFacilities::CheckCrossings(const engine::Vector3& car) {
    for (std::size_t i = 0; i < crossings.size() && i < lines.size(); ++i) {
        Line& line = lines[i];
        const game::RailSignalManager* crossing = crossings[i].Get();
        if (!crossing || !line.known) continue;
        if (!IsClosed(*crossing)) {
            // The car may change sides while the crossing is open, so the side is taken anew at
            // the next closing.
            line.heldOn = 0;
            continue;
        }
        engine::Vector3 along = line.along;
        along.y = 0.0f;
        // A tangent with no level part gives no sides to tell apart, and normalizing it would
        // divide by zero.
        if (glm::length(along) < 1e-3f) continue;
        along = glm::normalize(along);
        // The tangent turned a quarter in the level plane. For a line along +z it is -x, so a car
        // at x = 6 from the line is at -6 and its side is -1.
        const engine::Vector3 across{-along.z, 0.0f, along.x};
        engine::Vector3 offset = car - line.at;
        offset.y = 0.0f;
        // Skipped positions leave heldOn as it was: a car held at 6 m, then seen at -3 m, is
        // passed over, and at -5 m it is reported.
        const float fromTheRails = glm::dot(offset, across), alongTheLine = glm::dot(offset, along);
        // Beyond the road along the line, or too near the rails to tell a side.
        if (std::fabs(alongTheLine) > kRoadAlongTheLine || std::fabs(fromTheRails) < kOffTheRails ||
            std::fabs(fromTheRails) > kAtCrossing)
            continue;
        const int side = fromTheRails > 0.0f ? 1 : -1;
        if (line.heldOn == 0) line.heldOn = side;
        if (side != line.heldOn)
            return "the car crossed the line at the closed crossing " + crossing->GetEntity().Name() +
                   " (now " + std::to_string(fromTheRails) + " m from the rails, on the other side)";
    }
    return std::nullopt;
}

std::optional<RoadFacilities::Closing> RoadFacilities::NextClosing(engine::Engine& engine,
                                                                   const game::RailSignalManager& crossing) const {
    const engine::Vector3 at = PositionOf(crossing);
    std::optional<Closing> soonest;
    for (railway::Train* train : engine.GetScene().FindObjectsOfType<railway::Train>()) {
        const railway::RailTrack* track = train->Track();
        // Speed is a divisor below, so a standing train must be left out.
        if (!track || train->Speed() <= 0.0f) continue;
        const railway::RailPath& path = track->Path();
        const float along = path.Closest(at);
        if (glm::length(path.Sample(along).position - at) > kOnTheLine) continue;
        const float speed = train->Speed(), head = train->HeadDistance();
        // Both are positions of the train's head: where the crossing begins to see it and where
        // its tail is out of reach. With the crossing at 500 m and a train of 100 m they are 488
        // and 612.
        const float reach = along - kCrossingReach, gone = along + kCrossingReach + train->Length();
        Closing c;
        c.period = path.Length() / speed;
        if (head < gone) {
            // Zero when the head is already within reach, as the crossing is then closing or
            // closed.
            c.closes = std::max(0.0f, (reach - head) / speed);
            c.opens = (gone - head) / speed + game::RailSignalManager::kCollidersOffSeconds;
        } else {  // passed: the next train sets off from the start once this one is at the end
            // On a 2000 m path at 20 m/s, a head at 1200 m leaves 40 s to the end; a reach of 488
            // m adds 24.4 s, so the crossing closes in 64.4 s.
            const float next = (path.Length() - head) / speed;
            c.closes = next + reach / speed;
            c.opens = next + gone / speed + game::RailSignalManager::kCollidersOffSeconds;
        }
        if (!soonest || c.closes < soonest->closes) soonest = c;
    }
    return soonest;
}

}  // namespace safar::testing
