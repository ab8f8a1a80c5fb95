// The surface shader's variants, built and drawn in this process with the scene drawer into an
// offscreen window: every variant compiles and links on this GL, a variant's program is built once
// and then reused, and a flat box seen through each kind of fog comes out in the fog's share.

#include <stdlib.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "WhiteBoxScene.h"
#include "app/desktop/DesktopWindow.h"
#include "app/desktop/GlApi.h"
#include "app/desktop/SceneDrawer.h"
#include "app/desktop/SurfacePrograms.h"
#include "app/desktop/TextureCache.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderScene.h"
#include "engine/render/RenderSettings.h"

namespace {

using game::SurfaceFog;
using game::SurfaceShadows;
using game::SurfaceVariant;

constexpr int kWidth = 160;
constexpr int kHeight = 120;

class SurfaceVariantDraw : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string error;
        ASSERT_TRUE(window.Open("variants", kWidth, kHeight, error)) << error;
    }
    void TearDown() override { window.Close(); }

    game::DesktopWindow window;
};

TEST_F(SurfaceVariantDraw, EveryVariantBuildsOnceAndIsReused) {
    game::SurfacePrograms programs;
    for (const bool lit : {false, true})
        for (const SurfaceShadows shadows : {SurfaceShadows::None, SurfaceShadows::Hard, SurfaceShadows::Soft})
            for (const SurfaceFog fog : {SurfaceFog::None, SurfaceFog::Linear, SurfaceFog::Exponential,
                                         SurfaceFog::ExponentialSquared})
                for (const bool lamps : {false, true}) {
                    const SurfaceVariant variant = SurfaceVariant::For(lit, shadows, fog, lamps);
                    std::string error;
                    game::ShaderProgram* first = programs.Get(variant, error);
                    ASSERT_NE(first, nullptr) << variant.Defines() << error;
                    EXPECT_TRUE(first->IsBuilt());
                    EXPECT_EQ(programs.Get(variant, error), first) << variant.Defines();
                }
    EXPECT_EQ(programs.BuiltCount(), 28);
}

TEST_F(SurfaceVariantDraw, AFlatBoxInEachFogShowsTheFogsShare) {
    // A flat white box whose face is 9.5 m ahead, in black fog, over a black background.
    engine::Engine engine;
    window_testing::BuildWhiteBoxScene(engine, {0.0f, 0.0f, 10.0f}, {30.0f, 30.0f, 1.0f});
    engine::Scene& scene = engine.GetScene();

    struct Case {
        bool fog;
        engine::FogMode mode;
        float clear;  // the box's share of the colour
    };
    const Case cases[] = {
        {false, engine::FogMode::Linear, 1.0f},
        {true, engine::FogMode::Linear, (19.0f - 9.5f) / 19.0f},
        {true, engine::FogMode::Exponential, std::exp(-0.1f * 9.5f)},
        {true, engine::FogMode::ExponentialSquared, std::exp(-(0.1f * 9.5f) * (0.1f * 9.5f))},
    };
    game::TextureCache textures("");
    game::SceneDrawer drawer(textures);
    std::string error;
    ASSERT_TRUE(drawer.Initialize(error)) << error;
    for (const Case& c : cases) {
        engine::RenderSettings& settings = scene.System<engine::RenderSettings>();
        settings.fog = c.fog;
        settings.fogMode = c.mode;
        settings.fogColor = engine::kColorBlack;
        settings.fogDensity = 0.1f;
        settings.fogStartDistance = 0.0f;
        settings.fogEndDistance = 19.0f;
        drawer.Draw(scene.FindSystem<engine::RenderScene>(), settings, engine::QualitySettings::Current(), kWidth,
                    kHeight);
        unsigned char pixel[4] = {};
        glReadPixels(kWidth / 2, kHeight / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        EXPECT_NEAR(pixel[0], 255.0f * c.clear, 3.0f) << int(c.mode) << " fog " << c.fog;
    }
}

}  // namespace
