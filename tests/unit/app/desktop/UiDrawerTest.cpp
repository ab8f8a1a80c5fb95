/*
 * Checks the geometry and the draw commands of the UI drawer: partly filled pictures, button
 * tints, texture choice, text placement and turned pictures. The static helpers are called
 * directly with plain rectangles, while the picture tests run a whole Draw inside an ImGui test
 * frame and inspect the commands it leaves. Engine rectangles measure y up from the bottom and
 * drawn pixels measure it down from the top, so expected values depend on which side of that flip
 * they are on.
 */
#include "app/desktop/UiDrawer.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <ostream>

#include "app/desktop/TextureCache.h"
#include "engine/core/Entity.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/SceneTestContext.h"
#include "tests/unit/app/desktop/ImGuiTestFrame.h"

namespace {

using engine::Image;
using game::PicturePart;
using game::PixelRect;
using game::UiDrawer;

struct FillCase {
    const char* name;
    Image::FillMethod method;
    bool fromEnd;
    float amount;
    PicturePart expected;
};

// GoogleTest finds this overload by argument type and prints the case's name on a failure instead
// of its raw bytes.
void PrintTo(const FillCase& c, std::ostream* os) {
    *os << c.name;
}

class FilledImage : public ::testing::TestWithParam<FillCase> {};

// A 100 x 40 px picture with its top-left corner at (10, 20), y down.
const PixelRect kRect{{10, 20}, {110, 60}};

// FillPart has to cut the rectangle and the texture by the same share, or the picture would be
// squeezed instead of cropped. LeftQuarter keeps 25 of 100 pixels, so x ends at 35 and u at 0.25.
// Texture v runs from 1 at the top to 0 at the bottom, so BottomHalf starts at y 40 with v 0.5. An
// amount of 3 counts as 1, and 0 gives a rectangle of no width.
TEST_P(FilledImage, ShowsItsShareFromTheStartEdge) {
    const FillCase& c = GetParam();
    EXPECT_EQ(UiDrawer::FillPart(kRect, c.method, c.fromEnd, c.amount), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FilledImage,
    ::testing::Values(
        FillCase{"Full", Image::FillMethod::Horizontal, false, 1.0f, {kRect, {0, 1}, {1, 0}}},
        FillCase{"LeftQuarter",
                 Image::FillMethod::Horizontal,
                 false,
                 0.25f,
                 {{{10, 20}, {35, 60}}, {0, 1}, {0.25f, 0}}},
        FillCase{"RightQuarter",
                 Image::FillMethod::Horizontal,
                 true,
                 0.25f,
                 {{{85, 20}, {110, 60}}, {0.75f, 1}, {1, 0}}},
        // Vertical fills rise from the bottom, which on the screen is the larger y.
        FillCase{"BottomHalf",
                 Image::FillMethod::Vertical,
                 false,
                 0.5f,
                 {{{10, 40}, {110, 60}}, {0, 0.5f}, {1, 0}}},
        FillCase{
            "TopHalf", Image::FillMethod::Vertical, true, 0.5f, {{{10, 20}, {110, 40}}, {0, 1}, {1, 0.5f}}},
        FillCase{"EmptyIsNothing",
                 Image::FillMethod::Horizontal,
                 false,
                 0.0f,
                 {{{10, 20}, {10, 60}}, {0, 1}, {0, 0}}},
        FillCase{"PastFullIsFull", Image::FillMethod::Vertical, false, 3.0f, {kRect, {0, 1}, {1, 0}}}));

TEST(UiDrawerTint, PressedIsDarkerAndDisabledFades) {
    using State = engine::Selectable::State;
    // Normal must be pure white, because a tint multiplies the picture's colours and white leaves
    // them as they are. The other states are compared by order, so their exact shades can be tuned
    // without touching this test.
    EXPECT_EQ(UiDrawer::StateTint(State::Normal), (engine::Color{1, 1, 1, 1}));
    EXPECT_LT(UiDrawer::StateTint(State::Pressed).r, UiDrawer::StateTint(State::Highlighted).r);
    EXPECT_LT(UiDrawer::StateTint(State::Highlighted).r, 1.0f);
    EXPECT_LT(UiDrawer::StateTint(State::Disabled).a, 1.0f);
}

// Pictures by name: a camera's render texture, else the content's image, else a placeholder.
class UiPictures : public ::testing::Test {
protected:
    // The commands drawing one picture of that name over the top-left 200 x 100 pixels.
    ImVector<ImDrawCmd> DrawPicture(const std::string& name) {
        engine::Entity& entity = context.Make(name);
        engine::Image& image = entity.AddComponent<engine::Image>(engine::Sprite(name));
        engine::UiDrawItem item;
        item.entity = &entity;
        item.graphic = &image;
        item.image = &image;
        // The engine's y runs upwards, so the bottom edge at 980 plus a height of 100 puts the top
        // edge at 1080, the top of the screen.
        item.rect = {0.0f, 980.0f, 200.0f, 100.0f};
        item.clip = {0.0f, 0.0f, desktop_testing::kScreen.x, desktop_testing::kScreen.y};
        return frame.Commands(
            [&](ImDrawList& list) { drawer.Draw(list, {item}, desktop_testing::kScreen.y); });
    }

    static bool UsesTexture(const ImVector<ImDrawCmd>& commands, unsigned int texture) {
        // ImGui keeps a texture as an opaque id. The drawer stores the texture number in it, so
        // casting back gives a value to compare.
        for (const ImDrawCmd& command : commands) {
            if (reinterpret_cast<std::uintptr_t>(command.TextureId) == texture) return true;
        }
        return false;
    }

    safar::testing::SceneTestContext context;
    desktop_testing::ImGuiTestFrame frame;
    // Members are built in the order they are declared, and the drawer takes both the textures and
    // the frame's fonts, so it must stay last. The content folder does not exist, so a name can be
    // resolved by the camera pictures alone.
    game::TextureCache textures{"/nonexistent-content"};
    UiDrawer drawer{textures, frame.fonts};
};

TEST_F(UiPictures, APictureNamedAfterACamerasTextureShowsWhatItDrew) {
    drawer.SetCameraPictures({{"Minimap", 42u}});
    EXPECT_TRUE(UsesTexture(DrawPicture("Minimap"), 42u));
}

TEST_F(UiPictures, AMissingPictureIsAPlaceholderWithItsName) {
    drawer.SetCameraPictures({{"Minimap", 42u}});
    // The camera picture is still registered under another name, so a lookup that ignored names
    // would show 42 here.
    const ImVector<ImDrawCmd> commands = DrawPicture("logo/safar");
    EXPECT_FALSE(UsesTexture(commands, 42u));
    // A dark box (4 vertices), its edge (8) and the five glyphs of "safar" (4 each), where a
    // picture would be one quad.
    EXPECT_EQ(frame.LastVertices(), 4 + 8 + 5 * 4);
}

// Where a text's lines fall: placed by its alignment in its rectangle, in the engine's y-up pixels.
TEST(UiTextBounds, FollowTheAlignmentInsideTheRectangle) {
    safar::testing::SceneTestContext context;
    desktop_testing::ImGuiTestFrame frame;
    engine::Entity& entity = context.Make("Label");
    engine::Text& text = entity.AddComponent<engine::Text>("SAFAR");
    text.fontSize = 40;
    engine::UiDrawItem item;
    item.entity = &entity;
    item.graphic = &text;
    item.text = &text;
    item.rect = {100.0f, 200.0f, 600.0f, 100.0f};  // 100..700 across, 200..300 up
    // The expected width is measured with the same face and size as the label, so the test does
    // not depend on the font's real metrics. FLT_MAX means no width limit.
    const float w = frame.fonts.Face(false, false)->CalcTextSizeA(40.0f, FLT_MAX, 0.0f, "SAFAR").x;
    const float h = 40.0f * game::TextLayout::kLineSpacing;
    const struct {
        engine::TextAnchor alignment;
        engine::UiRect expected;
    } cases[] = {
        {engine::TextAnchor::UpperLeft, {100.0f, 300.0f - h, w, h}},
        {engine::TextAnchor::LowerRight, {700.0f - w, 200.0f, w, h}},
        {engine::TextAnchor::MiddleCenter, {400.0f - w / 2, 250.0f - h / 2, w, h}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.alignment));
        // The item holds a pointer to this text, so the new alignment is seen without rebuilding
        // the item.
        text.alignment = c.alignment;
        const engine::UiRect bounds = UiDrawer::TextBounds(frame.fonts, item);
        EXPECT_NEAR(bounds.x, c.expected.x, 0.01f);
        EXPECT_NEAR(bounds.y, c.expected.y, 0.01f);
        EXPECT_NEAR(bounds.width, c.expected.width, 0.01f);
        EXPECT_NEAR(bounds.height, c.expected.height, 0.01f);
    }
    // With no characters there is nothing to place, and the width must be exactly zero.
    text.text.clear();
    EXPECT_EQ(UiDrawer::TextBounds(frame.fonts, item).width, 0.0f);
}

// A turned picture: a quarter turn clockwise puts the top-left corner where the top-right was (the
// wheel's mark at the top moves to the right), the texture going with its corners.
TEST(UiTurnedPicture, TurnsClockwiseAboutItsCentre) {
    const PicturePart part{PixelRect{{0, 0}, {100, 40}}};
    const struct {
        float degrees;
        // The centre is (50, 20), so the top-left corner lies at (-50, -20) from it. With y down,
        // a clockwise quarter turn takes (x, y) to (-y, x), here (20, -50), which gives (70, -30).
        engine::Vector2 topLeft, topRight;
    } cases[] = {{0.0f, {0, 0}, {100, 0}}, {90.0f, {70, -30}, {70, 70}}, {180.0f, {100, 40}, {0, 40}},
                 {-90.0f, {30, 70}, {30, -30}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.degrees);
        const game::TurnedQuad quad = UiDrawer::Turned(part, c.degrees);
        EXPECT_NEAR(quad.corners[0].x, c.topLeft.x, 1e-3f);
        EXPECT_NEAR(quad.corners[0].y, c.topLeft.y, 1e-3f);
        EXPECT_NEAR(quad.corners[1].x, c.topRight.x, 1e-3f);
        EXPECT_NEAR(quad.corners[1].y, c.topRight.y, 1e-3f);
        // The texture coordinates stay with their corners whatever the angle: corner 0 keeps uvMin
        // and the opposite corner 2 keeps uvMax. If they were recomputed from the turned
        // positions, the picture itself would not appear to turn.
        EXPECT_EQ(quad.uvs[0], part.uvMin);
        EXPECT_EQ(quad.uvs[2], part.uvMax);
    }
}

}  // namespace
