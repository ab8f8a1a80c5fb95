// The minimap camera: the view Build makes for a driving scene, and the following of the car on the
// ground plane (a car spawned after the camera's first frame included).

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "game/driving/MinimapCamera.h"
#include "tests/support/SceneTestContext.h"

namespace {

using game::MinimapCamera;

// The car as the spawner makes it: its collider child bears the tag.
engine::Entity& MakeCar(safar::testing::SceneTestContext& ctx, engine::Vector3 at) {
    engine::Entity& car = ctx.Make("PlayerCar");
    car.GetTransform().SetPosition(at);
    engine::Entity& collider = ctx.Make("Collider", &car);
    collider.SetTag("Car");
    collider.GetTransform().SetLocalPosition({0.0f, 0.5f, 0.0f});
    return car;
}

TEST(MinimapCameraTest, BuildMakesADownwardMapViewIntoItsOwnTexture) {
    safar::testing::SceneTestContext ctx;
    MinimapCamera::Settings settings;
    settings.height = 300.0f;
    settings.viewHalfSize = 90.0f;
    settings.texturePixels = 256;
    MinimapCamera::View view = MinimapCamera::Build(ctx.Scene(), settings);
    ASSERT_TRUE(view.texture);
    EXPECT_EQ(view.camera.GetTargetTexture(), view.texture);
    EXPECT_EQ(view.texture->Width(), 256);
    EXPECT_EQ(view.texture->Height(), 256);
    EXPECT_GT(view.texture->DepthBits(), 0);
    EXPECT_TRUE(view.camera.Orthographic());
    EXPECT_FLOAT_EQ(view.camera.OrthographicSize(), 90.0f);
    const engine::Vector3 forward = view.entity.GetTransform().Forward();
    EXPECT_NEAR(forward.y, -1.0f, 1e-5f);
    // Ground below the camera's height, however low, is drawn.
    EXPECT_GT(view.camera.FarClipPlane(), settings.height);
    EXPECT_EQ(view.entity.GetComponent<MinimapCamera>(), &view.follower);
}

TEST(MinimapCameraTest, FollowsTheCarOnTheGroundPlaneKeepingItsHeightAndView) {
    safar::testing::SceneTestContext ctx;
    MinimapCamera::View view = MinimapCamera::Build(ctx.Scene());
    engine::Transform& camera = view.entity.GetTransform();
    const float height = camera.Position().y;
    const engine::Quaternion rotation = camera.Rotation();
    ctx.Frames(2);  // no car yet: the camera stays where it is
    EXPECT_FLOAT_EQ(camera.Position().x, 0.0f);

    engine::Entity& car = MakeCar(ctx, {40.0f, 12.0f, -25.0f});
    ctx.Frames(1);
    EXPECT_EQ(view.follower.Player.Get(), ctx.Scene().FindWithTag("Car"));
    EXPECT_FLOAT_EQ(camera.Position().x, 40.0f);
    EXPECT_FLOAT_EQ(camera.Position().z, -25.0f);
    EXPECT_FLOAT_EQ(camera.Position().y, height);

    car.GetTransform().SetPosition({-310.0f, 80.0f, 1200.0f});
    ctx.Frames(1);
    EXPECT_FLOAT_EQ(camera.Position().x, -310.0f);
    EXPECT_FLOAT_EQ(camera.Position().z, 1200.0f);
    EXPECT_FLOAT_EQ(camera.Position().y, height);
    EXPECT_EQ(camera.Rotation(), rotation);
}

TEST(MinimapCameraTest, ANewCarIsFoundOnceTheOldOneIsGone) {
    safar::testing::SceneTestContext ctx;
    MinimapCamera::View view = MinimapCamera::Build(ctx.Scene());
    engine::Entity& first = MakeCar(ctx, {10.0f, 0.0f, 10.0f});
    ctx.Frames(1);
    ctx.Scene().Destroy(first);
    ctx.Frames(1);
    MakeCar(ctx, {-50.0f, 0.0f, 70.0f});
    ctx.Frames(1);
    EXPECT_FLOAT_EQ(view.entity.GetTransform().Position().x, -50.0f);
    EXPECT_FLOAT_EQ(view.entity.GetTransform().Position().z, 70.0f);
}

}  // namespace
