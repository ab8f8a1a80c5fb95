#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <ostream>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "tests/unit/engine/ui/UiTestScene.h"

namespace engine {
std::ostream& operator<<(std::ostream& os, const UiRect& r) {
    return os << "{" << r.x << ", " << r.y << ", " << r.width << " x " << r.height << "}";
}
}  // namespace engine

namespace {

using engine::RectLayout;
using engine::RectTransform;
using engine::UiRect;
using engine::Vector2;

struct LayoutCase {
    const char* name;
    RectLayout layout;
    float scale;
    UiRect expected;  // inside a parent at (100, 50), 400 x 200
};

void PrintTo(const LayoutCase& c, std::ostream* os) {
    *os << c.name;
}

// Anchors min and max, pivot, anchored position, size delta.
RectLayout Layout(Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 position, Vector2 size) {
    return {anchorMin, anchorMax, pivot, position, size};
}

class RectFromAnchors : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(RectFromAnchors, LaysOutInsideTheParent) {
    const LayoutCase& c = GetParam();
    RectTransform rect(c.layout);
    const UiRect got = rect.RectInParent({100.0f, 50.0f, 400.0f, 200.0f}, c.scale);
    EXPECT_FLOAT_EQ(got.x, c.expected.x);
    EXPECT_FLOAT_EQ(got.y, c.expected.y);
    EXPECT_FLOAT_EQ(got.width, c.expected.width);
    EXPECT_FLOAT_EQ(got.height, c.expected.height);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RectFromAnchors,
    ::testing::Values(
        LayoutCase{"CentredAtOrigin", RectLayout::Centered({0, 0}, {100, 40}), 1.0f, {250, 130, 100, 40}},
        LayoutCase{
            "CentredAndShifted", RectLayout::Centered({30, -20}, {100, 40}), 1.0f, {280, 110, 100, 40}},
        LayoutCase{"TopLeftCorner", RectLayout::At({0, 1}, {10, -10}, {50, 20}), 1.0f, {110, 220, 50, 20}},
        LayoutCase{"BottomRightCorner", RectLayout::At({1, 0}, {-5, 5}, {50, 20}), 1.0f, {445, 55, 50, 20}},
        // Anchors at the centre but the pivot at the element's left edge: the element starts there.
        LayoutCase{"PivotOnLeftEdge",
                   Layout({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0.5f}, {0, 0}, {100, 40}),
                   1.0f,
                   {300, 130, 100, 40}},
        LayoutCase{"StretchFull", RectLayout::Stretch(), 1.0f, {100, 50, 400, 200}},
        LayoutCase{"StretchWithInsets", RectLayout::Stretch(10, 20, 30, 40), 1.0f, {110, 70, 360, 140}},
        // Stretched across the width only, 60 high, at the bottom.
        LayoutCase{"StretchWidthBottomBar",
                   Layout({0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 60}),
                   1.0f,
                   {100, 50, 400, 60}},
        // The anchor area covers the right half; sizeDelta adds to it.
        LayoutCase{"RightHalfPlusDelta",
                   Layout({0.5f, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, 0}),
                   1.0f,
                   {310, 50, 180, 200}},
        // Canvas units scale into pixels; anchor fractions do not.
        LayoutCase{
            "ScaledOffsetsAndSize", RectLayout::At({0, 0}, {10, 10}, {50, 20}), 2.0f, {120, 70, 100, 40}},
        LayoutCase{"ScaledStretchInsets", RectLayout::Stretch(10, 10, 10, 10), 0.5f, {105, 55, 390, 190}},
        // Insets wider than the parent would give a negative width: the element is empty at its pivot.
        LayoutCase{"NegativeSizeIsEmpty", RectLayout::Stretch(300, 0, 300, 0), 1.0f, {300, 50, 0, 200}}));

class RectTransformInScene : public safar::testing::UiTestScene {};

TEST_F(RectTransformInScene, ScreenRectAndWorldPositionFollowTheParentsAndTheCanvasScale) {
    // A 640 x 360 layout on a 1280 x 720 screen: every canvas unit is two pixels.
    engine::Entity& canvas = engine::UiBuilder::MakeCanvas(ctx.Scene(), "Canvas", {640.0f, 360.0f}, 0.0f);
    engine::Entity& panel = engine::UiBuilder::MakeGroup(canvas, "Panel", Box(20, 10, 200, 100));
    engine::Entity& button =
        engine::UiBuilder::MakeGroup(panel, "Button", RectLayout::Centered({10, 0}, {40, 20}));

    const auto& rect = *button.GetComponent<RectTransform>();
    // Panel: (40, 20), 400 x 200 pixels; the button is 80 x 40 pixels, its centre 20 pixels right of
    // the panel's centre (240, 120).
    EXPECT_EQ(rect.ScreenRect(), (UiRect{220.0f, 100.0f, 80.0f, 40.0f}));
    EXPECT_EQ(rect.WorldPosition(), (engine::Vector3{260.0f, 120.0f, 0.0f}));
    EXPECT_FLOAT_EQ(rect.CanvasScale(), 2.0f);
    EXPECT_EQ(rect.Size(), (Vector2{40.0f, 20.0f}));
    EXPECT_EQ(rect.RootCanvas(), canvas.GetComponent<engine::Canvas>());
}

TEST_F(RectTransformInScene, MovingTheAnchoredPositionMovesTheWorldPosition) {
    // The carousel compares world positions after it moves its strip.
    engine::Entity& canvas = MakeCanvas();
    engine::Entity& strip =
        engine::UiBuilder::MakeGroup(canvas, "Strip", RectLayout::Centered({0, 0}, {900, 100}));
    engine::Entity& second =
        engine::UiBuilder::MakeGroup(strip, "Second", RectLayout::Centered({300, 0}, {200, 80}));
    EXPECT_FLOAT_EQ(second.GetComponent<RectTransform>()->WorldPosition().x, 940.0f);
    strip.GetComponent<RectTransform>()->anchoredPosition.x = -300.0f;
    EXPECT_FLOAT_EQ(second.GetComponent<RectTransform>()->WorldPosition().x, 640.0f);
}

TEST_F(RectTransformInScene, AnElementOutsideAnyCanvasIsPlacedAgainstTheScreenAtScaleOne) {
    engine::Entity& loose = ctx.Make("Loose");
    loose.AddComponent<RectTransform>(RectLayout::At({1, 1}, {0, 0}, {100, 50}));
    EXPECT_EQ(loose.GetComponent<RectTransform>()->ScreenRect(), (UiRect{1180.0f, 670.0f, 100.0f, 50.0f}));
    EXPECT_EQ(loose.GetComponent<RectTransform>()->RootCanvas(), nullptr);
}

}  // namespace
