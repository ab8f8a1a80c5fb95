/*
 * Checks how a camera maps world points to its view and back, which renderers it draws, and how
 * cameras are chosen and ordered within a scene. Most tests build cameras through MakeCamera,
 * whose 90 degree field of view and aspect of 2 let the expected numbers be worked out by hand.
 * Viewport x and y run from 0 to 1 across the view, and z is the distance along the camera's
 * forward axis in world units. Each test has a scene context of its own, so cameras of one test do
 * not count in another.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/math/Rotation.h"
#include "engine/math/Scalar.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderScene.h"
#include "tests/support/SceneTestContext.h"

namespace {

using engine::Camera;
using engine::Vector3;

constexpr float kEps = 1e-4f;

class CameraTest : public ::testing::Test {
protected:
    // At distance d the view reaches d up and down and 2d to each side. Each call adds another
    // entity with its own camera; the reference refers to a component of the fixture's scene.
    Camera& MakeCamera(const Vector3& position = Vector3{0.0f}, float yawDegrees = 0.0f) {
        engine::Entity& e = context.Make("camera");
        e.GetTransform().SetPosition(position);
        e.GetTransform().SetRotation(engine::Euler(0.0f, yawDegrees, 0.0f));
        Camera& camera = e.AddComponent<Camera>();
        camera.SetAspect(2.0f);
        camera.SetFieldOfView(90.0f);  // tan(45) = 1: the view's half height equals the distance
        return camera;
    }

    safar::testing::SceneTestContext context;
};

TEST_F(CameraTest, ProjectsPointsByOurLeftHandedFrame) {
    const Camera& camera = MakeCamera();
    struct Case {
        const char* what;
        Vector3 world;
        Vector3 viewport;
        bool inView;
    };
    // At distance 10 the view is 20 high and 40 wide, so x = 20 gives 0.5 + 20/40 = 1 and x = 21
    // gives 1.025. For (-10, -5) it is 0.5 - 10/40 and 0.5 - 5/20, both 0.25. A point outside the
    // view still gets its coordinates; IsInView alone rejects it.
    const Case cases[] = {
        {"straight ahead", {0, 0, 10}, {0.5f, 0.5f, 10}, true},
        {"top edge", {0, 10, 10}, {0.5f, 1.0f, 10}, true},
        {"right edge (aspect 2)", {20, 0, 10}, {1.0f, 0.5f, 10}, true},
        {"left and down", {-10, -5, 10}, {0.25f, 0.25f, 10}, true},
        {"past the right edge", {21, 0, 10}, {1.025f, 0.5f, 10}, false},
        {"nearer than the near plane", {0, 0, 0.1f}, {0.5f, 0.5f, 0.1f}, false},
        {"beyond the far plane", {0, 0, 1001}, {0.5f, 0.5f, 1001}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Vector3 v = camera.WorldToViewportPoint(c.world);
        EXPECT_NEAR(v.x, c.viewport.x, kEps);
        EXPECT_NEAR(v.y, c.viewport.y, kEps);
        EXPECT_NEAR(v.z, c.viewport.z, kEps);
        EXPECT_EQ(camera.IsInView(c.world), c.inView);
    }
}

TEST_F(CameraTest, APointBehindHasANegativeDistanceAndIsNotInView) {
    const Camera& camera = MakeCamera();
    const Vector3 behind = camera.WorldToViewportPoint({0, 0, -10});
    EXPECT_NEAR(behind.z, -10.0f, kEps);
    // Dividing by a negative distance can still land inside 0 to 1: a point 1 up and 10 behind
    // would come out at y = 0.5 - 1/20 = 0.45. The sign of the distance therefore has to be part
    // of the test.
    EXPECT_FALSE(camera.IsInView({0, 0, -10}));
    EXPECT_FALSE(camera.IsInView({0, 1, -10}));
    // In the camera's own plane there is no projection; it must not divide by zero.
    const Vector3 beside = camera.WorldToViewportPoint({5, 0, 0});
    EXPECT_TRUE(std::isfinite(beside.x) && std::isfinite(beside.y));
    EXPECT_FALSE(camera.IsInView({5, 0, 0}));
}

TEST_F(CameraTest, ATurnedAndMovedCameraLooksAlongItsOwnForward) {
    // Turned +90 about up: a clockwise turn seen from above, so it looks along +x, with -z on its right.
    const Camera& camera = MakeCamera({100, 2, 0}, 90.0f);
    const Vector3 ahead = camera.WorldToViewportPoint({110, 2, 0});
    // Five units to the right at distance 10, so x should be about 0.5 + 5/40 = 0.625; a mirrored
    // axis would give 0.375.
    const Vector3 right = camera.WorldToViewportPoint({110, 2, -5});

    EXPECT_NEAR(ahead.x, 0.5f, kEps);
    EXPECT_NEAR(ahead.z, 10.0f, kEps);
    EXPECT_GT(right.x, 0.5f);
    // Ten units behind the turned camera, though an unturned one would have it at its side.
    EXPECT_FALSE(camera.IsInView({90, 2, 0}));
}

TEST_F(CameraTest, ViewportPointsGoBackToTheWorldPointsTheyCameFrom) {
    const Camera& camera = MakeCamera({3, 4, 5}, 30.0f);
    for (const Vector3 world : {Vector3{3, 4, 50}, Vector3{10, 0, 20}, Vector3{-4, 9, 15}}) {
        // The way back needs z as well: x and y alone describe a line of sight, and the distance
        // picks the point on it.
        const Vector3 back = camera.ViewportToWorldPoint(camera.WorldToViewportPoint(world));
        // The tolerance is wider than kEps because the rounding of two conversions adds up.
        EXPECT_NEAR(back.x, world.x, 1e-3f);
        EXPECT_NEAR(back.y, world.y, 1e-3f);
        EXPECT_NEAR(back.z, world.z, 1e-3f);
    }
    // The point is at the camera's own height and the camera is level, so it falls on the middle
    // row: 720 / 2 = 360. The yaw moves x off the middle, so x is not checked.
    const Vector3 screen = camera.WorldToScreenPoint({3, 4, 50}, {1280, 720});
    EXPECT_NEAR(screen.y, 360.0f, 1e-2f);
}

TEST_F(CameraTest, ATopDownOrthographicMapCameraDrawsIntoItsTexture) {
    engine::Entity& e = context.Make("minimap camera");
    e.GetTransform().SetPosition({50, 200, 50});
    e.GetTransform().SetRotation(engine::Euler(90.0f, 0.0f, 0.0f));  // nose down: forward is -y
    Camera& camera = e.AddComponent<Camera>();
    camera.SetOrthographic(true);
    // The size is half the height of the view: 100 units from the middle to the top edge, and 200
    // to the side with an aspect of 2.
    camera.SetOrthographicSize(100.0f);
    // The aspect comes from the texture here, 512 / 256 = 2.
    camera.SetTargetTexture(std::make_shared<engine::RenderTexture>("minimap", 512, 256));

    EXPECT_FLOAT_EQ(camera.Aspect(), 2.0f) << "the texture's aspect, not the one set";
    const Vector3 below = camera.WorldToViewportPoint({50, 0, 50});
    EXPECT_NEAR(below.x, 0.5f, kEps);
    EXPECT_NEAR(below.y, 0.5f, kEps);
    EXPECT_NEAR(below.z, 200.0f, kEps);
    // Forward on the ground (+z) is up on the map; right (+x) stays right.
    EXPECT_NEAR(camera.WorldToViewportPoint({50, 0, 150}).y, 1.0f, kEps);
    // 200 units right of the middle is the right edge. An orthographic view does not shrink with
    // distance, so the camera's height of 200 has no part in it.
    EXPECT_NEAR(camera.WorldToViewportPoint({250, 0, 50}).x, 1.0f, kEps);
}

TEST_F(CameraTest, DrawsOnlyVisibleRenderersOnItsLayersAndRenderingLayers) {
    Camera& camera = MakeCamera();
    auto& renderer = context.Make("route").AddComponent<engine::LineRenderer>();
    // Layer 8 corresponds to bit 8 of the culling mask, the bit that the cases below clear or
    // leave alone.
    renderer.GetEntity().SetLayer(8);

    struct Case {
        const char* what;
        std::uint32_t cullingMask, cameraRenderingLayers, rendererRenderingLayers;
        bool draws;
    };
    // Both tests must pass: the entity's layer bit is set in the culling mask, and the two
    // rendering layer masks share at least one bit. The fourth case fails on the second test
    // alone, bit 0 against bit 4.
    const Case cases[] = {
        {"everything", 0xFFFFFFFFu, 0xFFFFFFFFu, 1u, true},
        {"layer 8 culled out", ~(1u << 8), 0xFFFFFFFFu, 1u, false},
        {"only layer 8", 1u << 8, 0xFFFFFFFFu, 1u, true},
        {"no shared rendering layer", 0xFFFFFFFFu, 1u, 1u << 4, false},
        {"a shared rendering layer", 0xFFFFFFFFu, (1u << 4) | 1u, 1u << 4, true},
    };
    for (const Case& c : cases) {
        camera.SetCullingMask(c.cullingMask);
        camera.SetRenderingLayerMask(c.cameraRenderingLayers);
        renderer.SetRenderingLayerMask(c.rendererRenderingLayers);
        EXPECT_EQ(camera.Draws(renderer), c.draws) << c.what;
    }

    // Both masks are opened fully, so that the enabled flag and then the level of detail are the
    // sole reason for the refusal.
    camera.SetCullingMask(0xFFFFFFFFu);
    camera.SetRenderingLayerMask(0xFFFFFFFFu);
    renderer.SetEnabled(false);
    EXPECT_FALSE(camera.Draws(renderer)) << "disabled";
    // Enabled again first, or the next check would pass for the wrong reason.
    renderer.SetEnabled(true);
    renderer.SetLodVisible(false);
    EXPECT_FALSE(camera.Draws(renderer)) << "hidden by its level of detail";
}

TEST_F(CameraTest, TheMainCameraIsTheFirstEnabledOneTaggedSo) {
    EXPECT_EQ(Camera::Main(), nullptr);
    // Made first but left untagged, so picking simply the first camera would fail the test.
    Camera& minimap = MakeCamera();
    Camera& first = MakeCamera();
    Camera& second = MakeCamera();
    first.GetEntity().SetTag("MainCamera");
    second.GetEntity().SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), &first);

    // The two cameras drop out in different ways: this one through its inactive entity, the second
    // through its own disabled component.
    first.GetEntity().SetActive(false);
    EXPECT_EQ(Camera::Main(), &second);
    second.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    (void)minimap;
}

TEST_F(CameraTest, TextureCamerasDrawFirstThenByDepth) {
    Camera& overlay = MakeCamera();
    overlay.SetDepth(5.0f);
    Camera& main = MakeCamera();
    main.SetDepth(-1.0f);
    Camera& map = MakeCamera();
    map.SetDepth(10.0f);
    // With the highest depth this camera would come last; the target texture puts it first, so the
    // picture is ready before the screen cameras draw.
    map.SetTargetTexture(std::make_shared<engine::RenderTexture>("map", 64, 64));

    const auto order = context.Scene().System<engine::RenderScene>().CamerasInDrawOrder();
    ASSERT_EQ(order.size(), 3u);
    // The cameras were created as overlay, main, map, so the expected order cannot come from
    // creation order. After the map the depths rise from -1 to 5.
    EXPECT_EQ(order[0], &map);
    EXPECT_EQ(order[1], &main);
    EXPECT_EQ(order[2], &overlay);
}

}  // namespace
