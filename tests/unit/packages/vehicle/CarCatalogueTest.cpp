/*
 * Checks the shipped list of cars as data, then the entities built from it in a scene. The data
 * tests load the file, or spoil a parsed copy of it, and compare the error text. The fixture tests
 * spawn one entity per template and look at its parts, its drawn size and its top speed. Cars,
 * templates and spawned entities are matched by index alone, so all three must keep the same
 * order.
 */
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <ostream>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "engine/math/Vectors.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "packages/vehicle/CarCatalogue.h"
#include "tests/unit/packages/vehicle/VehicleScene.h"

namespace {

using safar::testing::VehicleScene;
using vehicle::CarCatalogue;
using vehicle::CarStyle;
using vehicle::VehicleController;

// Without SAFAR_SOURCE_DIR the path is relative to the working directory, so the tests must then
// be run from the source root.
std::string CarsPath() {
    const char* root = std::getenv("SAFAR_SOURCE_DIR");
    return std::string(root ? root : ".") + "/content/cars.json";
}

// A failed load is recorded as a test failure with the loader's message, and the caller goes on
// with an empty catalogue instead of dereferencing an empty result.
CarCatalogue LoadShipped() {
    std::string error;
    auto catalogue = CarCatalogue::Load(CarsPath(), error);
    EXPECT_TRUE(catalogue) << error;
    return catalogue ? *catalogue : CarCatalogue{};
}

TEST(CarCatalogueTest, ShippedFileHoldsEighteenCarsInIdOrderWithinTheWorldsSizes) {
    const CarCatalogue catalogue = LoadShipped();
    // An ASSERT, because the loop below indexes cars 0 to 17 and must not run on a shorter list.
    ASSERT_EQ(catalogue.Cars().size(), 18u);
    std::set<CarStyle> styles;
    for (int i = 0; i < 18; ++i) {
        const vehicle::CarModel& car = catalogue.Cars()[std::size_t(i)];
        EXPECT_EQ(car.id, i);
        EXPECT_FALSE(car.name.empty());
        EXPECT_GE(car.length, 3.8f);
        EXPECT_LE(car.length, 5.0f);
        EXPECT_GE(car.width, 1.6f);
        EXPECT_LE(car.width, 2.0f);
        EXPECT_GE(car.mass, 900.0f);
        EXPECT_LE(car.mass, 2200.0f);
        styles.insert(car.style);
    }
    // The set drops duplicates, so its size is the number of different styles among the 18 cars.
    EXPECT_EQ(styles.size(), 7u);  // every style is on the road
    EXPECT_EQ(catalogue.Cars()[5].style, CarStyle::Sports);
    EXPECT_EQ(catalogue.Cars()[6].style, CarStyle::Sports);
    // One template per car; the spawning tests below rely on it when they look up a car's data by
    // its template's index.
    EXPECT_EQ(catalogue.Templates().size(), 18u);
}

TEST(CarCatalogueTest, MissingFileIsRefusedNamingIt) {
    std::string error;
    EXPECT_FALSE(CarCatalogue::Load("/nonexistent/cars.json", error));
    EXPECT_NE(error.find("/nonexistent/cars.json"), std::string::npos);
}

// One way to spoil the catalogue: spoil edits the parsed document in place, and expected is text
// that the resulting message must contain.
struct BadCatalogue {
    const char* what;
    std::function<void(nlohmann::json&)> spoil;
    std::string expected;  // a part of the message
};

// GoogleTest finds this by argument-dependent lookup and prints the case's label in reports;
// without it the struct would be shown as raw bytes.
void PrintTo(const BadCatalogue& c, std::ostream* os) {
    *os << c.what;
}

class BadCatalogueTest : public ::testing::TestWithParam<BadCatalogue> {};

TEST_P(BadCatalogueTest, IsRefusedWithAMessageNamingFileCarAndField) {
    // Starting from the shipped file keeps the one spoiled field the only thing wrong. It also
    // ties the expected messages to the shipped names: renaming car 3 means changing its case
    // below.
    std::ifstream file(CarsPath());
    nlohmann::json document = nlohmann::json::parse(file);
    GetParam().spoil(document);
    std::string error;
    EXPECT_FALSE(CarCatalogue::Parse(document.dump(), "cars.json", error));
    // Searching backwards from position 0 can match only at position 0, so this says that the
    // message starts with the file's name.
    EXPECT_EQ(error.rfind("cars.json: ", 0), 0u) << error;
    EXPECT_NE(error.find(GetParam().expected), std::string::npos) << error;
}

// Cars are picked by their place in the list, which for the shipped file equals the id. Removing
// entry 17, the last, leaves ids 0 to 16 in order, so only the count is wrong. The car without a
// name is expected to be reported by number alone, with no name in brackets.
INSTANTIATE_TEST_SUITE_P(
    Fields, BadCatalogueTest,
    ::testing::Values(
        BadCatalogue{"too heavy", [](nlohmann::json& d) { d["cars"][3]["mass"] = 2500; },
                     "car 3 (\"Raahi\"): field \"mass\" 2500 is outside 900..2200"},
        BadCatalogue{"too long", [](nlohmann::json& d) { d["cars"][0]["length"] = 5.5; },
                     "car 0 (\"Chhotu\"): field \"length\""},
        BadCatalogue{"too narrow", [](nlohmann::json& d) { d["cars"][9]["width"] = 1.2; },
                     "car 9 (\"Yatri\"): field \"width\""},
        BadCatalogue{"missing torque", [](nlohmann::json& d) { d["cars"][7].erase("engineTorque"); },
                     "car 7 (\"Pahadi\"): field \"engineTorque\" is missing"},
        BadCatalogue{"torque as text", [](nlohmann::json& d) { d["cars"][7]["engineTorque"] = "lots"; },
                     "field \"engineTorque\" is not a number"},
        BadCatalogue{"unknown style", [](nlohmann::json& d) { d["cars"][2]["style"] = "limousine"; },
                     "car 2 (\"Sawari\"): field \"style\""},
        BadCatalogue{"ids out of order", [](nlohmann::json& d) { d["cars"][4]["id"] = 5; },
                     "car 4 (\"Sultan\"): field \"id\" 5"},
        BadCatalogue{"colour out of range",
                     [](nlohmann::json& d) {
                         // The braces become a JSON array of three numbers, of which the middle
                         // one, 1.5, is the spoiled component.
                         d["cars"][1]["color"] = {0.5, 1.5, 0.2};
                     },
                     "car 1 (\"Tez\"): field \"color\""},
        BadCatalogue{"no name", [](nlohmann::json& d) { d["cars"][11].erase("name"); },
                     "car 11: field \"name\" is missing"},
        BadCatalogue{"seventeen cars", [](nlohmann::json& d) { d["cars"].erase(17); },
                     "field \"cars\" holds 17 cars"},
        BadCatalogue{"no list", [](nlohmann::json& d) { d.erase("cars"); }, "field \"cars\" is missing"}));

TEST(CarCatalogueTest, DamagedTextIsRefusedAsNotJson) {
    std::string error;
    // The array and the object are never closed, so parsing itself fails before any field could be
    // looked at.
    EXPECT_FALSE(CarCatalogue::Parse("{\"cars\": [", "cars.json", error));
    EXPECT_NE(error.find("cars.json: is not valid JSON"), std::string::npos) << error;
}

// The scene is a base class of the fixture, and GoogleTest makes a new fixture for each test, so
// no test sees another's cars.
class CarTemplateTest : public ::testing::Test, public VehicleScene {
protected:
    // Every car of the catalogue side by side, 10 m apart along x, at the given z.
    std::vector<engine::Entity*> SpawnAll(const CarCatalogue& catalogue, float z) {
        std::vector<engine::Entity*> cars;
        for (const engine::Template& make : catalogue.Templates()) {
            // The count is read before the car is added: the first stands at x = -90, the second
            // at -80 and the eighteenth at 80.
            const float x = float(cars.size()) * 10.0f - 90.0f;
            cars.push_back(&engine::Spawn(Scene(), make, {x, 0.0f, z}, engine::kQuaternionIdentity));
        }
        return cars;
    }
};

TEST_F(CarTemplateTest, EveryCarHasItsPartsAndStandsOnItsFourWheels) {
    // The ground has to be there before the steps below, or the wheels would have nothing to stand
    // on.
    Ground(600.0f);
    const CarCatalogue catalogue = LoadShipped();
    std::vector<VehicleController*> cars;
    const std::vector<engine::Entity*> spawned = SpawnAll(catalogue, 0.0f);
    for (std::size_t i = 0; i < spawned.size(); ++i) {
        engine::Entity& car = *spawned[i];
        SCOPED_TRACE(car.Name());
        engine::Transform& t = car.GetTransform();
        ASSERT_NE(car.GetComponent<VehicleController>(), nullptr);
        ASSERT_NE(car.GetComponent<engine::RigidBody>(), nullptr);
        EXPECT_FLOAT_EQ(car.GetComponent<engine::RigidBody>()->Mass(), catalogue.Cars()[i].mass);
        engine::Transform* collider = t.Find("Collider");
        ASSERT_NE(collider, nullptr);
        EXPECT_EQ(collider->GetEntity().Tag(), "Car");
        // The collider must hang directly under the car's root, not under one of its parts.
        EXPECT_EQ(collider->Parent(), &t);
        engine::Transform* seat = t.Find("PassengerSeat");
        ASSERT_NE(seat, nullptr);
        EXPECT_EQ(seat->ChildCount(), 0u);
        for (const char* wheel : VehicleController::kWheelNames) EXPECT_NE(t.Find(wheel), nullptr) << wheel;
        for (const char* lamp : {"HeadlightL", "HeadlightR"}) {
            engine::Transform* light = t.Find("Headlights")->Find(lamp);
            ASSERT_NE(light, nullptr);
            EXPECT_NE(light->GetEntity().GetComponent<engine::Light>(), nullptr);
        }
        engine::Transform* left = t.Find("Mirrors")->Find("MirrorL");
        engine::Transform* right = t.Find("Mirrors")->Find("MirrorR");
        ASSERT_TRUE(left && right);
        // Own materials: darkening one car's mirrors leaves every other car's alone.
        EXPECT_NE(left->GetEntity().GetComponent<engine::MeshRenderer>()->GetSharedMaterial(),
                  right->GetEntity().GetComponent<engine::MeshRenderer>()->GetSharedMaterial());
        EXPECT_NE(t.Find("Body"), nullptr);
        EXPECT_NE(t.Find("Cabin"), nullptr);
        cars.push_back(car.GetComponent<VehicleController>());
    }
    // The cars are spawned at y = 0 and get these steps to settle on their wheels before their
    // stance is measured.
    Steps(100);
    for (const VehicleController* car : cars) {
        EXPECT_EQ(car->WheelsOnGround(), 4) << car->GetEntity().Name();
        EXPECT_NEAR(car->GetTransform().Position().y, 0.0f, 0.05f) << car->GetEntity().Name();
        // The y of the up vector is the cosine of the tilt, so 0.99 allows a lean of about 8
        // degrees.
        EXPECT_GT(car->GetTransform().Up().y, 0.99f) << car->GetEntity().Name();
        // The wheel entities follow the simulated wheels.
        const engine::Transform* wheel = car->GetTransform().Find("WheelFL");
        EXPECT_NEAR(engine::Distance(wheel->Position(), car->WheelPosition(0)), 0.0f, 1e-3f);
    }
}

// Every drawn part lies within the car's own box (give or take the mirrors, bumpers and roof rack that
// stand out of it), and the hood camera sits inside the cabin, behind windscreens that slope back over it.
TEST_F(CarTemplateTest, EveryCarIsDrawnWithinItsSizeAndTheHoodCameraLooksOutFromItsCabin) {
    // No ground and no steps here: the parts are measured exactly as they were spawned.
    const CarCatalogue catalogue = LoadShipped();
    const std::vector<engine::Entity*> spawned = SpawnAll(catalogue, 0.0f);
    for (std::size_t i = 0; i < spawned.size(); ++i) {
        const vehicle::CarModel& m = catalogue.Cars()[i];
        const engine::Transform& car = spawned[i]->GetTransform();
        SCOPED_TRACE(m.name);
        std::size_t drawn = 0;
        // A std::function rather than auto, because the lambda calls itself by name to go down
        // through the children.
        const std::function<void(const engine::Transform&)> visit = [&](const engine::Transform& t) {
            if (const auto* renderer = t.GetEntity().GetComponent<engine::MeshRenderer>()) {
                ++drawn;
                const engine::Bounds& b = renderer->GetMesh()->GetBounds();
                // The three bits of corner choose min or max on x, y and z: corner 5, binary 101,
                // takes max.x, min.y and max.z.
                for (int corner = 0; corner < 8; ++corner) {
                    const engine::Vector3 local{corner & 1 ? b.max.x : b.min.x,
                                                corner & 2 ? b.max.y : b.min.y,
                                                corner & 4 ? b.max.z : b.min.z};
                    // From the part's space to the world and back into the car's, so that neither
                    // the car's place in the row nor the nesting of the part affects the limits.
                    const engine::Vector3 p = car.InverseTransformPoint(t.TransformPoint(local));
                    EXPECT_LE(std::abs(p.x), m.width * 0.5f + 0.2f) << t.GetEntity().Name();
                    EXPECT_LE(std::abs(p.z), m.length * 0.5f + 0.15f) << t.GetEntity().Name();
                    EXPECT_GE(p.y, -0.1f) << t.GetEntity().Name();
                    EXPECT_LE(p.y, m.height + 0.15f) << t.GetEntity().Name();
                }
            }
            for (const engine::Transform* child : t.Children()) visit(*child);
        };
        visit(car);
        // Without this a car that draws nothing would pass, as there would be no corner to check.
        EXPECT_GT(drawn, 0u);

        const engine::Transform* cabin = car.Find("Cabin");
        const engine::Transform* hood = car.Find("HoodCamera");
        ASSERT_TRUE(cabin && hood);
        const engine::Mesh& shape = *cabin->GetEntity().GetComponent<engine::MeshRenderer>()->GetMesh();
        // The eye is brought into the cabin's own space, where the mesh positions are given.
        const engine::Vector3 eye = cabin->InverseTransformPoint(hood->Position());
        for (std::size_t k = 0; k < shape.Indices().size(); k += 3) {
            const engine::Vector3 a = shape.Positions()[shape.Indices()[k]];
            const engine::Vector3 face = engine::Mesh::FaceNormal(
                a, shape.Positions()[shape.Indices()[k + 1]], shape.Positions()[shape.Indices()[k + 2]]);
            // The dot product is negative when the eye lies behind the face's plane. For a face at
            // z = 1 with its normal along +z, an eye at z = 0.8 gives -0.2 and passes, one at z =
            // 1.1 gives 0.1 and fails.
            EXPECT_LT(glm::dot(face, eye - a), 0.0f) << "the hood camera is in front of cabin face " << k / 3;
        }
    }
}

// Four speed steps of 15 km/h each: every car must be able to reach what the garage sells it.
TEST_F(CarTemplateTest, EveryCarReachesItsFullyUpgradedTopSpeed) {
    // Long enough for the whole run: at 240 km/h, 45 seconds cover 3000 m, and the cars start at z
    // = -5500 heading along +z.
    Ground(12000.0f);
    const CarCatalogue catalogue = LoadShipped();
    std::vector<VehicleController*> cars;
    const std::vector<engine::Entity*> spawned = SpawnAll(catalogue, -5500.0f);
    for (std::size_t i = 0; i < spawned.size(); ++i) {
        auto* controller = spawned[i]->GetComponent<VehicleController>();
        // Four steps of 15 km/h make the 60 added to the car's own figure.
        controller->SetTopSpeed(catalogue.Cars()[i].topSpeedHint + 60.0f);
        controller->StartEngine();
        controller->Input().throttle = 1.0f;
        cars.push_back(controller);
    }
    Steps(45 * kStepsPerSecond);
    for (const VehicleController* car : cars) {
        // The margin is 3% either way, so a car set to 200 km/h must end between 194 and 206.
        EXPECT_NEAR(car->Speed(), car->TopSpeed(), car->TopSpeed() * 0.03f) << car->GetEntity().Name();
    }
}

}  // namespace
