/*
 * Checks that a frustum built from a camera's combined matrix keeps boxes that touch the view and
 * rejects boxes wholly outside it. The fixture makes the camera in a scene context that lives as
 * long as the test, and a table of boxes then runs through Intersects before two points go through
 * Contains.
 */
#include "app/desktop/Frustum.h"

#include <gtest/gtest.h>

#include "engine/core/Entity.h"
#include "engine/render/Camera.h"
#include "tests/support/SceneTestContext.h"

namespace {

using engine::Bounds;
using engine::Vector3;

class FrustumOfACamera : public ::testing::Test {
protected:
    // At the origin looking along +z, 60 degrees high, 16:9, the view distance at 100 m.
    game::Frustum Frustum() {
        engine::Entity& entity = context.Make("Camera");
        engine::Camera& camera = entity.AddComponent<engine::Camera>();
        camera.SetFarClipPlane(100.0f);
        // Projection stands on the left, so a point goes through the view matrix first. Swapped,
        // the planes would not bound what the camera sees.
        return game::Frustum(camera.ProjectionMatrix() * camera.ViewMatrix());
    }

    safar::testing::SceneTestContext context;
};

TEST_F(FrustumOfACamera, KeepsWhatIsInViewAndCullsTheRest) {
    const game::Frustum frustum = Frustum();
    struct Case {
        const char* what;
        Bounds box;
        bool seen;
    };
    // At z = 20 the view is 20 * tan(30) = 11.5 m to either side vertically and 11.5 * 16 / 9 =
    // 20.5 m horizontally. The box over x 15 to 25 therefore crosses the side, while the one over
    // 79 to 81 misses it.
    const Case cases[] = {
        {"ahead", Bounds::FromCenterAndSize({0, 0, 50}, {2, 2, 2}), true},
        {"beyond the view distance", Bounds::FromCenterAndSize({0, 0, 150}, {2, 2, 2}), false},
        {"straddling the view distance", Bounds::FromCenterAndSize({0, 0, 100}, {2, 2, 2}), true},
        {"behind", Bounds::FromCenterAndSize({0, 0, -10}, {2, 2, 2}), false},
        {"far to the right", Bounds::FromCenterAndSize({80, 0, 20}, {2, 2, 2}), false},
        {"right, at the edge of the view", Bounds::FromCenterAndSize({20, 0, 20}, {10, 2, 2}), true},
        {"around the camera", Bounds::FromCenterAndSize({0, 0, 0}, {500, 500, 500}), true},
        {"above, out of view", Bounds::FromCenterAndSize({0, 60, 20}, {2, 2, 2}), false},
    };
    for (const Case& c : cases) EXPECT_EQ(frustum.Intersects(c.box), c.seen) << c.what;
    EXPECT_TRUE(frustum.Contains({0, 0, 10}));
    EXPECT_FALSE(frustum.Contains({0, 0, 0.1f})) << "nearer than the near clip plane";
}

}  // namespace
