#include "engine/ui/CanvasScaler.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using engine::CanvasScaler;
using engine::Vector2;

struct ScaleCase {
    const char* name;
    Vector2 reference;
    float match;
    Vector2 screen;
    float expected;
};

void PrintTo(const ScaleCase& c, std::ostream* os) {
    *os << c.name;
}

class ScaleWithScreenSize : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ScaleWithScreenSize, GivesTheScaleFactor) {
    const ScaleCase& c = GetParam();
    CanvasScaler scaler;
    scaler.referenceResolution = c.reference;
    scaler.matchWidthOrHeight = c.match;
    EXPECT_NEAR(scaler.ScaleFactorFor(c.screen), c.expected, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScaleWithScreenSize,
    ::testing::Values(ScaleCase{"SameAsReference", {1920, 1080}, 0.5f, {1920, 1080}, 1.0f},
                      ScaleCase{"HalfSizeScreen", {1920, 1080}, 0.0f, {960, 540}, 0.5f},
                      ScaleCase{"MatchWidthOnWiderScreen", {1280, 720}, 0.0f, {2560, 1080}, 2.0f},
                      ScaleCase{"MatchHeightOnWiderScreen", {1280, 720}, 1.0f, {2560, 1080}, 1.5f},
                      // Twice as wide and half as tall: the logarithmic blend at 0.5 stays at 1.
                      ScaleCase{"BlendOfDoubleWidthHalfHeight", {800, 600}, 0.5f, {1600, 300}, 1.0f},
                      ScaleCase{"BlendOnPhoneInLandscape", {1920, 1080}, 0.5f, {2400, 1080}, 1.118034f},
                      ScaleCase{"MatchOutsideRangeIsClamped", {1280, 720}, 3.0f, {2560, 1080}, 1.5f},
                      // The screen's own resolution as reference (the menu's canvas manager does this).
                      ScaleCase{"ReferenceSetToTheScreen", {1366, 768}, 0.0f, {1366, 768}, 1.0f},
                      ScaleCase{"ZeroReferenceFallsBackToOne", {0, 0}, 0.5f, {1280, 720}, 1.0f}));

TEST(ConstantPixelSize, UsesTheScaleFactorAsGivenAndRefusesNonPositiveOnes) {
    CanvasScaler scaler;
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    scaler.scaleFactor = 1.5f;
    EXPECT_FLOAT_EQ(scaler.ScaleFactorFor({4000, 3000}), 1.5f);
    scaler.scaleFactor = 0.0f;
    EXPECT_FLOAT_EQ(scaler.ScaleFactorFor({4000, 3000}), 1.0f);
}

// The game's canvases take the screen's own size as reference and a floor of 1024 x 720 units, so
// a small window shrinks the layout instead of piling its controls on each other.
TEST(SmallestCanvas, ShrinksTheCanvasOnlyOnScreensBelowIt) {
    struct Case {
        Vector2 screen;
        float expected;
    };
    const Case cases[] = {
        {{1280, 720}, 1.0f},             // at the floor's height
        {{1920, 1080}, 1.0f},            // larger: pixels as they are
        {{1152, 648}, 0.9f},             // the default window on a 720-pixel display
        {{900, 720}, 900.0f / 1024.0f},  // too narrow: the width decides
        {{800, 400}, 400.0f / 720.0f},   // both too small: the tighter side decides
    };
    for (const Case& c : cases) {
        CanvasScaler scaler;
        scaler.referenceResolution = c.screen;
        scaler.smallestCanvas = {1024, 720};
        EXPECT_NEAR(scaler.ScaleFactorFor(c.screen), c.expected, 1e-5f) << c.screen.x << "x" << c.screen.y;
    }
    CanvasScaler constant;
    constant.uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    constant.scaleFactor = 2.0f;
    constant.smallestCanvas = {1024, 720};
    EXPECT_NEAR(constant.ScaleFactorFor({1280, 720}), 1.0f, 1e-5f);  // 2 would leave 640 x 360 units
}

}  // namespace
