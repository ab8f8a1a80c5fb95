// What moves and varies by itself in the driving scenes, as built: the wind wheels behind the fuel
// stations spin, the birds over the coast's monument circle it, its show camera sweeps round the
// statue, kites wheel round the player's car wherever it goes, the city's blocks show several facades
// and the traffic comes in several paints.

#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/presentation/RandomMaterialSelector.h"
#include "game/scenes/BuildList.h"
#include "game/settings/QualityMaterialSetting.h"
#include "packages/traffic/TrafficCar.h"
#include "tests/scenario/driving/DrivingScenarioContext.h"

namespace {

using engine::Vector3;
using game::BuildIndex;
using safar::testing::DrivingScenarioContext;

// Each test runs on its own DrivingScenarioContext: it starts a free-ride scene, notes positions,
// rotations or materials, usually lets game time pass, and compares what it finds then with what
// it noted.
class AmbientScenario : public ::testing::TestWithParam<safar::testing::ScenarioClock> {
protected:
    // The pointers are borrowed from the scene, which owns the entities, so they must not be used
    // once it is replaced. Entities already being destroyed are left out, and the result keeps the
    // scene's own order.
    std::vector<engine::Entity*> AllNamed(std::string_view name) {
        std::vector<engine::Entity*> found;
        for (const auto& entity : ctx.Scene().Entities()) {
            if (entity->Name() == name && !entity->IsDestroying()) found.push_back(entity.get());
        }
        return found;
    }
    // Height is ignored, so things at different altitudes can be compared: (0, 45, 0) and (3, 0,
    // 4) are 5 apart.
    static float FlatDistance(const Vector3& a, const Vector3& b) {
        return glm::length(engine::Vector2(a.x - b.x, a.z - b.z));
    }

    // GoogleTest builds a new fixture for every test and parameter, so no scene state carries over
    // from one test to the next.
    DrivingScenarioContext ctx{GetParam()};
};

TEST_P(AmbientScenario, TheWindWheelsSpinAndTheKitesKeepRoundTheCar) {
    for (const int scene : {BuildIndex::kFreeRidePlains, BuildIndex::kFreeRideCoast}) {
        SCOPED_TRACE(scene);
        ctx.StartFreeRide(scene);
        const std::vector<engine::Entity*> rotors = AllNamed("Rotor");
        ASSERT_FALSE(rotors.empty()) << "a wind wheel behind every fuel station";
        std::vector<engine::Quaternion> before;
        for (const engine::Entity* rotor : rotors) before.push_back(rotor->GetTransform().Rotation());
        engine::Entity* kites = ctx.Named("Kites");
        ASSERT_NE(kites, nullptr);
        const Vector3 kite = AllNamed("Kite").front()->GetTransform().Position();
        // The 30-unit shift makes the following visible: kites left at the car's old place would
        // fail the 0.5 limit below.
        ctx.PlaceCar(ctx.CarPosition() + Vector3(30.0f, 0.0f, 0.0f), engine::kQuaternionIdentity);
        ctx.Seconds(1.0);
        for (std::size_t i = 0; i < rotors.size(); ++i) {
            // This compares two orientations rather than adding up the turning, so whole turns do
            // not count. The dot product below is 1 when the up axis has not tilted; its tolerance
            // of 0.001 allows about 2.6 degrees.
            const float turned = engine::Angle(before[i], rotors[i]->GetTransform().Rotation());
            EXPECT_GT(turned, 30.0f) << "rotor " << i;
            // About its own up axis only: the hub stays facing the road.
            EXPECT_NEAR(glm::dot(rotors[i]->GetTransform().Up(), before[i] * engine::Vector3(0, 1, 0)), 1.0f,
                        1e-3f);
        }
        EXPECT_LT(FlatDistance(kites->GetTransform().Position(), ctx.CarPosition()), 0.5f);
        EXPECT_EQ(kites->GetTransform().Position().y, 45.0f) << "at its own height";
        // front() picks the first "Kite" in scene order both times, so the distance is measured on
        // one kite as long as that order holds.
        EXPECT_GT(glm::distance(AllNamed("Kite").front()->GetTransform().Position(), kite), 5.0f)
            << "the kites fly";
    }
}

TEST_P(AmbientScenario, TheBirdsCircleTheMonumentAndTheShowCameraSweepsRoundTheStatue) {
    ctx.StartFreeRide(BuildIndex::kFreeRideCoast);
    engine::Entity* pivot = ctx.Named("BirdPivot");
    ASSERT_NE(pivot, nullptr);
    const std::vector<engine::Entity*> birds = AllNamed("Bird");
    ASSERT_EQ(birds.size(), 7u);
    std::vector<Vector3> before;
    for (const engine::Entity* bird : birds) before.push_back(bird->GetTransform().Position());
    engine::Entity* camera = ctx.Named("LaserShowCamera");
    ASSERT_NE(camera, nullptr);
    const Vector3 cameraBefore = camera->GetTransform().Position();
    // Read once before the wait and used for both radii, so the check also relies on the pivot
    // staying where it is.
    const Vector3 centre = pivot->GetTransform().Position();
    ctx.Seconds(2.0);
    // The two checks need each other: a bird flying straight off would pass the first, and one
    // hanging still would pass the second. Moving over 1 unit while keeping the radius within 0.05
    // means going round.
    for (std::size_t i = 0; i < birds.size(); ++i) {
        const Vector3 now = birds[i]->GetTransform().Position();
        EXPECT_GT(FlatDistance(now, before[i]), 1.0f) << "bird " << i;
        // Round the flock's centre, at the same distance from it.
        EXPECT_NEAR(FlatDistance(now, centre), FlatDistance(before[i], centre), 0.05f) << "bird " << i;
    }
    const Vector3 statue = ctx.Named("LaserShowCameraPivot")->GetTransform().Position();
    EXPECT_GT(glm::distance(camera->GetTransform().Position(), cameraBefore), 0.2f);
    EXPECT_NEAR(FlatDistance(camera->GetTransform().Position(), statue), FlatDistance(cameraBefore, statue),
                0.01f);
}

TEST_P(AmbientScenario, TheTrafficComesInSeveralPaints) {
    ctx.StartFreeRide(BuildIndex::kFreeRidePlains);
    ctx.Seconds(3.0);
    // Materials are told apart by address, so cars sharing one material count once: ten cars using
    // four materials give a size of 4.
    std::set<const engine::Material*> paints;
    int cars = 0;
    for (traffic::TrafficCar* car : ctx.Scene().FindObjectsOfType<traffic::TrafficCar>()) {
        const engine::Transform* body = car->GetTransform().Find("Body");
        ASSERT_NE(body, nullptr);
        paints.insert(body->GetEntity().GetComponent<engine::MeshRenderer>()->GetSharedMaterial().get());
        ++cars;
    }
    ASSERT_GE(cars, 10);
    EXPECT_GE(paints.size(), 4u);
    // A missing material would sit in the set as a null entry and count as a paint, so it is ruled
    // out separately.
    EXPECT_EQ(paints.count(nullptr), 0u);
}

TEST_P(AmbientScenario, TheCityBlocksShowSeveralFacadesTheSameOnEveryRunOfTheMap) {
    for (const int scene : {BuildIndex::kFreeRidePlains, BuildIndex::kFreeRideCoast}) {
        SCOPED_TRACE(scene);
        // By block name, the facade of its upper storeys (its renderer's first slot).
        const auto facades = [&] {
            std::map<std::string, std::string> out;
            for (const auto& entity : ctx.Scene().Entities()) {
                // Searching backwards from position 0 can only match at the start: "Block 3" gives
                // 0 and is kept, while "City Block 3" gives npos and is skipped.
                if (entity->Name().rfind("Block ", 0) != 0 || entity->IsDestroying()) continue;
                const auto* renderer = entity->GetComponent<engine::MeshRenderer>();
                const auto& material = renderer ? renderer->GetSharedMaterial() : nullptr;
                // EXPECT rather than ASSERT, because ASSERT returns without a value and this
                // lambda returns a map. The check after it skips the block, so a null material is
                // never dereferenced.
                EXPECT_NE(material, nullptr) << entity->Name();
                if (!material) continue;
                EXPECT_TRUE(material->HasProperty(game::QualityMaterialSetting::kHighProperty) &&
                            material->HasProperty(game::QualityMaterialSetting::kLowProperty))
                    << material->Name() << ": switched by the quality level like the map's other lit materials";
                // Names are copied as text, so the result outlives the scene and can be compared
                // with a later load. Keying by block name makes the order of the entities
                // irrelevant.
                out[entity->Name()] = material->Name();
            }
            return out;
        };
        ctx.StartFreeRide(scene);
        const std::map<std::string, std::string> first = facades();
        ASSERT_GE(first.size(), 4u) << "the map has a city";
        std::set<std::string> looks;
        for (const auto& [block, look] : first) {
            EXPECT_NE(look, "Facade") << block << " keeps the look it was built with";
            looks.insert(look);
        }
        EXPECT_GE(looks.size(), 2u) << "not every block alike";
        // Whatever was drawn before, the map's own seed decides its city.
        game::RandomMaterialSelector::SeedChoice(977);
        ctx.StartFreeRide(scene);
        // Map equality covers the keys too, so a block that appears or vanishes on the second load
        // fails just as a changed facade does.
        EXPECT_EQ(facades(), first);
    }
}

// Every test above runs once for each clock that BothClocks() supplies, with ClockName naming the
// variant.
INSTANTIATE_TEST_SUITE_P(Clocks, AmbientScenario, safar::testing::BothClocks(), safar::testing::ClockName);

}  // namespace
