// The scrolling texture: its offset follows the game's running time along the chosen axis, or the
// menu's motion clock, with which it comes to rest and leaves the material untouched.

#include <memory>

#include <gtest/gtest.h>

#include "engine/input/Input.h"

#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "game/driving/ScrollTile.h"
#include "game/presentation/AmbientMotion.h"
#include "tests/support/SceneTestContext.h"

namespace {

// Runs a scrolling background for a known time and compares the material's texture offset with
// minus speed times elapsed time. The flag picks the axis: 3 a second for 2 s gives -6 on x when
// true and on y when false, the other axis staying at 0. Later tests swap the scene's running time
// for a motion clock on the same entity, which can come to rest and wake again.
TEST(ScrollTileTest, TwoSecondsAtSpeedThreeMoveTheTextureSixBackAlongItsAxis) {
    struct Case {
        bool xOryScroll;
        engine::Vector2 offset;
    };
    for (const Case& c : {Case{false, {0.0f, -6.0f}}, Case{true, {-6.0f, 0.0f}}}) {
        SCOPED_TRACE(c.xOryScroll);
        safar::testing::SceneTestContext ctx;
        auto material =
            std::make_shared<engine::Material>(engine::Shader::Find(engine::Shader::kSpritesDefault));
        auto& tile = ctx.Make("Background").AddComponent<game::ScrollTile>();
        tile.scrollMaterial = material;
        tile.xOryScroll = c.xOryScroll;
        ASSERT_FLOAT_EQ(tile.speed, 3.0f);
        ctx.Seconds(2.0);
        const engine::Vector2 offset = material->GetMainTextureOffset();
        EXPECT_NEAR(offset.x, c.offset.x, 1e-4f);
        EXPECT_NEAR(offset.y, c.offset.y, 1e-4f);
    }
}

TEST(ScrollTileTest, TheOffsetKeepsGrowingWithoutWrapping) {
    safar::testing::SceneTestContext ctx;
    auto material = std::make_shared<engine::Material>(engine::Shader::Find(engine::Shader::kSpritesDefault));
    auto& tile = ctx.Make("Background").AddComponent<game::ScrollTile>();
    tile.scrollMaterial = material;
    // Ten seconds at 0.5 give -5, several whole texture widths, so an offset wrapped into 0 to 1
    // would fail.
    tile.speed = 0.5f;
    ctx.Seconds(10.0);
    EXPECT_NEAR(material->GetMainTextureOffset().y, -5.0f, 1e-4f);
}

TEST(ScrollTileTest, WithTheMenusMotionClockTheOffsetFollowsItAndRestsWithIt) {
    safar::testing::SceneTestContext ctx;
    auto material = std::make_shared<engine::Material>(engine::Shader::Find(engine::Shader::kSpritesDefault));
    engine::Entity& plane = ctx.Make("Background");
    auto& tile = plane.AddComponent<game::ScrollTile>();
    auto& motion = plane.AddComponent<game::AmbientMotion>();
    tile.scrollMaterial = material;
    tile.motion = &motion;
    // Takes the expected offset from the motion clock, not from elapsed test time, so it also
    // holds while the clock is slowing down.
    const auto expectFollows = [&] {
        EXPECT_NEAR(material->GetMainTextureOffset().y, -float(motion.Seconds()) * tile.speed, 1e-4f);
    };
    ctx.Seconds(2.0);
    expectFollows();
    EXPECT_NEAR(material->GetMainTextureOffset().y, -6.0f, 1e-3f) << "full speed while the player is there";

    ctx.Seconds(double(motion.restAfterSeconds + motion.easeToRestSeconds));
    ASSERT_TRUE(motion.AtRest());
    // One more frame lets the tile apply the clock's final value; otherwise that last write could
    // fall into the ten frames counted below.
    ctx.Frames(1);
    expectFollows();
    const std::uint64_t changes = engine::Material::ChangeCount();
    ctx.Frames(10);
    EXPECT_EQ(engine::Material::ChangeCount(), changes) << "a resting texture is not set again";

    // Input wakes the resting clock, and the changed count at the end proves that the material is
    // written again.
    engine::Input::Current().PressKey(engine::KeyCode::Space);
    ctx.Seconds(1.0);
    engine::Input::Current().Reset();
    expectFollows();
    EXPECT_NE(engine::Material::ChangeCount(), changes);
}

}  // namespace
