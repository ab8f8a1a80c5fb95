/*
 * Checks the camera that follows the player's car: where it settles, how it scales its framing to
 * a car's length, and how it switches to a view from the hood. The fixture registers the car with
 * the spawner before it adds the camera, since the camera finds its target through that shared
 * static and not through a reference. Tests that change the target or the view run frames before
 * reading the camera's transform.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/math/Rotation.h"
#include "engine/math/Vectors.h"
#include "engine/render/Camera.h"
#include "packages/vehicle/VehicleCamera.h"
#include "tests/unit/packages/vehicle/VehicleScene.h"

namespace {

using engine::Vector3;
using safar::testing::VehicleScene;
using vehicle::VehicleCamera;
using vehicle::VehicleController;

class VehicleCameraTest : public ::testing::Test, public VehicleScene {
protected:
    VehicleCameraTest() {
        Ground(400.0f);
        car = &Car();
        // Car() only builds and starts a car; without this call the camera would have nothing to
        // follow.
        vehicle::VehicleSpawner::SetPlayerVehicle(car);
        engine::Entity& holder = Make("MainCamera");
        camera = &holder.AddComponent<VehicleCamera>(452.0f);
    }

    VehicleController* car = nullptr;
    VehicleCamera* camera = nullptr;
};

TEST_F(VehicleCameraTest, FarClippingDistanceComesFromItsCreation) {
    // Only VehicleCamera was added to the holder, so the Camera found here came along with it.
    const engine::Camera* view = camera->GetEntity().GetComponent<engine::Camera>();
    ASSERT_NE(view, nullptr);
    EXPECT_FLOAT_EQ(view->FarClipPlane(), 452.0f);
}

TEST_F(VehicleCameraTest, FollowsThePlayersCarFromBehindAndAbove) {
    camera->autoFocus = false;
    camera->distance = 7.0f;
    camera->height = 2.5f;
    // Turned to +x, behind means smaller x. A camera that used a fixed world offset would end up
    // at smaller z and fail.
    car->GetTransform().SetRotation(engine::Euler(0.0f, 90.0f, 0.0f));  // heading +x
    DriveSeconds(*car, 4.0f, 0.5f);
    car->Input().throttle = 0.0f;
    car->Input().handbrake = true;
    Steps(200);  // the car comes to rest and the camera catches up
    const Vector3 carAt = car->GetTransform().Position();
    const Vector3 at = camera->GetTransform().Position();
    EXPECT_NEAR(at.x, carAt.x - 7.0f, 0.3f);
    EXPECT_NEAR(at.y, carAt.y + 2.5f, 0.3f);
    EXPECT_NEAR(at.z, carAt.z, 0.3f);
    // Looking at the car.
    const Vector3 toCar = engine::Normalized(carAt - at);
    EXPECT_GT(glm::dot(camera->GetTransform().Forward(), toCar), 0.95f);
}

TEST_F(VehicleCameraTest, AutoFocusFramesEveryCarByItsLength) {
    // The shortest and the longest cars of the catalogue, and one between.
    for (const float length : {3.8f, 4.5f, 5.0f}) {
        SCOPED_TRACE(length);
        vehicle::VehicleDefinition definition;
        definition.size = {1.8f, 1.5f, length};
        // The cars stay in the scene, so each gets its own place: x is 38, 45 and then 50.
        VehicleController& other = Car(definition, {10.0f * length, 0.0f, 0.0f}, "Car");
        camera->autoFocus = false;
        EXPECT_EQ(camera->FramedDistanceAndHeight(other), engine::Vector2(camera->distance, camera->height));
        camera->autoFocus = true;
        // Both values scale by length over the framed length. For the 3.8 m car to pass the 1.25
        // check below, that framed length must be under 3.04 m.
        const engine::Vector2 framed = camera->FramedDistanceAndHeight(other);
        EXPECT_FLOAT_EQ(framed.x, camera->distance * length / VehicleCamera::kFramedLength);
        EXPECT_FLOAT_EQ(framed.y, camera->height * length / VehicleCamera::kFramedLength);
        // On and off differ by a quarter of the distance at least, on the shortest car too.
        EXPECT_GT(framed.x, camera->distance * 1.25f);
    }
}

TEST_F(VehicleCameraTest, TheCKeyTogglesTheHoodView) {
    engine::Entity& hood = Make("HoodCamera", &car->GetEntity());
    hood.GetTransform().SetLocalPosition({0.0f, 1.2f, 0.8f});
    EXPECT_FALSE(camera->IsHoodView());
    engine::Input::Current().PressKey(engine::KeyCode::C);
    Frames(1);
    engine::Input::Current().ReleaseKey(engine::KeyCode::C);
    Frames(1);
    EXPECT_TRUE(camera->IsHoodView());
    EXPECT_LT(engine::Distance(camera->GetTransform().Position(), hood.GetTransform().Position()), 1e-4f);
    // The direct call must undo what the key did, and one frame is enough to put the camera back
    // at following distance.
    camera->ToggleHoodView();
    Frames(1);
    EXPECT_FALSE(camera->IsHoodView());
    EXPECT_GT(engine::Distance(camera->GetTransform().Position(), car->GetTransform().Position()), 5.0f);
}

TEST_F(VehicleCameraTest, WithoutACarItStaysWhereItIs) {
    // Clears the car that the fixture registered. The camera must then leave a position set from
    // outside untouched.
    vehicle::VehicleSpawner::SetPlayerVehicle(nullptr);
    camera->GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
    Frames(5);
    EXPECT_EQ(camera->GetTransform().Position(), Vector3(1.0f, 2.0f, 3.0f));
}

}  // namespace
