/*
 * Turns each mission of the layout into a group of entities and records it in the map's world as a
 * MissionSite that later code works from. Placement comes from the prepared geometry, where the
 * entry at an index belongs to the layout mission at the same index. Bay and BuildRoute create the
 * repeated pieces, and Build links them to the site and leaves the mission object inactive. The
 * spawn points must already be in the world, one for each mission, because Build looks them up by
 * index.
 */
#include "game/scenes/world/MapCareer.h"

#include "engine/anim/Animator.h"
#include "engine/math/Rotation.h"
#include "game/scenes/world/MapBuildContext.h"
#include "game/scenes/world/MapModels.h"

namespace game {
namespace {

using engine::Entity;
using engine::Vector2;
using engine::Vector3;

constexpr Vector2 kBaySize{3.4f, 7.0f};  // m across and along the road
constexpr float kLine = 0.25f;           // m, the width of a painted line, wide enough to read at 50 m
// Measured from the bay's centre, whose outline lies 1.7 m out, so the passenger waits 2.1 m
// beyond the painted line.
constexpr float kWaitingOffset = 3.8f;   // m from the bay's centre toward the kerb side
constexpr float kDropOffset = 4.0f;
// m ahead of the bay's centre that the passenger waits: in front of a car stopping in the bay, where
// the chase camera looks, rather than beside it under the HUD's controls.
constexpr float kWaitingAhead = 5.0f;

// A marked bay beside the road: its white outline on the ground, facing along travel.
Entity& Bay(MapBuildContext& c, Entity& parent, const std::string& name, const MapGeometry::Spot& spot) {
    Entity& bay =
        c.Place(name, parent, spot.At(c.Ground(), MapGeometry::BayOffset(spot.roadWidth)), spot.Facing());
    // The lines are 0.02 m thick and centred here, so they lie 0.03 to 0.05 m above the bay's
    // origin and do not flicker against the ground.
    const float lift = 0.04f;
    for (const float x : {-kBaySize.x * 0.5f, kBaySize.x * 0.5f}) {
        c.Box("Line", bay, {x, lift, 0.0f}, {kLine, 0.02f, kBaySize.y}, c.assets.bayLine);
    }
    for (const float z : {-kBaySize.y * 0.5f, kBaySize.y * 0.5f}) {
        c.Box("Line", bay, {0.0f, lift, z}, {kBaySize.x, 0.02f, kLine}, c.assets.bayLine);
    }
    return bay;
}

// Map directions are flat pairs whose y is the world's z.
engine::Quaternion Looking(Vector2 direction) {
    return engine::LookRotation({direction.x, 0.0f, direction.y});
}

// The references keep the order of the points, so the first is the start of the way. A closing leg
// has no approach points and gets an empty group and an empty list.
std::vector<engine::Ref<Entity>> BuildRoute(MapBuildContext& c, Entity& routes, const std::string& name,
                                            const std::vector<Vector3>& points) {
    Entity& route = c.Group(name, &routes);
    std::vector<engine::Ref<Entity>> out;
    for (std::size_t k = 0; k < points.size(); ++k) {
        out.emplace_back(&c.Place("Waypoint " + std::to_string(k), route, points[k]));
    }
    return out;
}

}  // namespace

void MapCareer::Build(MapBuildContext& c) {
    Entity& career = c.Group("AllMissions");
    c.world.careerRoot = &career;
    Entity& routes = c.Group("Routes", &career);
    c.world.routesRoot = &routes;
    const auto& layouts = c.geometry.layout.missions;
    for (std::size_t i = 0; i < layouts.size(); ++i) {
        const MapMissionLayout& layout = layouts[i];
        const MapGeometry::Mission& geometry = c.geometry.missions[i];
        // The outfit follows the global mission number and wraps round: with 4 outfits, number 6
        // wears outfit 2. The list must not be empty, or the remainder divides by zero.
        const auto& clothes = c.assets.clothes[std::size_t(layout.global) % c.assets.clothes.size()];
        MissionSite site;
        site.localIndex = layout.local;
        site.globalMission = layout.global;
        site.endsAtMapGate = layout.endsAtMapGate;
        site.spawnPoint = c.world.spawnPoints.at(i);
        Entity& mission = c.Group("Mission " + std::to_string(layout.local), &career);
        site.missionObject = &mission;

        const MapGeometry::Spot& start = geometry.start;
        if (layout.IsClosingLeg()) {
            // The car arrives with its passenger seated: the start trigger lies round the spawn point.
            const float lane = start.roadWidth * 0.5f - start.laneWidth * 0.5f;
            // The lane offset is the middle of the kerb lane: a 12 m road with 3 m lanes gives 6 -
            // 1.5 = 4.5 m from the centre line. The extra 1.5 m of lift is half the box's height,
            // so its underside sits at kTriggerLift.
            site.startTrigger =
                &c.Trigger("StartTrigger", mission,
                           start.At(c.Ground(), lane) + Vector3(0.0f, kTriggerLift + 1.5f, 0.0f),
                           start.Facing(), {start.laneWidth + 1.0f, 3.0f, 12.0f});
            // This passenger hangs under the career group, not under the mission object, so it has
            // an active state of its own and starts hidden.
            Entity& character = MapModels::MakePassenger(
                c.scene, &career, "Character " + std::to_string(layout.local), clothes, c.assets.skin);
            character.SetActive(false);
            // The list is indexed by mission, so it grows to reach i and may hold empty entries
            // for missions that are not closing legs.
            if (c.world.characters.size() <= i) c.world.characters.resize(i + 1);
            c.world.characters[i] = &character;
            site.passenger = &character;
        } else {
            Entity& bay = Bay(c, mission, "StartBay", start);
            site.startBay = &bay;
            // Half a metre wider than the bay on each side and 0.75 m longer at each end, so a car
            // stopped slightly off the marks still touches it.
            site.startTrigger =
                &c.Trigger("StartTrigger", mission,
                           bay.GetTransform().Position() + Vector3(0.0f, kTriggerLift + 1.5f, 0.0f),
                           start.Facing(), {kBaySize.x + 1.0f, 3.0f, kBaySize.y + 1.5f});
            Entity& passenger =
                MapModels::MakePassenger(c.scene, &mission, "Passenger", clothes, c.assets.skin);
            passenger.GetTransform().SetPositionAndRotation(
                start.At(c.Ground(), MapGeometry::BayOffset(start.roadWidth) + kWaitingOffset, kWaitingAhead),
                Looking(-start.Kerbward()));
            site.passenger = &passenger;
        }
        site.passengerAnimator = site.passenger->GetComponent<engine::Animator>();

        // Without a finish the route leads to the map gate, and the finish bay, its trigger and
        // the drop point stay unset.
        if (geometry.finish) {
            const MapGeometry::Spot& finish = *geometry.finish;
            Entity& bay = Bay(c, mission, "FinishBay", finish);
            site.finishBay = &bay;
            site.finishTrigger =
                &c.Trigger("FinishTrigger", mission,
                           bay.GetTransform().Position() + Vector3(0.0f, kTriggerLift + 1.5f, 0.0f),
                           finish.Facing(), {kBaySize.x + 1.0f, 3.0f, kBaySize.y + 1.5f});
            site.dropPoint =
                &c.Place("DropPoint", mission,
                         finish.At(c.Ground(), MapGeometry::BayOffset(finish.roadWidth) + kDropOffset),
                         Looking(finish.Kerbward()));
        }
        // The waypoints hang under the routes group, so switching a mission object off does not
        // touch them.
        site.route = BuildRoute(c, routes, "Route " + std::to_string(layout.local), geometry.route);
        site.approach = BuildRoute(c, routes, "Approach " + std::to_string(layout.local), geometry.approach);
        site.routeLength = geometry.routeLength;
        mission.SetActive(false);
        c.world.missions.push_back(std::move(site));
    }

    if (c.geometry.mapGate) {
        const MapGeometry::Spot& gate = *c.geometry.mapGate;
        // Child of the map's root, so it does not depend on the career group or a mission being
        // active. It reaches 1 m past each edge of the road.
        c.world.mapGate =
            &c.Trigger("MapGate", c.root, gate.centre + Vector3(0.0f, kTriggerLift + 2.5f, 0.0f),
                       gate.Facing(), {gate.roadWidth + 2.0f, 5.0f, 6.0f});
    }
}

}  // namespace game
