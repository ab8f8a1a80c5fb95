// The sun's shadow map, drawn in this process with the scene drawer into an offscreen window: a pole on
// a lit white ground, seen from straight above with the sun low in the south, throws its shadow north.
// The map is kept while nothing in it moves by a texel, drawn again where something does (the same
// picture as the whole map drawn anew), drawn whole once the view leaves it, and a caster the camera
// does not see still throws its shadow into the view.

#include <stdlib.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/desktop/DesktopWindow.h"
#include "app/desktop/GlApi.h"
#include "app/desktop/SceneDrawer.h"
#include "app/desktop/TextureCache.h"
#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderScene.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"

namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 200;
constexpr float kPoleHeight = 6.0f;  // m; the sun 60 degrees up throws its shadow 3.5 m long

class ShadowMapDraw : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string error;
        ASSERT_TRUE(window.Open("shadows", kWidth, kHeight, error)) << error;
        engine::Scene& scene = engine.GetScene();
        engine::Entity& camera = scene.CreateEntity("Camera");
        camera.SetTag(std::string(engine::Camera::kMainCameraTag));
        camera.GetTransform().SetPositionAndRotation({0.0f, 20.0f, 0.0f}, engine::Euler(90.0f, 0.0f, 0.0f));
        lens = &camera.AddComponent<engine::Camera>();
        lens->SetClearFlags(engine::CameraClearFlags::SolidColor);
        lens->SetBackgroundColor(engine::kColorBlack);
        lens->SetFarClipPlane(100.0f);
        engine::Entity& sun = scene.CreateEntity("Sun");
        // Rays toward the north (+z) and down.
        sun.GetTransform().SetRotation(engine::Euler(60.0f, 0.0f, 0.0f));
        sun.AddComponent<engine::Light>(engine::LightType::Directional);
        engine::RenderSettings& settings = scene.System<engine::RenderSettings>();
        settings.ambientLight = engine::kColorBlack;
        MakeBox("Ground", {0.0f, -0.1f, 0.0f}, {60.0f, 0.2f, 60.0f});
        pole = &MakeBox("Pole", {0.0f, kPoleHeight * 0.5f, 0.0f}, {1.0f, kPoleHeight, 1.0f});
        engine.Frame();
        engine::QualitySettings& quality = engine::QualitySettings::Current();
        ASSERT_TRUE(quality.SetQualityLevel(engine::QualitySettings::kHigh));
        quality.SetShadows(engine::ShadowQuality::All);
        textures = std::make_unique<game::TextureCache>("");
        drawer = std::make_unique<game::SceneDrawer>(*textures);
        ASSERT_TRUE(drawer->Initialize(error)) << error;
    }
    void TearDown() override {
        drawer.reset();
        textures.reset();
        window.Close();
    }

    // A lit white box.
    engine::Entity& MakeBox(const std::string& name, const engine::Vector3& centre, const engine::Vector3& size) {
        engine::Entity& box = engine.GetScene().CreateEntity(name);
        box.GetTransform().SetPosition(centre);
        box.AddComponent<engine::MeshRenderer>(
            std::make_shared<engine::Mesh>(engine::MakeBox(size)),
            std::make_shared<engine::Material>(engine::Shader::Find(engine::Shader::kStandard), name));
        return box;
    }
    // The window's pixels (RGBA, bottom row first).
    std::vector<unsigned char> Draw() {
        engine.Frame();
        drawer->Draw(engine.GetScene().FindSystem<engine::RenderScene>(), engine::RenderSettings::Current(),
                     engine::QualitySettings::Current(), kWidth, kHeight);
        std::vector<unsigned char> pixels(std::size_t(kWidth) * kHeight * 4);
        glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }
    // The red of the pixel that shows this point of the ground.
    int RedAt(const std::vector<unsigned char>& pixels, float x, float z) const {
        const engine::Vector3 viewport = lens->WorldToViewportPoint({x, 0.0f, z});
        const int px = int(viewport.x * kWidth), py = int(viewport.y * kHeight);
        EXPECT_TRUE(px >= 0 && px < kWidth && py >= 0 && py < kHeight) << x << ", " << z;
        if (px < 0 || px >= kWidth || py < 0 || py >= kHeight) return -1;
        return pixels[(std::size_t(py) * kWidth + px) * 4];
    }
    void MovePole(const engine::Vector3& by) {
        pole->GetTransform().SetPosition(pole->GetTransform().Position() + by);
    }
    void MoveCamera(const engine::Vector3& by) {
        lens->GetTransform().SetPosition(lens->GetTransform().Position() + by);
    }
    enum Work { kNothing, kParts, kWhole };
    // What the last frame drew of the shadow map.
    Work Drawn() const {
        if (drawer->DrewShadowMapLastFrame()) return kWhole;
        return drawer->ShadowTexelsLastFrame() > 0 ? kParts : kNothing;
    }

    game::DesktopWindow window;
    engine::Engine engine;
    engine::Camera* lens = nullptr;
    engine::Entity* pole = nullptr;
    std::unique_ptr<game::TextureCache> textures;
    std::unique_ptr<game::SceneDrawer> drawer;
};

constexpr int kShade = 60;   // at most, in the pole's shadow (no ambient light)
constexpr int kLit = 150;    // at least, in the sun

TEST_F(ShadowMapDraw, TheMapIsKeptWhileNothingMovesAndDrawnAgainWhereSomethingDoes) {
    const std::vector<unsigned char> first = Draw();
    EXPECT_EQ(Drawn(), kWhole);
    EXPECT_LT(RedAt(first, 0.0f, 2.5f), kShade);  // north of the pole
    EXPECT_GT(RedAt(first, 0.0f, -2.5f), kLit);   // south of it

    // Nothing moved: the map drawn is kept, and the picture is the same.
    EXPECT_EQ(Draw(), first);
    EXPECT_EQ(Drawn(), kNothing);

    // The map's texel here is about 6 cm (the level's 2048 texels over 120 m): a pole creeping 2 cm a
    // frame keeps the map for two frames, and the third brings its drift to a texel.
    for (const Work work : {kNothing, kNothing, kParts}) {
        MovePole({0.02f, 0.0f, 0.0f});
        Draw();
        EXPECT_EQ(Drawn(), work);
    }

    // Moved 3 m east, the shadow goes with it; only the texels under the pole, then and now, are drawn.
    MovePole({3.0f, 0.0f, 0.0f});
    const std::vector<unsigned char> moved = Draw();
    EXPECT_EQ(Drawn(), kParts);
    EXPECT_GT(RedAt(moved, 0.0f, 2.5f), kLit);
    EXPECT_LT(RedAt(moved, 3.06f, 2.5f), kShade);

    // A turned pole (its box is square, but its corners move).
    pole->GetTransform().SetRotation(engine::Euler(0.0f, 30.0f, 0.0f));
    Draw();
    EXPECT_EQ(Drawn(), kParts);

    // The camera moved a metre: still inside the box drawn, which is kept. Moved 20 m, past its margin:
    // the box is drawn again about the view.
    MoveCamera({1.0f, 0.0f, 0.0f});
    Draw();
    EXPECT_EQ(Drawn(), kNothing);
    MoveCamera({20.0f, 0.0f, 0.0f});
    Draw();
    EXPECT_EQ(Drawn(), kWhole);
    MoveCamera({-21.0f, 0.0f, 0.0f});
    Draw();
    EXPECT_EQ(Drawn(), kWhole);

    // Another level's map.
    ASSERT_TRUE(engine::QualitySettings::Current().SetQualityLevel(engine::QualitySettings::kMedium));
    Draw();
    EXPECT_EQ(Drawn(), kWhole);

    // The pole gone: the texels it covered are drawn without it, and its shadow is gone too.
    engine.GetScene().Destroy(*pole);
    const std::vector<unsigned char> gone = Draw();
    EXPECT_EQ(Drawn(), kParts);
    EXPECT_GT(RedAt(gone, 3.06f, 2.5f), kLit);
}

TEST_F(ShadowMapDraw, AMapDrawnInPartsShowsWhatTheWholeMapShows) {
    // A second pole in the first one's way: drawing the first one's texels again must draw it too.
    MakeBox("Other", {0.6f, kPoleHeight * 0.5f, 1.5f}, {1.0f, kPoleHeight, 1.0f});
    Draw();
    for (const engine::Vector3 by : {engine::Vector3(0.5f, 0.0f, 0.0f), engine::Vector3(0.0f, 0.0f, 1.0f),
                                     engine::Vector3(-2.0f, 0.0f, -0.5f)}) {
        MovePole(by);
        const std::vector<unsigned char> parts = Draw();
        ASSERT_EQ(Drawn(), kParts);
        // A new drawer draws the whole map of the same scene.
        drawer = std::make_unique<game::SceneDrawer>(*textures);
        std::string error;
        ASSERT_TRUE(drawer->Initialize(error)) << error;
        EXPECT_EQ(Draw(), parts);
        ASSERT_EQ(Drawn(), kWhole);
    }
}

TEST_F(ShadowMapDraw, ACasterOutOfTheViewStillShadowsWhatIsInIt) {
    // South of what the camera sees (about 11 m each way on the ground, less nearer to it) and
    // rising above it, 30 m tall: its shadow reaches 17 m north, to z = +3.
    pole->GetTransform().SetLocalScale({1.0f, 5.0f, 1.0f});
    pole->GetTransform().SetPosition({0.0f, 15.0f, -14.0f});
    const std::vector<unsigned char> pixels = Draw();
    EXPECT_LT(lens->WorldToViewportPoint({0.0f, 0.0f, -14.0f}).y, 0.0f);
    EXPECT_LT(RedAt(pixels, 0.0f, -5.0f), kShade);
    EXPECT_GT(RedAt(pixels, 2.0f, -5.0f), kLit);
}

}  // namespace
