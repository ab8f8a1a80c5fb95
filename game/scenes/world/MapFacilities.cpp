/*
 * Places the roadside and railway structures from the prepared geometry and records in the map's
 * world the triggers, barriers, colliders and animators that gameplay code drives. Build runs the
 * steps one after another. Most positions are worked out on the flat map from a centre, a
 * direction of travel and its left-hand side, then lifted to the ground's height. Train settings
 * come from one function, so the trains that are made and the crossing triggers sized for them
 * agree. The crossings also read the traffic network and the lanes of each road, which must be in
 * place before.
 */
#include "game/scenes/world/MapFacilities.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/core/Template.h"
#include "engine/math/Rotation.h"
#include "engine/render/MeshRenderer.h"
#include "game/scenes/world/MapBuildContext.h"
#include "game/scenes/world/MapModels.h"
#include "packages/railway/RailTrack.h"
#include "packages/railway/Train.h"
#include "packages/traffic/TrafficLane.h"
#include "packages/traffic/TrafficNetwork.h"
#include "packages/traffic/TrafficWaypoint.h"

namespace game {
namespace {

using engine::Entity;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

constexpr float kFirstTrainAt = 0.15f;   // of the line's length: the first train is already on its way
constexpr float kLineEndLength = 30.0f;  // m of line before its end that the end trigger covers
// Put on the cars behind the first one of a train, so that they can be told apart from it.
constexpr const char* kWagonTag = "Wagon";
constexpr float kBellHeight = 2.6f;      // m over the road: as high as the signal lamps

Vector3 Flat(Vector2 v) {
    return {v.x, 0.0f, v.y};
}
// Both sides of a road use this: travel along +z, (0, 1), gives (-1, 0), which is -x, and the
// reverse direction gives +x. Each way therefore finds its own kerb without a case for the side.
Vector2 LeftOf(Vector2 direction) {
    return {-direction.y, direction.x};
}
Quaternion Facing(Vector2 direction) {
    return engine::LookRotation(Flat(direction));
}

// Samples the height at the very point given, so things on a slope each stand on their own patch
// of ground. For a box, lift is usually half its height, since boxes are placed by their centre.
Vector3 Ground(const MapBuildContext& c, Vector2 p, float lift = 0.0f) {
    return {p.x, c.Ground().HeightAt(p.x, p.y) + lift, p.y};
}

}  // namespace

// Both the trains and the crossing triggers go through here. A setting changed elsewhere for the
// trains alone would leave the triggers with the wrong length.
railway::TrainSettings MapFacilities::TrainSettingsFor(const MapRailway& line) {
    railway::TrainSettings settings;
    settings.wagonCount = line.wagons;
    settings.speed = line.speed;
    settings.layer = MapLayers::kTrains;
    return settings;
}

// Each wagon brings one coupling, the one ahead of it. A 16 m locomotive with three 12 m wagons
// and 1 m couplings is 16 + 3 * 13 = 55 m; with no wagons only the locomotive counts.
float MapFacilities::TrainLength(const railway::TrainSettings& s) {
    return s.locomotiveSize.z + float(s.wagonCount) * (s.wagonSize.z + s.coupling);
}

// BuildCrossings looks up traffic waypoints, so the network and c.roadLanes have to be filled
// before this call.
void MapFacilities::Build(MapBuildContext& c) {
    BuildTollPlazas(c);
    BuildFuelStations(c);
    BuildRailways(c);
    BuildCrossings(c);
    BuildGateArch(c);
}

void MapFacilities::BuildGateArch(MapBuildContext& c) {
    if (!c.geometry.mapGate) return;
    const MapGeometry::Spot& gate = *c.geometry.mapGate;
    constexpr float kHeight = 7.0f;  // m, clear of any lorry
    // The pillars are 1.2 m wide, so their inner faces stand 0.9 m outside the road: on a 10 m
    // road they are centred at 6.5 m and begin at 5.9 m.
    const float half = gate.roadWidth * 0.5f + 1.5f;
    Entity& arch = c.Place("GateArch", c.root, gate.centre, gate.Facing());
    for (const float x : {-half, half})
        c.Box("Pillar", arch, {x, kHeight * 0.5f, 0.0f}, {1.2f, kHeight, 1.2f}, c.assets.concrete, true);
    // Runs to the outer faces of both pillars, and its underside rests exactly on their tops at 7
    // m.
    c.Box("Beam", arch, {0.0f, kHeight + 0.6f, 0.0f}, {half * 2.0f + 1.2f, 1.2f, 1.2f}, c.assets.yellow);
}

void MapFacilities::BuildTollPlazas(MapBuildContext& c) {
    Entity& group = c.Group("TollPlazas");
    int n = 0;
    for (const MapGeometry::Spot& plaza : c.geometry.tollPlazas) {
        const Vector2 centre{plaza.centre.x, plaza.centre.z};
        const float half = plaza.roadWidth * 0.5f;
        // One booth for each way: its lanes lie on the left of its direction of travel.
        for (const Vector2 travel : {plaza.travel, -plaza.travel}) {
            const Vector2 kerb = LeftOf(travel);
            TollBoothSite site;
            // The number runs on over all plazas: the first plaza has booths 0 and 1, the second 2
            // and 3. The hut stands 2.5 m outside the road's edge, behind the barrier's post at
            // 0.4 m.
            Entity& booth = c.Place("TollBooth " + std::to_string(n++), group,
                                    Ground(c, centre + kerb * (half + 2.5f)), Facing(travel));
            c.Box("Hut", booth, {0.0f, 1.5f, 0.0f}, {2.2f, 3.0f, 3.2f}, c.assets.white, true);
            c.Box("Roof", booth, {0.0f, 3.2f, 0.0f}, {3.0f, 0.4f, 4.0f}, c.assets.red);
            // The arm swings from the kerb across the lanes (the post's +x is the right of travel).
            Entity& barrier =
                MapModels::MakeBarrier(c.scene, &booth, "Barrier", half - 0.3f, false,
                                       MapModels::TollBarrierController(), c.assets.concrete, c.assets.white);
            barrier.GetTransform().SetPositionAndRotation(Ground(c, centre + kerb * (half + 0.4f)),
                                                          Facing(travel));
            const Vector2 lanes = centre + kerb * (half * 0.5f);
            // Covers only this direction's half of the road, centred on its lanes, so a closed
            // booth leaves the other way open.
            Entity& stop =
                c.Blocker("StopCollider", booth, Ground(c, lanes, 1.25f), Facing(travel), {half, 2.5f, 0.6f});
            // Centred 7.5 m before the barrier and 13 m long, so it covers from 14 m to 1 m before
            // it and a car is inside it before it reaches the stop collider.
            Entity& trigger =
                c.Trigger("Trigger", booth, Ground(c, lanes - travel * 7.5f, kTriggerLift + 2.0f),
                          Facing(travel), {half, 4.0f, 13.0f});
            site.booth = &booth;
            site.trigger = &trigger;
            site.barrier = &barrier;
            site.barrierAnimator = barrier.GetComponent<engine::Animator>();
            site.stopCollider = &stop;
            c.world.tollBooths.push_back(site);
        }
    }
}

void MapFacilities::BuildFuelStations(MapBuildContext& c) {
    Entity& group = c.Group("FuelStations");
    int n = 0;
    for (const MapGeometry::Spot& spot : c.geometry.fuelStations) {
        const float half = spot.roadWidth * 0.5f;
        const float offset = half + 10.0f;  // m from the centre line to the forecourt's middle
        // Local axes: +z along travel, +x toward the road.
        Entity& station =
            c.Place("FuelStation " + std::to_string(n++), group, spot.At(c.Ground(), offset), spot.Facing());
        // 18 m across, so with its middle 10 m outside the road its near edge lies 1 m from the
        // road.
        c.Box("Forecourt", station, {0.0f, 0.0f, 0.0f}, {18.0f, 0.1f, 24.0f}, c.assets.concrete);
        c.Box("Canopy", station, {0.0f, 5.2f, 0.0f}, {10.0f, 0.5f, 16.0f}, c.assets.red);
        for (const Vector2 post :
             {Vector2(-4.0f, -7.0f), Vector2(4.0f, -7.0f), Vector2(-4.0f, 7.0f), Vector2(4.0f, 7.0f)}) {
            c.Box("Post", station, {post.x, 2.5f, post.y}, {0.4f, 5.0f, 0.4f}, c.assets.white, true);
        }
        for (const float z : {-3.5f, 3.5f})
            c.Box("Pump", station, {0.0f, 0.8f, z}, {0.6f, 1.6f, 0.9f}, c.assets.yellow, true);
        // Sunk half a metre below the station's origin, which hides gaps where the ground falls
        // away, and set just behind the forecourt's back edge at -9 m.
        c.Box("Shop", station, {-12.0f, 1.5f, 0.0f}, {5.0f, 4.0f, 10.0f}, c.assets.white, true);
        // From the kerb lane (a car may stop at the roadside) to the back of the forecourt.
        const float near = offset - (half - spot.laneWidth * 0.5f);
        // The box runs from -9 m, the forecourt's back edge, to near, the middle of the kerb lane.
        // With a 12 m road and 3 m lanes, near is 16 - 4.5 = 11.5, so the box is 20.5 m wide and
        // centred at 1.25 m.
        const Vector3 local{(near - 9.0f) * 0.5f, kTriggerLift + 2.0f, 0.0f};
        Entity& trigger = c.Trigger("Trigger", station, station.GetTransform().TransformPoint(local),
                                    spot.Facing(), {near + 9.0f, 4.0f, 26.0f});
        c.world.fuelStations.push_back({&station, &trigger});
    }
}

void MapFacilities::BuildRailways(MapBuildContext& c) {
    Entity& group = c.Group("Railways");
    for (std::size_t r = 0; r < c.geometry.rails.size(); ++r) {
        const MapGeometry::Rail& rail = c.geometry.rails[r];
        const MapRailway& line = c.geometry.layout.railways[r];
        Entity& e = c.Group("Railway " + line.id, &group);
        auto& track = e.AddComponent<railway::RailTrack>(rail.centre, false);
        // The bed and rails are meshed from world positions, so their groups get no placement of
        // their own.
        c.Group("Bed", &e)
            .AddComponent<engine::MeshRenderer>(rail.bed, c.assets.ballast)
            .SetCastsShadows(false);
        c.Group("Rails", &e)
            .AddComponent<engine::MeshRenderer>(rail.rails, c.assets.steel)
            .SetCastsShadows(false);

        RailLineSite site;
        site.track = &track;
        const railway::TrainSettings settings = TrainSettingsFor(line);
        // One tagged collider a train, so that a crossing sees each train come and go once.
        site.makeTrain = [line = engine::Ref<railway::RailTrack>(&track),
                          settings](engine::Scene& scene) -> Entity& {
            assert(line && "a train is made on a line of the live scene");
            // Where asserts are compiled out, a lost line still yields an entity, because the
            // function must return a reference; it is a bare one without a Train component.
            if (!line) return scene.CreateEntity("Train");
            Entity& train = railway::Train::Make(scene, *line, settings);
            const auto& cars = train.GetComponent<railway::Train>()->Cars();
            // Starts at 1: the first car keeps the tag it was made with and is the one a crossing
            // counts.
            for (std::size_t i = 1; i < cars.size(); ++i) {
                if (cars[i]) cars[i]->SetTag(kWagonTag);
            }
            return train;
        };
        const Vector3 forward = glm::normalize(rail.centre[1] - rail.centre[0]);
        site.start = &c.Place("TrainStart", e, rail.centre.front(), engine::LookRotation(forward));
        const railway::RailSample first = track.Path().Sample(track.Length() * kFirstTrainAt);
        // The first train comes from the same maker as later ones. On a 2000 m line it appears 300
        // m along, not at TrainStart.
        site.train =
            &engine::Spawn(c.scene, site.makeTrain, first.position, engine::LookRotation(first.tangent));
        site.train->SetParent(&e);
        // Half the covered length back from the end, so the box centred here spans the last 30 m:
        // on a 2000 m line, centre 1985 and reach 1970 to 2000.
        const railway::RailSample end = track.Path().Sample(track.Length() - kLineEndLength * 0.5f);
        site.endTrigger = &c.Trigger("LineEnd", e, end.position + Vector3(0.0f, kTriggerLift + 4.0f, 0.0f),
                                     engine::LookRotation(end.tangent), {6.0f, 8.0f, kLineEndLength});
        c.world.railLines.push_back(std::move(site));
    }
}

void MapFacilities::BuildCrossings(MapBuildContext& c) {
    Entity& group = c.Group("LevelCrossings");
    int n = 0;
    for (const MapGeometry::Crossing& x : c.geometry.crossings) {
        LevelCrossingSite site;
        site.centre = x.centre;
        const Vector2 centre{x.centre.x, x.centre.z};
        const Vector2 road = x.roadDirection;
        const float half = x.roadWidth * 0.5f;
        // Distance along the road, not across the track, and larger where the two meet at a slant:
        // 6.5 m at a right angle, 12 m at 30 degrees. The barriers so stay clear of the rails.
        const float clear = x.clearance;
        Entity& e = c.Place("LevelCrossing " + std::to_string(n++), group, x.centre);
        site.signalMaterial = MapAssets::SignalLamp();

        // Held apart and appended after the loop, so signals lists both barriers first and then
        // both lamps.
        std::vector<engine::Ref<engine::Animator>> lamps;
        // Each approach: its barrier and lamps on its kerb side, its stop collider across the whole
        // road, so a closed crossing cannot be driven round on the oncoming half.
        for (const Vector2 travel : {road, -road}) {
            const Vector2 kerb = LeftOf(travel);
            const Vector2 before = centre - travel * clear;
            Entity& barrier = MapModels::MakeBarrier(c.scene, &e, "Barrier", half - 0.3f, true,
                                                     MapModels::CrossingBarrierController(),
                                                     c.assets.concrete, c.assets.white);
            barrier.GetTransform().SetPositionAndRotation(Ground(c, before + kerb * (half + 0.4f)),
                                                          Facing(travel));
            site.signals.emplace_back(barrier.GetComponent<engine::Animator>());
            Entity& signal =
                MapModels::MakeSignal(c.scene, &e, "Signal", c.assets.concrete, site.signalMaterial);
            // Turned against the travel so that it faces the approaching driver, level with the
            // stop collider and 1.5 m before the barrier.
            signal.GetTransform().SetPositionAndRotation(
                Ground(c, before - travel * 1.5f + kerb * (half + 1.6f)), Facing(-travel));
            lamps.emplace_back(signal.GetComponent<engine::Animator>());
            Entity& stop = c.Blocker("StopCollider", e, Ground(c, before - travel * 1.5f, 1.25f),
                                     Facing(travel), {2.0f * half, 2.5f, 0.6f});
            // A crossing starts open; whoever closes it must switch these colliders on.
            stop.SetActive(false);
            site.stopColliders.emplace_back(&stop);
        }
        site.signals.insert(site.signals.end(), lamps.begin(), lamps.end());
        // Over the point where road and line cross, between the two barriers, so that both approaches
        // hear it alike and it fades with the distance from the crossing itself.
        site.bell = &c.Place("Bell", e, x.centre + Vector3{0.0f, kBellHeight, 0.0f});

        // Along the line from before the road to a whole train past it (the trains run one way).
        const float length = TrainLength(TrainSettingsFor(c.geometry.layout.railways[std::size_t(x.rail)]));
        // Distances along the line from the road. For a 55 m train they are -45 and 70, a box of
        // 115 m centred 12.5 m past the road. When the train's front reaches the far end, its last
        // wagon is 15 m beyond the road.
        const float from = -kCrossingLead, to = length + kCrossingTail;
        const Vector2 middle = centre + x.railDirection * ((from + to) * 0.5f);
        // A straight box at the crossing's height. It relies on the geometry keeping the line
        // level for 200 m either side, so a train long enough to push the far end past that would
        // outrun the level stretch.
        site.trigger = &c.Trigger("Trigger", e, {middle.x, x.centre.y + kTriggerLift + 4.0f, middle.y},
                                  Facing(x.railDirection), {6.0f, 8.0f, to - from});

        if (auto* network = c.world.trafficNetwork.Get()) {
            const auto& lanes = c.roadLanes[std::size_t(x.road)];
            // The lanes have a waypoint 4 m beyond the clearance on each side, so the radius must
            // stay larger than that, with room for the lanes' sideways offset from the centre.
            for (traffic::TrafficWaypoint* w : network->EntryWaypoints(x.centre, clear + 6.0f)) {
                // Another road may pass within the radius; only waypoints on this crossing's own
                // road are kept, so its traffic alone is held.
                if (std::find(lanes.begin(), lanes.end(), w->Lane()) != lanes.end())
                    site.waypoints.emplace_back(w);
            }
        }
        c.world.crossings.push_back(std::move(site));
    }
}

}  // namespace game
