// A quality level's render scale, anti-aliasing and texture limit, drawn in this process with the scene
// drawer into an offscreen window: below full scale the view is drawn smaller and stretched, so it still
// fills the window, and a sharp edge comes out soft, in shades between its two sides; multisampled, a
// slanted edge comes out in shades between its sides where it crosses a pixel, and without samples in
// the two only; with a texture limit a smoothed texture is sampled from a smaller mipmap, so a fine
// checker comes out as its average grey.

#include <stdlib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "WhiteBoxScene.h"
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
#include "engine/render/Material.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderScene.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

class ScaledDraw : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        std::string error;
        ASSERT_TRUE(window.Open("scaled", kWidth, kHeight, error)) << error;
        // A flat white box filling the left half of a black view.
        window_testing::BuildWhiteBoxScene(engine, {-5.0f, 0.0f, 10.0f}, {10.0f, 30.0f, 1.0f});
    }
    void TearDown() override {
        // The GL objects go while their context is there.
        drawer.reset();
        textures.reset();
        window.Close();
    }

    // The window's pixels (RGBA, bottom row first) drawn at the quality level, with the samples per
    // pixel given (or the level's own, below 0), in that much of the window.
    std::vector<unsigned char> DrawAt(int level, int samples = -1, int width = kWidth, int height = kHeight) {
        engine::QualitySettings& quality = engine::QualitySettings::Current();
        EXPECT_TRUE(quality.SetQualityLevel(level));
        if (samples >= 0) quality.SetAntiAliasing(samples);
        // One drawer for every level, as the window has: what it made at one level is redrawn at the next.
        if (!drawer) {
            textures = std::make_unique<game::TextureCache>("");
            drawer = std::make_unique<game::SceneDrawer>(*textures);
            std::string error;
            EXPECT_TRUE(drawer->Initialize(error)) << error;
            if (keepSamples) drawer->ForceMultisampling(true);
        }
        drawer->Draw(engine.GetScene().FindSystem<engine::RenderScene>(), engine::RenderSettings::Current(),
                     quality, width, height);
        std::vector<unsigned char> pixels(std::size_t(width) * height * 4);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }
    // The box turned about the view's axis, so its right edge runs slanted from the top of the window
    // to the bottom, crossing pixels part way.
    void SlantTheBox() {
        engine::Entity* box = engine.GetScene().Find("Box");
        ASSERT_NE(box, nullptr);
        box->GetTransform().SetRotation(engine::Euler(0.0f, 0.0f, 14.0f));
    }
    // The box painted with a 16 x 16 checker of single black and white texels, smoothed (mipmapped).
    void PaintChecker() {
        auto checker = std::make_shared<engine::Texture>("Checker", 16, 16);
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x)
                checker->SetPixel(x, y, (x + y) % 2 ? engine::kColorWhite : engine::kColorBlack);
        }
        checker->SetFilter(engine::TextureFilter::Trilinear);
        engine::Entity* box = engine.GetScene().Find("Box");
        ASSERT_NE(box, nullptr);
        box->GetComponent<engine::MeshRenderer>()->GetSharedMaterial()->SetMainTexture(checker);
    }
    // How far the box's middle (the left half of the window, away from its edges) strays from its
    // mean: the checker's texels, blended toward grey between them by the smoothing, or one grey.
    static double Spread(const std::vector<unsigned char>& pixels) {
        double sum = 0.0, squares = 0.0;
        int count = 0;
        for (int y = kHeight / 4; y < kHeight * 3 / 4; ++y) {
            for (int x = kWidth / 8; x < kWidth * 3 / 8; ++x) {
                const double red = Red(pixels, x, y);
                sum += red;
                squares += red * red;
                ++count;
            }
        }
        const double mean = sum / count;
        return std::sqrt(std::max(0.0, squares / count - mean * mean));
    }
    // The shades of red along the middle row.
    static std::set<int> ShadesAcross(const std::vector<unsigned char>& pixels) {
        std::set<int> shades;
        for (int x = 0; x < kWidth; ++x) shades.insert(pixels[(std::size_t(kHeight / 2) * kWidth + x) * 4]);
        return shades;
    }
    // Pixels neither black nor white: shades between the box and the background.
    static int Between(const std::vector<unsigned char>& pixels) {
        int count = 0;
        for (std::size_t at = 0; at < pixels.size(); at += 4) count += pixels[at] > 8 && pixels[at] < 247;
        return count;
    }
    static double MeanRed(const std::vector<unsigned char>& pixels) {
        double sum = 0.0;
        for (std::size_t at = 0; at < pixels.size(); at += 4) sum += pixels[at];
        return sum / double(pixels.size() / 4);
    }
    static int Red(const std::vector<unsigned char>& pixels, int x, int y) {
        return pixels[(std::size_t(y) * kWidth + x) * 4];
    }

    game::DesktopWindow window;
    engine::Engine engine;
    std::unique_ptr<game::TextureCache> textures;
    std::unique_ptr<game::SceneDrawer> drawer;
    // This machine's GL may draw on the processor, where the game's window draws without samples; the
    // tests of multisampling itself keep them.
    bool keepSamples = true;
};

TEST_F(ScaledDraw, BelowFullScaleTheViewStillFillsTheWindowWithItsEdgesSoftened) {
    ASSERT_LT(engine::QualitySettings::Current().Levels()[engine::QualitySettings::kLow].renderScale, 1.0f);
    ASSERT_EQ(engine::QualitySettings::Current().Levels()[engine::QualitySettings::kHigh].renderScale, 1.0f);
    const std::vector<unsigned char> full = DrawAt(engine::QualitySettings::kHigh);
    const std::vector<unsigned char> scaled = DrawAt(engine::QualitySettings::kLow);
    // Full scale: white and black only across the box's edge.
    EXPECT_EQ(ShadesAcross(full).size(), 2u);
    // The same picture at the window's size: white at the left edge, black at the right, top to bottom.
    for (const int y : {0, kHeight / 2, kHeight - 1}) {
        EXPECT_GT(Red(scaled, 0, y), 200) << y;
        EXPECT_LT(Red(scaled, kWidth - 1, y), 30) << y;
    }
    // Stretched, the edge passes through shades between them.
    EXPECT_GT(ShadesAcross(scaled).size(), 2u);
}

TEST_F(ScaledDraw, MultisampledASlantedEdgeHasShadesBetweenItsSidesAndWithoutSamplesNone) {
    SlantTheBox();
    ASSERT_FALSE(HasFatalFailure());
    const std::vector<engine::QualityLevelSettings> levels = engine::QualitySettings::Current().Levels();
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    ASSERT_GE(most, 2) << "this GL draws no multisampled frame buffers";

    // Without samples, at full scale: the box's white and the black only.
    const std::vector<unsigned char> sharp = DrawAt(engine::QualitySettings::kHigh, 0);
    EXPECT_EQ(Between(sharp), 0);
    EXPECT_EQ(ShadesAcross(sharp).size(), 2u);
    // At each level's own samples the edge crosses a pixel in every row, or nearly: a shade between there.
    for (const int level : {engine::QualitySettings::kMedium, engine::QualitySettings::kHigh}) {
        const int samples = levels[std::size_t(level)].antiAliasing;
        ASSERT_GT(samples, 0) << level;
        const std::vector<unsigned char> smooth = DrawAt(level, samples);
        EXPECT_GT(Between(smooth), kHeight / 2) << level;
        // Only along the edge: the picture is the same one, as bright on the whole.
        EXPECT_NEAR(MeanRed(smooth), MeanRed(sharp), 1.0) << level;
    }
    // Asked for more samples than the GL has, it draws with as many as it has.
    EXPECT_GT(Between(DrawAt(engine::QualitySettings::kHigh, 1024)), kHeight / 2);
    // Back off again on the same drawer.
    EXPECT_EQ(Between(DrawAt(engine::QualitySettings::kHigh, 0)), 0);
}

TEST_F(ScaledDraw, OnAGlThatDrawsOnTheProcessorALevelsSamplesAreNotDrawn) {
    SlantTheBox();
    ASSERT_FALSE(HasFatalFailure());
    keepSamples = false;
    const std::vector<unsigned char> high = DrawAt(engine::QualitySettings::kHigh);
    if (!drawer->DrawsOnTheProcessor()) GTEST_SKIP() << "this GL has a GPU";
    ASSERT_GT(engine::QualitySettings::Current().CurrentLevel().antiAliasing, 0);
    EXPECT_EQ(Between(high), 0);
    EXPECT_EQ(ShadesAcross(high).size(), 2u);
}

TEST_F(ScaledDraw, MultisampledBelowFullScaleOrAfterAResizeTheViewStillFillsTheWindow) {
    SlantTheBox();
    ASSERT_FALSE(HasFatalFailure());
    // Samples at a render scale below 1: resolved at the small size, then stretched as without them.
    const std::vector<unsigned char> scaled = DrawAt(engine::QualitySettings::kLow, 0);
    const std::vector<unsigned char> both = DrawAt(engine::QualitySettings::kLow, 4);
    for (const int y : {0, kHeight / 2, kHeight - 1}) {
        EXPECT_GT(Red(both, 0, y), 200) << y;
        EXPECT_LT(Red(both, kWidth - 1, y), 30) << y;
    }
    EXPECT_NEAR(MeanRed(both), MeanRed(scaled), 1.0);
    // Drawn smaller and then at the window's size again: the buffers follow the size.
    const std::vector<unsigned char> full = DrawAt(engine::QualitySettings::kHigh);
    DrawAt(engine::QualitySettings::kHigh, -1, kWidth / 2, kHeight / 2);
    EXPECT_EQ(DrawAt(engine::QualitySettings::kHigh), full);
}

TEST_F(ScaledDraw, ATextureLimitDrawsASmoothedTextureFromASmallerMipmap) {
    PaintChecker();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(engine::QualitySettings::Current().Levels()[engine::QualitySettings::kLow].textureLimit, 1);
    // Full size: the checker's black and white texels, several of the window's pixels each.
    const double full = Spread(DrawAt(engine::QualitySettings::kHigh));
    EXPECT_GT(full, 30.0);
    // Half size: each texel the average of four, one grey.
    EXPECT_LT(Spread(DrawAt(engine::QualitySettings::kLow)), 5.0);
    // And back at full size once the level is high again.
    EXPECT_EQ(Spread(DrawAt(engine::QualitySettings::kHigh)), full);
}

}  // namespace
