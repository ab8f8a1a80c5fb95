/*
 * Checks that the overlay drawer draws, takes presses and answers Back while an overlay is up, and
 * leaves input to the game otherwise. Overlays come from two places, the emulated ad SDK and the
 * games service's client. The tests open them there rather than on the drawer, which finds them
 * through that process-wide state, so both fixtures clear it in TearDown. Drawing is judged by the
 * number of vertices added to a frame.
 */
#include "app/desktop/OverlayDrawer.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <optional>

#include "app/desktop/UiFonts.h"
#include "tests/unit/app/desktop/ImGuiTestFrame.h"
#include "engine/core/Dispatcher.h"
#include "packages/ads/Sdk.h"
#include "packages/gameservices/GamesClient.h"
#include "tests/unit/packages/gameservices/ServiceTestContext.h"

namespace {

using game::OverlayDrawer;

using desktop_testing::kScreen;

engine::Vector2 Centre(const game::PixelRect& rect) {
    return (rect.min + rect.max) * 0.5f;
}

// The overlay drawer in a frame of its own.
class OverlayFrame {
public:
    // Vertices the overlays add to a frame.
    int DrawnVertices() {
        // LastVertices describes the latest Commands call, so the drawing has to run before the
        // count is read.
        frame.Commands([this](ImDrawList& list) { drawer.Draw(list, kScreen); });
        return frame.LastVertices();
    }

    desktop_testing::ImGuiTestFrame frame;
    // Declared after frame because it is built from frame.fonts; members are constructed in the
    // order of declaration.
    OverlayDrawer drawer{frame.fonts};
};

// A full-screen ad of the emulated SDK.
class AdOverlay : public ::testing::Test {
protected:
    void SetUp() override { ads::Sdk::Initialize(dispatcher, nullptr); }
    void TearDown() override { ads::Sdk::Shutdown(); }

    void Show(ads::AdFormat format) {
        // A failed ASSERT in a helper leaves only the helper, so the test itself would go on. The
        // callback writes into the fixture through this.
        ASSERT_TRUE(
            ads::Sdk::BeginOverlay(format, "test-unit", [this](bool watched) { watchedToEnd = watched; }));
    }
    int DrawnVertices() { return frame.DrawnVertices(); }

    // Handed to the SDK in SetUp. TearDown shuts the SDK down before the members are destroyed, so
    // the dispatcher outlasts its use.
    engine::Dispatcher dispatcher;
    OverlayFrame frame;
    OverlayDrawer& drawer = frame.drawer;
    // Stays empty until the callback runs, which tells "not reported yet" from "reported as not
    // watched".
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

    EXPECT_TRUE(drawer.Press(Centre(OverlayDrawer::CloseButtonRect(kScreen))));
    EXPECT_FALSE(ads::Sdk::Overlay().IsShowing());
    // The result is read only after the dispatcher has run its queue. An empty optional does not
    // equal false, so the next check also fails if the callback never came.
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

// The games service's own screens, of a signed-in device that posted a score.
class ServiceScreen : public gameservices::testing::ServiceTest {
protected:
    void TearDown() override {
        // The client is uninstalled before the base fixture tears down, so the process-wide
        // pointer does not carry over into a later test.
        gameservices::GamesClient::Install(nullptr);
        ServiceTest::TearDown();
    }
    OverlayFrame frame;
    OverlayDrawer& drawer = frame.drawer;
};

TEST_F(ServiceScreen, ShowsUntilItsCloseControlOrEscape) {
    gameservices::GamesClient& client = SignedInDevice();
    ASSERT_TRUE(Report(client, 1234, "kilometres"));
    // The drawer sees the client from here on, yet an installed client with no screen open must
    // not block the game.
    gameservices::GamesClient::Install(&client);
    EXPECT_FALSE(drawer.Blocking());

    client.ShowLeaderboardUI();
    EXPECT_TRUE(drawer.Blocking());
    const int withScore = frame.DrawnVertices();
    EXPECT_GT(withScore, 0);
    EXPECT_TRUE(drawer.Press({100.0f, 100.0f})) << "the screen takes a press outside its close control";
    EXPECT_EQ(client.Screen(), gameservices::ServiceScreen::Leaderboards);
    // The close control sits at the bottom of the panel, in the middle.
    EXPECT_TRUE(drawer.Press({kScreen.x * 0.5f, kScreen.y * 0.9f - 10.0f}));
    EXPECT_EQ(client.Screen(), gameservices::ServiceScreen::None);
    EXPECT_FALSE(drawer.Blocking());

    client.ShowAchievementsUI();
    EXPECT_GT(frame.DrawnVertices(), 0);
    EXPECT_TRUE(drawer.Back());
    EXPECT_EQ(client.Screen(), gameservices::ServiceScreen::None);
    EXPECT_EQ(frame.DrawnVertices(), 0);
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
