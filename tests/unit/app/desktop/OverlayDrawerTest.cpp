#include "app/desktop/OverlayDrawer.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <optional>

#include "app/desktop/UiFonts.h"
#include "engine/core/Dispatcher.h"
#include "packages/ads/Sdk.h"

namespace {

using game::OverlayDrawer;

// A full-screen ad on a 1920 x 1080 screen, with the drawer's fonts in a fresh ImGui context.
class AdOverlay : public ::testing::Test {
protected:
    void SetUp() override {
        ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = {kScreen.x, kScreen.y};
        io.DeltaTime = 1.0f / 60.0f;
        fonts.Load(SAFAR_FONT);
        unsigned char* pixels = nullptr;
        int width = 0, height = 0;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);  // builds the atlas; no GPU needed
        ads::Sdk::Initialize(dispatcher, nullptr);
    }
    void TearDown() override {
        ads::Sdk::Shutdown();
        ImGui::DestroyContext();
    }

    void Show(ads::AdFormat format) {
        ASSERT_TRUE(
            ads::Sdk::BeginOverlay(format, "test-unit", [this](bool watched) { watchedToEnd = watched; }));
    }

    // Vertices the overlays add to a frame's foreground list.
    int DrawnVertices() {
        ImGui::NewFrame();
        ImDrawList& list = *ImGui::GetForegroundDrawList();
        const int before = list.VtxBuffer.Size;
        drawer.Draw(list, kScreen);
        const int added = list.VtxBuffer.Size - before;
        ImGui::EndFrame();
        return added;
    }

    static constexpr engine::Vector2 kScreen{1920.0f, 1080.0f};
    engine::Dispatcher dispatcher;
    game::UiFonts fonts;
    OverlayDrawer drawer{fonts};
    std::optional<bool> watchedToEnd;
};

TEST_F(AdOverlay, TakesThePointerAndClosesOnlyFromItsCloseControl) {
    EXPECT_FALSE(drawer.Blocking());
    EXPECT_FALSE(drawer.Press(kScreen * 0.5f)) << "nothing up: the game gets the press";
    EXPECT_EQ(DrawnVertices(), 0);

    Show(ads::AdFormat::RewardedVideo);
    EXPECT_TRUE(drawer.Blocking());
    EXPECT_GT(DrawnVertices(), 0);
    EXPECT_TRUE(drawer.Press(kScreen * 0.5f)) << "a press on the ad is the ad's";
    EXPECT_TRUE(ads::Sdk::Overlay().IsShowing());

    const game::PixelRect close = OverlayDrawer::CloseButtonRect(kScreen);
    EXPECT_TRUE(drawer.Press((close.min + close.max) * 0.5f));
    EXPECT_FALSE(ads::Sdk::Overlay().IsShowing());
    dispatcher.Drain();
    EXPECT_EQ(watchedToEnd, false) << "closed before its end, a rewarded video earns nothing";
    EXPECT_FALSE(drawer.Blocking());
}

TEST_F(AdOverlay, EscapeClosesTheAdInsteadOfReachingTheGame) {
    EXPECT_FALSE(drawer.Back());
    Show(ads::AdFormat::Interstitial);
    EXPECT_TRUE(drawer.Back());
    EXPECT_FALSE(ads::Sdk::Overlay().IsShowing());
}

TEST(OverlayLayout, TheCloseControlSitsInsideTheScreenAtEverySize) {
    for (const engine::Vector2 screen : {engine::Vector2{960, 540}, engine::Vector2{1920, 1080},
                                         engine::Vector2{3840, 2160}, engine::Vector2{400, 300}}) {
        const game::PixelRect close = OverlayDrawer::CloseButtonRect(screen);
        EXPECT_GE(close.min.x, 0.0f);
        EXPECT_GE(close.min.y, 0.0f);
        EXPECT_LE(close.max.x, screen.x);
        EXPECT_LE(close.max.y, screen.y);
        EXPECT_GT(close.max.x - close.min.x, 40.0f) << "big enough to hit";
    }
}

}  // namespace
