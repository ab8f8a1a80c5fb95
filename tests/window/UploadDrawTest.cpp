// What the drawer keeps once a thing is on the GPU, drawn in this process into an offscreen window:
// a draw-only mesh's arrays go after its upload and it still draws (another drawer draws it only if
// it can be made again); a sub-mesh is found in 16-bit and
// 32-bit index buffers alike; a large UI picture leaves the GPU when a frame does not show it and
// comes back when one does, and every content picture reaches it as a whole decode would put it; a
// program is built when a camera first needs it.

#include <stdlib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <stb_image.h>

#include "WhiteBoxScene.h"
#include "tests/blackbox/ScratchFolder.h"
#include "app/desktop/DesktopWindow.h"
#include "app/desktop/GlApi.h"
#include "app/desktop/SceneDrawer.h"
#include "app/desktop/TextureCache.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderScene.h"
#include "engine/render/RenderSettings.h"

namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 120;

class UploadDraw : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string error;
        ASSERT_TRUE(window.Open("uploads", kWidth, kHeight, error)) << error;
    }
    void TearDown() override { window.Close(); }

    // The red channel at the middle of the picture after a frame of the scene.
    static int DrawCentre(game::SceneDrawer& drawer, engine::Scene& scene) {
        drawer.Draw(scene.FindSystem<engine::RenderScene>(), scene.System<engine::RenderSettings>(),
                    engine::QualitySettings::Current(), kWidth, kHeight);
        unsigned char pixel[4] = {};
        glReadPixels(kWidth / 2, kHeight / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        return pixel[0];
    }

    // The box drawn from a mesh of its own, marked draw-only or not.
    static std::shared_ptr<engine::Mesh> OwnBoxMesh(engine::Engine& engine, bool drawOnly) {
        auto mesh = std::make_shared<engine::Mesh>(engine::MakeBox({2.0f, 2.0f, 1.0f}));
        if (drawOnly) mesh->MarkDrawOnly();
        engine.GetScene().Find("Box")->GetComponent<engine::MeshRenderer>()->SetMesh(mesh);
        engine.Frame();
        return mesh;
    }

    game::DesktopWindow window;
};

struct ReleaseCase {
    const char* name;
    bool drawOnly;
    bool drawerReleases;
    bool arraysAfterwards;
};

TEST_F(UploadDraw, ADrawOnlyMeshGivesItsArraysUpToTheReleasingDrawerAndStillDraws) {
    const ReleaseCase cases[] = {
        {"draw-only, the program's drawer", true, true, false},
        {"draw-only, a drawer that keeps them", true, false, true},
        {"an ordinary mesh, the program's drawer", false, true, true},
    };
    for (const ReleaseCase& c : cases) {
        engine::Engine engine;
        window_testing::BuildWhiteBoxScene(engine, {0.0f, 0.0f, 5.0f}, {2.0f, 2.0f, 1.0f});
        engine::Scene& scene = engine.GetScene();
        const auto mesh = OwnBoxMesh(engine, c.drawOnly);
        game::TextureCache textures("");
        game::SceneDrawer drawer(textures);
        drawer.ReleaseDrawOnlyMeshes(c.drawerReleases);
        std::string error;
        ASSERT_TRUE(drawer.Initialize(error)) << error;
        EXPECT_EQ(DrawCentre(drawer, scene), 255) << c.name << ": first frame";
        EXPECT_EQ(mesh->HasArrays(), c.arraysAfterwards) << c.name;
        engine.Frame();
        EXPECT_EQ(DrawCentre(drawer, scene), 255) << c.name << ": next frame";
    }
}

TEST_F(UploadDraw, AMeshReleasedByOneDrawerIsDrawnByAnotherOnlyIfItCanBeMadeAgain) {
    struct Case {
        const char* name;
        bool maker;
        int centre;  // red of the second drawer's picture
    };
    const Case cases[] = {{"without a maker: the background shows", false, 0}, {"with a maker", true, 255}};
    for (const Case& c : cases) {
        engine::Engine engine;
        window_testing::BuildWhiteBoxScene(engine, {0.0f, 0.0f, 5.0f}, {2.0f, 2.0f, 1.0f});
        engine::Scene& scene = engine.GetScene();
        const auto mesh = OwnBoxMesh(engine, true);
        if (c.maker) mesh->MarkDrawOnly([] { return engine::MakeBox({2.0f, 2.0f, 1.0f}); });
        game::TextureCache textures("");
        std::string error;
        {
            game::SceneDrawer first(textures);
            first.ReleaseDrawOnlyMeshes(true);
            ASSERT_TRUE(first.Initialize(error)) << error;
            ASSERT_EQ(DrawCentre(first, scene), 255) << c.name;
            ASSERT_FALSE(mesh->HasArrays()) << c.name;
        }
        game::SceneDrawer second(textures);
        ASSERT_TRUE(second.Initialize(error)) << error;
        EXPECT_EQ(DrawCentre(second, scene), c.centre) << c.name;
    }
}

// Two boxes in two sub-meshes: the first out of sight to the left, the second in the middle, so that
// only the second sub-mesh's indices, found at their offset, put white in the middle.
std::shared_ptr<engine::Mesh> TwoBoxes(std::size_t extraVertices) {
    const engine::Mesh box = engine::MakeBox({2.0f, 2.0f, 1.0f});
    std::vector<engine::Vector3> positions;
    std::vector<std::uint32_t> indices;
    for (const float x : {-40.0f, 0.0f}) {
        const auto base = std::uint32_t(positions.size());
        for (const engine::Vector3& p : box.Positions()) positions.push_back(p + engine::Vector3(x, 0.0f, 0.0f));
        for (const std::uint32_t i : box.Indices()) indices.push_back(base + i);
    }
    positions.resize(positions.size() + extraVertices, engine::Vector3(0.0f, 0.0f, -50.0f));
    auto mesh = std::make_shared<engine::Mesh>("TwoBoxes");
    mesh->SetPositions(std::move(positions));
    const auto half = std::uint32_t(indices.size() / 2);
    mesh->SetIndices(std::move(indices));
    mesh->SetSubMeshes({{0, half}, {half, half}});
    return mesh;
}

TEST_F(UploadDraw, TheSecondSubMeshIsDrawnFromItsOwnIndicesAtEitherIndexSize) {
    struct Case {
        const char* name;
        std::size_t extraVertices;
    };
    const Case cases[] = {{"16-bit indices", 0}, {"32-bit indices (over 65,536 vertices)", 70'000}};
    for (const Case& c : cases) {
        engine::Engine engine;
        window_testing::BuildWhiteBoxScene(engine, {0.0f, 0.0f, 5.0f}, {2.0f, 2.0f, 1.0f});
        engine::Scene& scene = engine.GetScene();
        auto& renderer = *scene.Find("Box")->GetComponent<engine::MeshRenderer>();
        renderer.SetMesh(TwoBoxes(c.extraVertices));
        const auto material = renderer.SharedMaterials().front();
        renderer.SetSharedMaterials({nullptr, material});  // only the second sub-mesh is drawn
        engine.Frame();
        game::TextureCache textures("");
        game::SceneDrawer drawer(textures);
        std::string error;
        ASSERT_TRUE(drawer.Initialize(error)) << error;
        EXPECT_EQ(DrawCentre(drawer, scene), 255) << c.name;
    }
}

TEST_F(UploadDraw, ADrawerBuildsAProgramOnlyWhenACameraFirstNeedsIt) {
    engine::Engine engine;
    window_testing::BuildWhiteBoxScene(engine, {0.0f, 0.0f, 5.0f}, {2.0f, 2.0f, 1.0f});
    game::TextureCache textures("");
    game::SceneDrawer drawer(textures);
    std::string error;
    ASSERT_TRUE(drawer.Initialize(error)) << error;
    EXPECT_EQ(drawer.ProgramsBuilt(), 0);
    drawer.Draw(nullptr, engine.GetScene().System<engine::RenderSettings>(), engine::QualitySettings::Current(),
                kWidth, kHeight);  // a menu: no scene to draw
    EXPECT_EQ(drawer.ProgramsBuilt(), 0);
    EXPECT_EQ(DrawCentre(drawer, engine.GetScene()), 255);  // the flat white box, no sky, no sun
    EXPECT_EQ(drawer.ProgramsBuilt(), 1);
}

TEST_F(UploadDraw, ALargePictureLeavesTheGpuWhenAFrameDoesNotShowItAndComesBack) {
    const char* source = std::getenv("SAFAR_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    game::TextureCache textures(std::string(source) + "/content");
    const char* large = "logo/safar";               // 1280 x 720
    const char* small = "controls/steering_wheel";  // 256 x 256
    const auto logo = textures.Sprite(large);
    ASSERT_TRUE(logo.has_value());
    ASSERT_TRUE(textures.Sprite(small).has_value());
    textures.SweepSprites();  // the frame that showed both
    EXPECT_EQ(textures.SpritesHeld(), 2);
    EXPECT_TRUE(glIsTexture(*logo));

    textures.SweepSprites();  // a frame that showed neither
    EXPECT_EQ(textures.SpritesHeld(), 1);  // the small one stays
    EXPECT_FALSE(glIsTexture(*logo));

    const auto again = textures.Sprite(large);
    ASSERT_TRUE(again.has_value());
    EXPECT_TRUE(glIsTexture(*again));
    EXPECT_EQ(textures.SpritesHeld(), 2);
}

// The texture's pixels as GL holds them, rows bottom first.
std::vector<std::uint8_t> TexturePixels(GLuint texture, int& width, int& height) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    std::vector<std::uint8_t> pixels(std::size_t(width) * std::size_t(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

TEST_F(UploadDraw, EveryContentPictureReachesTheGpuAsTheWholeDecodeWouldPutIt) {
    const char* source = std::getenv("SAFAR_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const std::filesystem::path images = std::filesystem::path(source) / "content" / "images";
    game::TextureCache textures(std::string(source) + "/content");
    int compared = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(images)) {
        if (entry.path().extension() != ".png") continue;
        std::string name = std::filesystem::relative(entry.path(), images).replace_extension().string();
        const auto texture = textures.Sprite(name);
        ASSERT_TRUE(texture.has_value()) << name;
        int width = 0, height = 0, channels = 0;
        stbi_set_flip_vertically_on_load(1);
        stbi_uc* decoded = stbi_load(entry.path().c_str(), &width, &height, &channels, 4);
        ASSERT_NE(decoded, nullptr) << name;
        int gotWidth = 0, gotHeight = 0;
        const std::vector<std::uint8_t> got = TexturePixels(*texture, gotWidth, gotHeight);
        EXPECT_EQ(gotWidth, width) << name;
        EXPECT_EQ(gotHeight, height) << name;
        if (gotWidth == width && gotHeight == height) {
            EXPECT_TRUE(std::equal(got.begin(), got.end(), decoded)) << name << ": the pixels differ";
        }
        stbi_image_free(decoded);
        ++compared;
    }
    EXPECT_GE(compared, 10);
}

TEST_F(UploadDraw, ADamagedPictureIsAPlaceholderAndLeavesNoTexture) {
    const char* source = std::getenv("SAFAR_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    const std::filesystem::path folder = blackbox::MakeScratchFolder("safar-picture");
    ASSERT_FALSE(folder.empty());
    std::filesystem::create_directories(folder / "images");
    {
        // The logo cut off in its pixel data: the header reads, the rows do not.
        std::ifstream whole(std::filesystem::path(source) / "content" / "images" / "logo" / "safar.png",
                            std::ios::binary);
        std::vector<char> bytes(4000);
        whole.read(bytes.data(), std::streamsize(bytes.size()));
        std::ofstream cut(folder / "images" / "cut.png", std::ios::binary);
        cut.write(bytes.data(), whole.gcount());
    }
    GLuint before = 0;
    glGenTextures(1, &before);
    game::TextureCache textures(folder);
    EXPECT_FALSE(textures.Sprite("cut").has_value());
    GLuint after = 0;
    glGenTextures(1, &after);
    for (GLuint name = before + 1; name < after; ++name)
        EXPECT_FALSE(glIsTexture(name)) << "texture " << name << " was left made for the damaged picture";
    glDeleteTextures(1, &before);
    glDeleteTextures(1, &after);
    std::filesystem::remove_all(folder);
}

}  // namespace
