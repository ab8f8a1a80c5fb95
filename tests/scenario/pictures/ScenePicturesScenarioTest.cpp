// Every picture a scene of the build list can show has its file under content/images, and the window
// program's loader reads it. The names come from the built scenes themselves, not from a list kept by
// hand: every image of every entity, hidden ones included, and the picture lists that swap pictures
// in later (the loading panel's turns, the sound button's two states). A picture named after a
// camera's render texture (the minimap) is that camera's view, not a file, and is left out.

#include <stb_image.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "app/desktop/TextureCache.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Image.h"
#include "game/flow/LoadingSpriteManager.h"
#include "game/settings/SettingManager.h"
#include "tests/scenario/flow/MenuScenarioContext.h"

namespace {

std::filesystem::path ShippedContent() {
    const char* root = std::getenv("SAFAR_SOURCE_DIR");
    return std::filesystem::path(root ? root : ".") / "content";
}

// The names of the pictures the active scene may show, render textures' names taken out.
std::set<std::string> PictureNames(const engine::Scene& scene) {
    std::set<std::string> names;
    std::set<std::string> cameraViews;
    auto add = [&names](const engine::Sprite& sprite) {
        if (!sprite.Empty() && !sprite.IsMadeInCode()) names.insert(sprite.name);
    };
    for (const auto& entity : scene.Entities()) {
        for (const engine::Image* image : entity->GetComponents<engine::Image>()) add(image->sprite);
        for (const game::LoadingSpriteManager* turns : entity->GetComponents<game::LoadingSpriteManager>()) {
            for (const engine::Sprite& sprite : turns->loadingSprites) add(sprite);
        }
        for (const game::SettingManager* settings : entity->GetComponents<game::SettingManager>()) {
            for (const engine::Sprite& sprite : settings->soundImages) add(sprite);
        }
        for (const engine::Camera* camera : entity->GetComponents<engine::Camera>()) {
            if (const auto& target = camera->GetTargetTexture()) cameraViews.insert(target->Name());
        }
    }
    for (const std::string& view : cameraViews) names.erase(view);
    return names;
}

// Empty when the picture's file is there and decodes; else what is wrong with it.
std::string PictureFault(const std::filesystem::path& content, const std::string& name) {
    const auto file = game::TextureCache::SpriteFile(content, name);
    if (!file) return "a name that leaves the images folder";
    std::error_code error;
    if (!std::filesystem::is_regular_file(*file, error)) return "no file " + file->string();
    int width = 0, height = 0, channels = 0;
    stbi_uc* pixels = stbi_load(file->string().c_str(), &width, &height, &channels, 4);
    if (!pixels) return file->string() + " does not decode: " + stbi_failure_reason();
    stbi_image_free(pixels);
    if (width <= 0 || height <= 0) return file->string() + " has no pixels";
    return {};
}

class EveryScenesPictures : public ::testing::TestWithParam<safar::testing::ScenarioClock> {};

TEST_P(EveryScenesPictures, HaveAFileThatLoads) {
    safar::testing::MenuScenarioContext ctx{GetParam()};
    ctx.Start();
    const std::filesystem::path content = ShippedContent();
    const int scenes = ctx.Engine().Scenes().SceneCount();
    ASSERT_GT(scenes, 0);
    for (int index = 0; index < scenes; ++index) {
        SCOPED_TRACE("scene " + std::to_string(index) + " (" + ctx.Engine().Scenes().SceneName(index) + ")");
        if (index != ctx.ActiveScene()) {
            ctx.Engine().Scenes().Load(index);
            ASSERT_TRUE(ctx.WaitForScene(index));
        }
        ctx.Frames(2);  // first frames: behaviours that set pictures on start have run
        const std::set<std::string> names = PictureNames(ctx.Scene());
        // Every scene has its loading panel's pictures at least; none means the walk saw nothing.
        EXPECT_FALSE(names.empty());
        for (const std::string& name : names) EXPECT_EQ(PictureFault(content, name), "") << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Clocks, EveryScenesPictures, safar::testing::BothClocks(),
                         safar::testing::ClockName);

// The walk itself: a scene's camera view is no file, but a picture of the same name elsewhere in a
// scene without that camera still is.
TEST(ScenePicturesScenario, OnlyTheNamesOfTheScenesOwnCameraViewsAreLeftOut) {
    safar::testing::SceneTestContext ctx;
    engine::Entity& hud = ctx.Make("Hud");
    hud.AddComponent<engine::Image>(engine::Sprite("Minimap"));
    hud.AddComponent<engine::Image>(engine::Sprite("missions/lock"));
    hud.AddComponent<engine::Image>();  // a plain rectangle names nothing
    EXPECT_EQ(PictureNames(ctx.Scene()), (std::set<std::string>{"Minimap", "missions/lock"}));

    ctx.Make("MinimapCamera")
        .AddComponent<engine::Camera>()
        .SetTargetTexture(std::make_shared<engine::RenderTexture>("Minimap", 64, 64));
    EXPECT_EQ(PictureNames(ctx.Scene()), (std::set<std::string>{"missions/lock"}));
}

TEST(ScenePicturesScenario, AMissingOrDamagedFileIsAFault) {
    const std::filesystem::path content =
        std::filesystem::temp_directory_path() / ("safar-pictures-" + std::to_string(::getpid()));
    std::filesystem::create_directories(content / "images");
    { std::ofstream(content / "images" / "broken.png") << "not a picture"; }
    EXPECT_NE(PictureFault(content, "missing"), "");
    EXPECT_NE(PictureFault(content, "broken"), "");
    EXPECT_NE(PictureFault(content, "../broken"), "");
    EXPECT_EQ(PictureFault(ShippedContent(), "missions/lock"), "");
    std::filesystem::remove_all(content);
}

}  // namespace
