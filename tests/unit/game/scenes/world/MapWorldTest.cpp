// The two content maps as built: missions, routes, facilities, crossings and spawn points.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/LodGroup.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Material.h"
#include "game/scenes/world/MapAssets.h"
#include "game/scenes/world/MapModels.h"
#include "packages/railway/RailTrack.h"
#include "packages/railway/Train.h"
#include "packages/traffic/TrafficNetwork.h"
#include "packages/traffic/TrafficWaypoint.h"
#include "tests/unit/game/scenes/world/MapTestContext.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using game::MapWorld;

// The parameter is a map's file name without its extension: Build(GetParam()) reads it through
// PreparedMap, so a TEST_P here must hold for every map listed at the end of the file.
class MapWorldTest : public ::testing::TestWithParam<const char*>, public safar::testing::MapTestContext {};

// Not parameterised, because what its tests expect differs from map to map and each test names the
// map it builds.
class MapShowTest : public ::testing::Test, public safar::testing::MapTestContext {};

// Leaves height out, so a waypoint on the ground and a trigger floating over the same spot count
// as 0 m apart.
float FlatDistance(const Vector3& a, const Vector3& b) {
    return glm::distance(Vector2(a.x, a.z), Vector2(b.x, b.z));
}

// Dereferences the entity unchecked, so it must be set before the call.
Vector3 At(const engine::Ref<engine::Entity>& e) {
    return e->GetTransform().Position();
}

// The shortest distance in the level plane from p to any road centre line of the world.
float DistanceToRoads(const MapWorld& world, const Vector3& p) {
    // Starts far above any bound used here, so a world without road segments fails the "less than"
    // checks instead of passing them.
    float best = 1e30f;
    for (const auto& line : world.roadLines) {
        for (std::size_t i = 1; i < line.size(); ++i) {
            const Vector2 a(line[i - 1].x, line[i - 1].z), b(line[i].x, line[i].z), q(p.x, p.z);
            const Vector2 ab = b - a;
            // t is the foot of the perpendicular from q, clamped to the segment's ends. For a =
            // (0, 0), b = (10, 0), q = (13, 4) it is 130 / 100 = 1.3, clamped to 1, and the
            // distance is 5, measured from b. The 1e-6 keeps two coinciding points from dividing
            // by zero.
            const float t = std::clamp(glm::dot(q - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
            best = std::min(best, glm::distance(q, a + ab * t));
        }
    }
    return best;
}

// Uses Build's default of career = true, without which the world has no missions to check. ASSERT
// guards what later lines dereference or index, as it leaves the test at once; EXPECT lets the
// remaining checks run.
TEST_P(MapWorldTest, EveryMissionHasItsObjectsAndARouteFromStartToFinish) {
    const MapWorld world = Build(GetParam());
    ASSERT_TRUE(world.careerRoot);
    ASSERT_FALSE(world.missions.empty());
    for (const game::MissionSite& m : world.missions) {
        SCOPED_TRACE("mission " + std::to_string(m.localIndex));
        ASSERT_TRUE(m.missionObject);
        EXPECT_FALSE(m.missionObject->ActiveSelf()) << "the drive control activates the one played";
        EXPECT_EQ(m.missionObject->Parent(), world.careerRoot.Get());
        EXPECT_NE(safar::testing::TriggerOf(m.startTrigger), nullptr);
        ASSERT_TRUE(m.passenger);
        ASSERT_TRUE(m.passengerAnimator);
        EXPECT_EQ(m.passengerAnimator->Controller().FindParameter(game::MapModels::kPlayerState)->type,
                  engine::AnimatorParameterType::Int);
        // A mission finds its spawn point by its local index, so the order of spawnPoints has to
        // follow the order of the map's missions.
        EXPECT_EQ(m.spawnPoint, world.spawnPoints[std::size_t(m.localIndex)]);
        // A mission ending at the gate shares the map's single gate and has no finish trigger of
        // its own, so the end of its route is measured against the gate further down.
        if (m.endsAtMapGate) {
            EXPECT_FALSE(m.finishTrigger);
            ASSERT_TRUE(world.mapGate);
        } else {
            EXPECT_NE(safar::testing::TriggerOf(m.finishTrigger), nullptr);
            ASSERT_TRUE(m.dropPoint);
        }

        // The route: entry 0 at the start trigger, the last at the finish, hops of at most 40 m along
        // the roads, turning only at waypoints: between two inner waypoints the line keeps to a road
        // (a leg cutting a corner has its middle off every road).
        ASSERT_GE(m.route.size(), 2u);
        EXPECT_LT(FlatDistance(At(m.route.front()), At(m.startTrigger)), 0.5f);
        const Vector3 end = m.endsAtMapGate ? At(world.mapGate) : At(m.finishTrigger);
        EXPECT_LT(FlatDistance(At(m.route.back()), end), 0.5f);
        for (std::size_t k = 1; k < m.route.size(); ++k) {
            const float hop = FlatDistance(At(m.route[k - 1]), At(m.route[k]));
            // A hop of zero would mean the same place twice in a row, a leg without a direction.
            EXPECT_GT(hop, 0.0f) << "waypoint " << k;
            EXPECT_LE(hop, 40.0f) << "waypoint " << k;
            // The last entry is left out, and the loop never tests entry 0 here, since both lie at
            // triggers that may stand off the centre line. In a route of five entries, k = 1, 2
            // and 3 are checked.
            if (k + 1 < m.route.size()) {
                EXPECT_LT(DistanceToRoads(world, At(m.route[k])), 0.5f) << "waypoint " << k;
            }
            // Both ends of the leg must be inner waypoints: of five entries, only the legs 1 to 2
            // and 2 to 3 qualify, and a route of three has none.
            if (k >= 2 && k + 1 < m.route.size()) {
                // Sampling inside the leg finds what its ends can't show. With waypoints 20 m
                // before and 20 m after a right-angled corner, both lie on a road, but the middle
                // of the leg is 10 m from either one, far over the 0.5 m allowed.
                for (const float t : {0.25f, 0.5f, 0.75f}) {
                    const Vector3 between = glm::mix(At(m.route[k - 1]), At(m.route[k]), t);
                    EXPECT_LT(DistanceToRoads(world, between), 0.5f) << "between waypoints " << k - 1 << ", " << k;
                }
            }
        }
        // The way to the pickup: from the spawn point along the kerb lane to the start bay.
        if (m.localIndex == m.globalMission) {
            ASSERT_GE(m.approach.size(), 2u);
            EXPECT_LT(FlatDistance(At(m.approach.front()), At(m.spawnPoint)), 0.5f);
            EXPECT_LT(FlatDistance(At(m.approach.back()), At(m.startTrigger)), 0.5f);
            ASSERT_TRUE(m.startBay);
        } else {
            // The emptiness also matters to the facing test below, which takes an empty approach
            // to mean that there is no bay to drive up to.
            EXPECT_TRUE(m.approach.empty()) << "a closing leg starts in its start trigger";
        }
    }
}

// A career drive starts facing its way: the car drives up to its start bay and on along the route
// without a U-turn on a two-lane road. A closing leg starts in its start trigger, facing the route.
TEST_P(MapWorldTest, EveryMissionStartsFacingItsRoute) {
    const MapWorld world = Build(GetParam());
    for (const game::MissionSite& m : world.missions) {
        SCOPED_TRACE("mission " + std::to_string(m.localIndex));
        ASSERT_GE(m.route.size(), 2u);
        const Vector3 facing = m.spawnPoint->GetTransform().Forward();
        // Past the bay's own waypoint: the first metres of the way out.
        const Vector3 out = At(m.route[std::min<std::size_t>(2, m.route.size() - 1)]) - At(m.route.front());
        // Both directions are flattened and brought to length 1, so their dot product is the
        // cosine of the angle between them, whatever the slope. For a route of only two entries,
        // the way out is measured to index 1, the last one.
        const Vector2 a = glm::normalize(Vector2(facing.x, facing.z));
        const Vector2 b = glm::normalize(Vector2(out.x, out.z));
        // A cosine over 0.5 allows up to 60 degrees, leaving room for a bay set at an angle to the
        // road; a route going the other way gives a negative value.
        EXPECT_GT(glm::dot(a, b), 0.5f) << "the route leaves the bay the other way";
        if (!m.approach.empty()) {
            const Vector3 in = At(m.approach.back()) - At(m.approach.front());
            // Stricter than for the route: 0.9 allows about 26 degrees, as the bay should lie
            // nearly straight ahead of the car.
            EXPECT_GT(glm::dot(a, glm::normalize(Vector2(in.x, in.z))), 0.9f) << "the bay lies behind the car";
        }
    }
}

// From mission 2 on, every route meets a toll booth or a level crossing.
TEST_P(MapWorldTest, LaterMissionsMeetABoothOrACrossing) {
    const MapWorld world = Build(GetParam());
    for (const game::MissionSite& m : world.missions) {
        if (m.globalMission < 2) continue;
        bool meets = false;
        for (std::size_t k = 1; k < m.route.size() && !meets; ++k) {
            const Vector3 a = At(m.route[k - 1]), b = At(m.route[k]);
            // Eleven samples a leg, both ends included. With hops of at most 40 m they are at most
            // 4 m apart, so no point of the leg is more than 2 m from a sample and the 8 m radius
            // can't slip between two of them. The loop conditions stop the search at the first
            // hit.
            for (int s = 0; s <= 10 && !meets; ++s) {
                const Vector3 p = a + (b - a) * (float(s) / 10.0f);
                for (const auto& booth : world.tollBooths)
                    meets = meets || FlatDistance(p, At(booth.stopCollider)) < 8.0f;
                for (const auto& crossing : world.crossings)
                    meets = meets || FlatDistance(p, crossing.centre) < 8.0f;
            }
        }
        EXPECT_TRUE(meets) << "mission " << m.globalMission;
    }
}

TEST_P(MapWorldTest, CrossingsHaveTheirSignalsWaypointsAndStopColliders) {
    const MapWorld world = Build(GetParam());
    ASSERT_FALSE(world.crossings.empty());
    for (std::size_t i = 0; i < world.crossings.size(); ++i) {
        const game::LevelCrossingSite& x = world.crossings[i];
        SCOPED_TRACE("crossing " + std::to_string(i));
        EXPECT_NE(safar::testing::TriggerOf(x.trigger), nullptr);
        EXPECT_EQ(x.signals.size(), 4u);
        for (const auto& a : x.signals) {
            ASSERT_TRUE(a);
            // Either name will do, as signals may be of different kinds. If FindState gives -1 for
            // a missing name, one hit at index 0 makes 0 - 1 = -1 and passes, while two misses
            // make -2 and fail.
            EXPECT_GE(a->Controller().FindState("Raised") + a->Controller().FindState("Clear"), -1);
        }
        ASSERT_TRUE(x.signalMaterial);
        // No frame has run since the build, so this is the colour the crossing is built with,
        // before any train can have changed it.
        EXPECT_EQ(x.signalMaterial->GetColor(game::MapAssets::kEmissiveColor), game::MapAssets::kLineClear);
        EXPECT_GE(x.waypoints.size(), 2u) << "the lanes of both ways";
        for (const auto& w : x.waypoints) EXPECT_LT(FlatDistance(w->Position(), x.centre), 30.0f);
        ASSERT_TRUE(x.bell);
        const Vector3 bell = x.bell->GetTransform().Position();
        EXPECT_LT(FlatDistance(bell, x.centre), 0.5f) << "the bell hangs over the crossing point";
        EXPECT_GT(bell.y - x.centre.y, 2.0f);
        EXPECT_LT(bell.y - x.centre.y, 4.0f);
        ASSERT_EQ(x.stopColliders.size(), 2u);
        for (const auto& s : x.stopColliders) {
            ASSERT_TRUE(s);
            // Built switched off but solid: left active, the box would block the road with no
            // train near. Whatever closes the crossing has to activate it.
            EXPECT_FALSE(s->ActiveSelf());
            auto* box = s->GetComponent<engine::BoxCollider>();
            ASSERT_NE(box, nullptr);
            EXPECT_FALSE(box->IsTrigger());
        }
    }
}

TEST_P(MapWorldTest, FacilitiesAreTriggersAndSolids) {
    const MapWorld world = Build(GetParam());
    ASSERT_EQ(world.tollBooths.size() % 2, 0u);
    // Needed beside the even count, since zero booths would pass that check too.
    ASSERT_FALSE(world.tollBooths.empty());
    for (const auto& b : world.tollBooths) {
        EXPECT_NE(safar::testing::TriggerOf(b.trigger), nullptr);
        ASSERT_TRUE(b.stopCollider);
        // The two boxes of a booth have different jobs: the trigger only senses a car, while this
        // one must be solid to hold it.
        EXPECT_FALSE(b.stopCollider->GetComponent<engine::BoxCollider>()->IsTrigger());
        ASSERT_TRUE(b.barrierAnimator);
        EXPECT_EQ(b.barrierAnimator->Controller().defaultState, "Closed");
    }
    EXPECT_GE(world.fuelStations.size(), 3u);
    for (const auto& f : world.fuelStations) EXPECT_NE(safar::testing::TriggerOf(f.trigger), nullptr);
    ASSERT_FALSE(world.railLines.empty());
    for (const auto& line : world.railLines) {
        ASSERT_TRUE(line.track);
        EXPECT_GT(line.track->Length(), 500.0f);
        EXPECT_NE(safar::testing::TriggerOf(line.endTrigger), nullptr);
        // The railway tests rely on all three: they drive the train to the end trigger and spawn a
        // fresh one from makeTrain at the start placement.
        ASSERT_TRUE(line.train);
        ASSERT_TRUE(line.start);
        ASSERT_TRUE(line.makeTrain);
    }
    // Missions index this list by their local index, and the traffic test takes entry 2, so its
    // length is fixed for every map.
    EXPECT_EQ(world.spawnPoints.size(), 10u);
}

TEST_P(MapWorldTest, AFreeRideStartsAtTheMapsSpawnPlacesAndACareerAtItsMissionsBays) {
    const game::MapGeometry& geometry = safar::testing::PreparedMap(GetParam());
    // Both worlds are built into the same scene and stand there together; only the positions of
    // their spawn points are compared.
    const MapWorld free = Build(GetParam(), false);
    const MapWorld career = Build(GetParam(), true);
    ASSERT_EQ(free.spawnPoints.size(), geometry.spawns.size());
    for (std::size_t k = 0; k < geometry.spawns.size(); ++k) {
        SCOPED_TRACE("missionNo " + std::to_string(k));
        // In the lane beside the spawn place's centre line.
        EXPECT_LT(FlatDistance(At(free.spawnPoints[k]), geometry.spawns[k].centre),
                  geometry.spawns[k].roadWidth);
        const float careerToSpawn = FlatDistance(At(career.spawnPoints[k]), geometry.spawns[k].centre);
        // A career moves only the spawn points that belong to a mission. On a map with three
        // missions, points 0 to 2 must be near the missions' start bays and the rest stay at the
        // map's own places.
        if (k < geometry.missions.size()) {
            EXPECT_LT(FlatDistance(At(career.spawnPoints[k]), geometry.missions[k].start.centre), 40.0f);
        } else {
            EXPECT_LT(careerToSpawn, geometry.spawns[k].roadWidth);
        }
    }
}

TEST_P(MapWorldTest, FreeRideBuildsNoCareerObjects) {
    const MapWorld world = Build(GetParam(), false);
    EXPECT_FALSE(world.careerRoot);
    EXPECT_TRUE(world.missions.empty());
    EXPECT_FALSE(world.mapGate);
    // Looking the objects up by name shows that they are absent from the scene itself, not merely
    // left out of the returned world.
    EXPECT_EQ(Scene().Find("AllMissions"), nullptr);
    EXPECT_EQ(Scene().Find("MapGate"), nullptr);
    EXPECT_EQ(world.spawnPoints.size(), 10u);
    for (const auto& s : world.spawnPoints) EXPECT_TRUE(s);
}

// Every trigger floats over the ground: a car's body or a train reaches into it, the ground does not
// (a trigger's test against every ground triangle under it each step would cost dearly).
TEST_P(MapWorldTest, TriggersFloatClearOfTheGround) {
    // A career build, because a free ride has neither the missions' triggers nor the gate.
    const MapWorld world = Build(GetParam());
    std::vector<std::pair<std::string, engine::Ref<engine::Entity>>> triggers;
    for (const auto& m : world.missions) {
        triggers.push_back({"start " + std::to_string(m.localIndex), m.startTrigger});
        // Missions that end at the gate have no finish trigger; the gate itself is added once,
        // below.
        if (m.finishTrigger) triggers.push_back({"finish " + std::to_string(m.localIndex), m.finishTrigger});
    }
    for (const auto& b : world.tollBooths) triggers.push_back({"toll booth", b.trigger});
    for (const auto& f : world.fuelStations) triggers.push_back({"fuel station", f.trigger});
    for (const auto& x : world.crossings) triggers.push_back({"crossing", x.trigger});
    for (const auto& l : world.railLines) triggers.push_back({"line end", l.endTrigger});
    if (world.mapGate) triggers.push_back({"map gate", world.mapGate});
    for (const auto& [what, entity] : triggers) {
        auto* box = safar::testing::TriggerOf(entity);
        ASSERT_NE(box, nullptr) << what;
        const auto& t = entity->GetTransform();
        const Vector3 half = box->Size() * 0.5f;
        float lowest = 1e30f;  // clearance over the ground under the bottom face
        // A grid of 9 by 9 points over the bottom face: i / 4 - 1 runs from -1 to 1 in steps of
        // 0.25, so a half width of 4 m is sampled at -4, -3 and so on to 4. The corners alone
        // would miss a rise under the middle.
        for (int i = 0; i <= 8; ++i) {
            for (int j = 0; j <= 8; ++j) {
                const Vector3 local =
                    box->Centre() + Vector3(half.x * (i / 4.0f - 1.0f), -half.y, half.z * (j / 4.0f - 1.0f));
                // Going through the entity's transform makes the samples follow a turned trigger,
                // and each one is then compared with the ground right beneath it.
                const Vector3 p = t.TransformPoint(local);
                lowest = std::min(lowest, p.y - world.heightField->HeightAt(p.x, p.z));
            }
        }
        EXPECT_GT(lowest, 0.2f) << what << " at (" << t.Position().x << ", " << t.Position().z << ")";
        // Bounds only the smallest clearance: on sloping ground other parts of the bottom face may
        // hang higher.
        EXPECT_LT(lowest, 1.4f) << what << " is out of a car's reach";
    }
}

TEST_F(MapShowTest, TheCoastHasTheMonumentAndItsShowSet) {
    {
        const MapWorld coast = Build("coast");
        const game::LaserShowSet& show = coast.laserShow;
        ASSERT_TRUE(show.statue);
        ASSERT_TRUE(show.statueMaterial && show.orignalTexure && show.laserShowRenderTexture &&
                    show.nightSkyBox);
        auto* renderer = show.statue->GetComponent<engine::MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        // Compares identity, not looks: the renderer must hold this very material, so that a
        // change made to statueMaterial shows on the statue.
        EXPECT_EQ(renderer->GetSharedMaterial(), show.statueMaterial) << "the statue's own material";
        EXPECT_EQ(show.statueMaterial->GetMainTexture(), show.orignalTexure);
        EXPECT_EQ(show.directionLight, coast.sun);
        ASSERT_TRUE(show.terrain);
        EXPECT_NE(show.terrain->GetComponent<engine::LodGroup>(), nullptr);
        ASSERT_TRUE(show.terrainPart);
        EXPECT_GT(show.terrainPart->GetTransform().ChildCount(), 0u);
        ASSERT_TRUE(show.showCamera && show.videoPlayer && show.laserShowAudio);
        EXPECT_FALSE(show.showCamera->ActiveSelf());
        EXPECT_NE(show.showCamera->GetComponent<engine::Camera>(), nullptr);
        EXPECT_FALSE(show.videoPlayer->ActiveSelf());
        // The camera on the video player draws into the show's own texture instead of the screen.
        EXPECT_EQ(show.videoPlayer->GetComponent<engine::Camera>()->GetTargetTexture(),
                  show.laserShowRenderTexture);
        EXPECT_NE(show.laserShowAudio->Clip(), nullptr);
        // Without a gate, the coast's missions need finish triggers of their own, which the
        // distance check below reads.
        EXPECT_FALSE(coast.mapGate);
        // Mission 8 ends at the monument: its finish is within sight of the statue.
        ASSERT_GE(coast.missions.size(), 1u);
        EXPECT_EQ(coast.missions[0].globalMission, 8);
        EXPECT_LT(FlatDistance(At(coast.missions[0].finishTrigger), At(show.statue)), 120.0f);
        ASSERT_EQ(coast.characters.size(), 2u);
        for (const auto& c : coast.characters) EXPECT_FALSE(c->ActiveSelf()) << "seated by the car itself";
    }
}

TEST_F(MapShowTest, ThePlainsHaveTheGateAndNoShow) {
    // Built as a career, since a free ride has no gate on any map.
    const MapWorld plains = Build("plains");
    EXPECT_FALSE(plains.laserShow.statue);
    EXPECT_TRUE(plains.characters.empty());
    EXPECT_NE(safar::testing::TriggerOf(plains.mapGate), nullptr);
}

// A map added here must meet the fixed numbers above as well, such as ten spawn points, three fuel
// stations and at least one crossing. MapShowTest isn't affected by the list.
INSTANTIATE_TEST_SUITE_P(Maps, MapWorldTest, ::testing::Values("plains", "coast"));

}  // namespace
