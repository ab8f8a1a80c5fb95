/*
 * Builds cars with CarBuilder, dresses them with CarPresentation on a flat ground box, and checks
 * that the added parts work with the vehicle. The fixture keeps the spawned car and its
 * controller, so SpawnDressed has to run before Part or Lamp, which search below that car by name.
 * The tests cover struts and carriers under steering for seven body styles, the light keys, the
 * driver's hand targets and the refusal to dress a car twice.
 */
#include "game/presentation/CarPresentation.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/math/Rotation.h"
#include "engine/math/Vectors.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "game/presentation/HandIK.h"
#include "game/presentation/SuspensionTraction.h"
#include "packages/vehicle/CarBuilder.h"
#include "packages/vehicle/VehicleController.h"
#include "tests/support/SceneTestContext.h"

namespace {

using engine::Entity;
using engine::Vector3;
using game::CarPresentation;
using vehicle::CarStyle;

class CarPresentationTest : public ::testing::Test, public safar::testing::SceneTestContext {
protected:
    void SetUp() override {
        Entity& ground = Make("Ground");
        ground.AddComponent<engine::BoxCollider>(Vector3(400.0f, 2.0f, 400.0f));
        // The box is 2 high and centred at -1, so its top face lies at y = 0, the height at which
        // the cars are spawned.
        ground.GetTransform().SetPosition({0.0f, -1.0f, 0.0f});
    }
    // Input::Current() is reached statically and not through the scene, so a key left down here
    // could reach the next test.
    ~CarPresentationTest() override { engine::Input::Current().Reset(); }

    Entity& SpawnDressed(CarStyle style) {
        vehicle::CarModel model;
        model.style = style;
        // The model is captured by value, so the template does not refer back to this function's
        // local when Dressed wraps it.
        const engine::Template make = [model](engine::Scene& scene) -> Entity& {
            return vehicle::CarBuilder::Build(scene, model);
        };
        car = &engine::Spawn(Scene(), CarPresentation::Dressed(make), {0.0f, 0.0f, 0.0f},
                             engine::kQuaternionIdentity);
        controller = car->GetComponent<vehicle::VehicleController>();
        return *car;
    }
    Entity& Part(const char* name) const {
        engine::Transform* found = car->GetTransform().Find(name);
        EXPECT_NE(found, nullptr) << name;
        return found->GetEntity();
    }
    Entity& Lamp(const char* parent, const char* name) const {
        return Part(parent).GetTransform().Find(name)->GetEntity();
    }
    // The key is down for one whole frame and up for another, so a behaviour sees a single press
    // and a second Tap of the same key counts as a new one.
    void Tap(engine::KeyCode key) {
        engine::Input::Current().PressKey(key);
        Frames(1);
        engine::Input::Current().ReleaseKey(key);
        Frames(1);
    }

    Entity* car = nullptr;
    vehicle::VehicleController* controller = nullptr;
};

class DressedCarDrivingTest : public CarPresentationTest, public ::testing::WithParamInterface<CarStyle> {};

TEST_P(DressedCarDrivingTest, DrivesWithItsStrutsAndCarriersFollowingTheWheels) {
    SpawnDressed(GetParam());
    controller->StartEngine();
    controller->Input().throttle = 0.6f;
    controller->Input().steer = 0.6f;
    Seconds(3.0);

    // A line at any level other than Info, logged while the car is built, dressed or driven, fails
    // the test.
    for (const engine::LogLine& line : engine::Log::Lines()) {
        EXPECT_EQ(line.level, engine::LogLevel::Info) << line.text;
    }
    // The car has to have left its spawn point at the origin, or the strut checks below would only
    // describe a car at rest.
    EXPECT_GT(engine::Distance(car->GetTransform().Position(), Vector3(0.0f)), 3.0f);

    // The order has to match kWheelNames, since index i picks both the wheel and the parts
    // compared with it. The front pair comes first, which the second loop relies on.
    const char* suffixes[] = {"FL", "FR", "BL", "BR"};
    for (int i = 0; i < 4; ++i) {
        const std::string suffix = suffixes[i];
        const Entity& wheel = Part(vehicle::VehicleController::kWheelNames[std::size_t(i)]);
        const Entity& carrier = Part(("Suspension" + suffix).c_str());
        EXPECT_LT(engine::Distance(carrier.GetTransform().Position(), wheel.GetTransform().Position()), 1e-3f)
            << suffix;
        const Entity& top = Part(("StrutTop" + suffix).c_str());
        // The lower end hangs below the carrier, which follows the wheel, so its distance to the
        // top changes as the suspension works.
        const Entity& bottom = carrier.GetTransform().Find(("StrutBottom" + suffix).c_str())->GetEntity();
        const Vector3 scale = top.GetTransform().LocalScale();
        const float length =
            engine::Distance(top.GetTransform().Position(), bottom.GetTransform().Position());
        // The scale is the present length over the modelled one: a strut drawn out to 1.1 times
        // kStrutLength has a z scale of 1.1.
        EXPECT_NEAR(scale.z, length / CarPresentation::kStrutLength, 1e-3f) << suffix;
        EXPECT_NE(scale.z, 1.0f) << suffix << ": the strut never stretched";
        const Vector3 toward =
            engine::Normalized(bottom.GetTransform().Position() - top.GetTransform().Position());
        EXPECT_LT(engine::Angle(top.GetTransform().Forward(), toward), 0.5f) << suffix;
    }

    // A front carrier faces out along its wheel's axle, so it turns with the steering.
    for (int i = 0; i < 2; ++i) {
        const std::string suffix = suffixes[i];
        const Entity& wheel = Part(vehicle::VehicleController::kWheelNames[std::size_t(i)]);
        const Entity& look = wheel.GetTransform().Find(("WheelLook" + suffix).c_str())->GetEntity();
        const Vector3 centre = wheel.GetTransform().Position();
        const Vector3 lookAt = look.GetTransform().Position();
        const Vector3 carCentre = car->GetTransform().Position();
        // On the axle, inboard of the tyre.
        EXPECT_LT(std::abs(car->GetTransform().InverseTransformPoint(lookAt).x),
                  std::abs(car->GetTransform().InverseTransformPoint(centre).x))
            << suffix;
        EXPECT_LT(engine::Distance(lookAt, carCentre), engine::Distance(centre, carCentre) + 0.01f) << suffix;
        // The look point lies inboard of the wheel centre, so centre minus look point runs outward
        // along the axle. Dropping y leaves a level heading, and a height difference between the
        // two points does not enter it.
        Vector3 outward = centre - lookAt;
        outward.y = 0.0f;
        const Entity& carrier = Part(("Suspension" + suffix).c_str());
        EXPECT_LT(engine::Angle(carrier.GetTransform().Forward(), engine::Normalized(outward)), 3.0f)
            << suffix;
        // Index 0 is the left wheel, whose outward side is minus Right(). An unsteered carrier
        // makes an angle of 0 with this direction and one steered by 20 degrees an angle of about
        // 20, whichever way the wheels turn, hence the absolute value below.
        Vector3 carOutward = car->GetTransform().Right() * (i == 0 ? -1.0f : 1.0f);
        carOutward.y = 0.0f;
        EXPECT_NEAR(engine::Angle(carrier.GetTransform().Forward(), carOutward),
                    std::abs(controller->SteerAngle()), 3.0f)
            << suffix;
    }
    // With hardly any steering, both sides of the comparison above would be near 0 and carriers
    // that never turn would pass.
    EXPECT_GT(std::abs(controller->SteerAngle()), 5.0f);
}

// The style names become part of the test names, so CarStyleName has to give each style a distinct
// one that is valid there.
INSTANTIATE_TEST_SUITE_P(Styles, DressedCarDrivingTest,
                         ::testing::Values(CarStyle::Hatchback, CarStyle::Sedan, CarStyle::Suv,
                                           CarStyle::Pickup, CarStyle::Sports, CarStyle::Van,
                                           CarStyle::Classic),
                         [](const auto& info) { return std::string(vehicle::CarStyleName(info.param)); });

TEST_F(CarPresentationTest, LightsStartOffAndAnswerTheirKeys) {
    SpawnDressed(CarStyle::Sedan);
    // The lamps are looked at after a frame has run, so a start-up step that switched one on would
    // show.
    Frames(1);
    engine::Light* left = Lamp("Headlights", "HeadlightL").GetComponent<engine::Light>();
    engine::Light* right = Lamp("Headlights", "HeadlightR").GetComponent<engine::Light>();
    engine::Light* tail = Part("TailLights").GetComponent<engine::Light>();
    engine::Light* cabin = Lamp("Cabin", CarPresentation::kInteriorLight).GetComponent<engine::Light>();
    ASSERT_TRUE(left && right && tail && cabin);
    for (engine::Light* light : {left, right, tail, cabin}) EXPECT_FALSE(light->IsEnabled());
    // Q switches the three outer lamps together and leaves the cabin lamp alone; T then switches
    // the cabin lamp without putting the others out.
    Tap(engine::KeyCode::Q);
    for (engine::Light* light : {left, right, tail}) EXPECT_TRUE(light->IsEnabled());
    EXPECT_FALSE(cabin->IsEnabled());
    Tap(engine::KeyCode::T);
    EXPECT_TRUE(cabin->IsEnabled());
    EXPECT_TRUE(left->IsEnabled());
}

TEST_F(CarPresentationTest, TheDriversLeftHandFollowsItsTargetAtTheSteeringWheel) {
    SpawnDressed(CarStyle::Hatchback);
    // The turned car makes a target's world rotation differ from its rotation within the car.
    // Unturned, the angle check below could not tell the two apart.
    car->GetTransform().SetRotation(engine::Euler(0.0f, 30.0f, 0.0f));
    Frames(1);
    const Entity& driver = Part(CarPresentation::kDriver);
    const auto* ik = driver.GetComponent<game::HandIK>();
    ASSERT_NE(ik, nullptr);
    EXPECT_EQ(ik->leftIk.Get(), &Part("LeftHandIK"));
    EXPECT_EQ(ik->leftHand.Get(), &driver.GetTransform().Find("LeftHand")->GetEntity());
    EXPECT_EQ(ik->RightIk.Get(), &Part("RightHandIK"));
    EXPECT_LT(
        engine::Angle(ik->leftHand->GetTransform().LocalRotation(), ik->leftIk->GetTransform().Rotation()),
        0.01f);
    // Hands and targets start together, in front of the seat.
    EXPECT_LT(
        engine::Distance(ik->leftHand->GetTransform().Position(), ik->leftIk->GetTransform().Position()),
        1e-4f);
    const Vector3 seat = Part("DriverSeat").GetTransform().LocalPosition();
    EXPECT_GT(ik->leftIk->GetTransform().LocalPosition().z, seat.z);
}

TEST_F(CarPresentationTest, ACarIsDressedOnceAndABareChassisGetsNothing) {
    Entity& dressed = SpawnDressed(CarStyle::Van);
    const std::size_t entities = Scene().EntityCount();
    // Dress has to recognise its own earlier work and return false before it creates anything. The
    // entity count would show added parts, and the component count a second SuspensionTraction.
    EXPECT_FALSE(CarPresentation::Dress(dressed));
    EXPECT_EQ(Scene().EntityCount(), entities);
    EXPECT_EQ(dressed.GetComponents<game::SuspensionTraction>().size(), 1u);

    Entity& chassis = vehicle::CarBuilder::BuildChassis(Scene(), "Chassis", {});
    // The count is taken after the chassis is built, so only entities made by Dress itself could
    // change it.
    const std::size_t before = Scene().EntityCount();
    CarPresentation::Dress(chassis);
    EXPECT_EQ(Scene().EntityCount(), before);
    EXPECT_EQ(chassis.GetComponent<game::SuspensionTraction>(), nullptr);
}

}  // namespace
