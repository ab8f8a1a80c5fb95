// The loading panel's pictures: the scene's picture for 3 seconds, then each picture for 3 seconds in
// a circle.

#include "game/flow/LoadingSpriteManager.h"

#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "tests/support/SceneTestContext.h"

namespace {

using engine::Sprite;

class LoadingSpriteManagerTest : public ::testing::Test {
protected:
    LoadingSpriteManagerTest() {
        engine::Entity& panel = ctx.Make("LoadingPanel");
        image = &panel.AddComponent<engine::Image>(Sprite("scene picture"));
        pictures = &panel.AddComponent<game::LoadingSpriteManager>();
        pictures->loadingImage = image;
        pictures->loadingSprites = {Sprite("picture 0"), Sprite("picture 1"), Sprite("picture 2")};
    }
    // Frames of the fixed clock for one picture: the timer must pass 3 s, and starts again from 0.
    static constexpr int kFramesPerPicture = 181;

    safar::testing::SceneTestContext ctx;
    engine::Image* image = nullptr;
    game::LoadingSpriteManager* pictures = nullptr;
};

TEST_F(LoadingSpriteManagerTest, PicturesFollowEveryThreeSecondsFromTheFirstInACircle) {
    const char* const expected[] = {"picture 0", "picture 1", "picture 2", "picture 0"};
    ctx.Frames(kFramesPerPicture - 1);
    EXPECT_EQ(image->sprite.name, "scene picture") << "the scene's picture stays for the first 3 seconds";
    for (int cycle = 0; cycle < 4; ++cycle) {
        ctx.Frames(1);
        EXPECT_EQ(image->sprite.name, expected[cycle]) << "after " << 3 * (cycle + 1) << " s";
        ctx.Frames(kFramesPerPicture - 1);
        EXPECT_EQ(image->sprite.name, expected[cycle]) << "until the next 3 s have passed";
    }
}

TEST_F(LoadingSpriteManagerTest, APanelWithoutPicturesKeepsItsOwn) {
    pictures->loadingSprites.clear();
    ctx.Frames(3 * kFramesPerPicture);
    EXPECT_EQ(image->sprite.name, "scene picture");
    EXPECT_LT(pictures->timer, 3.0f);
}

}  // namespace
