// The scene loader: the progress display, and the run-state and advertising rules of each operation.

#include "game/flow/LoadingScreen.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/profile/DataManager.h"
#include "game/profile/StaticVar.h"
#include "game/services/Playgameservices.h"
#include "packages/gameservices/CloudDatabase.h"
#include "game/services/AdManager.h"
#include "packages/ads/Sdk.h"
#include "tests/unit/game/flow/FlowTestContext.h"

namespace {

using game::LoadingScreen;
using game::StaticVar;

class LoadingScreenTest : public ::testing::Test {
protected:
    // The members below are initialised before this body runs, so the context and the loader
    // already exist. The panel starts hidden, so a test that finds it active knows the loader
    // showed it.
    LoadingScreenTest() {
        panel = &ctx.Make("LoadingPanel");
        loader.Loadingscreen = panel;
        loader.slider = ctx.Make("Slider", panel).AddComponent<engine::Slider>();
        loader.progressText = ctx.Make("Progress", panel).AddComponent<engine::Text>();
        panel->SetActive(false);
    }
    // The tag goes on before the component, so it is already there when the manager starts. Tests
    // that change the ad policy must do so before calling this.
    game::AdManager& MakeAdManager() {
        engine::Entity& entity = ctx.Make("AdManager");
        entity.SetTag(std::string(game::AdManager::kTag));
        auto& ads = entity.AddComponent<game::AdManager>();
        ctx.Settle();
        return ads;
    }

    safar::testing::FlowTestContext ctx;
    engine::Entity* panel = nullptr;
    // Has to be declared after ctx, since its initialiser creates the entity through it.
    LoadingScreen& loader = ctx.Make("LoadingScreen").AddComponent<LoadingScreen>();
};

// The bar is progress divided by 0.9 and held at 1, because preparation ends at 0.9. The text is
// cut to a whole percent, not rounded: 0.6 / 0.9 is 0.667 and shows "66%".
struct ProgressCase {
    float progress;
    float bar;
    const char* text;
};

void PrintTo(const ProgressCase& c, std::ostream* os) {
    *os << "progress " << c.progress;
}

// Takes the parameter through WithParamInterface, because TestWithParam would bring in a second
// Test base beside the fixture's.
class ProgressDisplayTest : public LoadingScreenTest, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(ProgressDisplayTest, ShowsTheShareOfPreparationAsAWholePercent) {
    const ProgressCase& c = GetParam();
    // A load made by hand, with no scene behind it, lets the test set the progress itself.
    auto load = std::make_shared<engine::AsyncLoad>();
    // The routine runs up to its first wait inside this call, so the panel and "0%" can be checked
    // before a frame has passed.
    loader.StartRoutine(loader.ShowLoadProgress(load));
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(loader.progressText->text, "0%");

    load->progress = c.progress;
    ctx.Frames(1);
    EXPECT_FLOAT_EQ(loader.slider->Value(), c.bar);
    EXPECT_EQ(loader.progressText->text, c.text);

    // Once done the display is left as it was: the next scene replaces it.
    load->isDone = true;
    // Puts the progress back to 0 on purpose: a routine that still wrote after the end would now
    // show "0%".
    load->progress = 0.0f;
    ctx.Frames(2);
    EXPECT_EQ(loader.progressText->text, c.text);
}

INSTANTIATE_TEST_SUITE_P(Progress, ProgressDisplayTest,
                         ::testing::Values(ProgressCase{0.45f, 0.5f, "50%"},
                                           ProgressCase{0.6f, 0.6666667f, "66%"},
                                           ProgressCase{0.899f, 0.99888885f, "99%"},
                                           ProgressCase{0.9f, 1.0f, "100%"}, ProgressCase{1.0f, 1.0f, "100%"},
                                           ProgressCase{0.0f, 0.0f, "0%"}));

TEST_F(LoadingScreenTest, LoadAsyncSceneShowsThePanelAndSwitchesToTheScene) {
    // Kept, so the display can be read once the scene has switched.
    panel->KeepAcrossScenes();
    loader.GetEntity().KeepAcrossScenes();
    loader.StartRoutine(loader.LoadAsyncScene(4));
    EXPECT_TRUE(panel->ActiveSelf());
    EXPECT_EQ(loader.progressText->text, "0%");
    ASSERT_TRUE(ctx.WaitForScene(4));
    EXPECT_NE(ctx.Scene().Find("scene 4"), nullptr);
    EXPECT_EQ(loader.progressText->text, "100%") << "shown on the frame between preparation and switch";
}

TEST_F(LoadingScreenTest, FreeRideGarageKeepsTheBannerAndMarksTheGarageAsTheStepBeforeARide) {
    game::AdManager& ads = MakeAdManager();
    ads.ShowBanner();
    // The two flags are checked straight after the call, before the scene switches, so they must
    // be set by the call itself and not at the end of the load.
    loader.FreeRideGarage(1);
    EXPECT_TRUE(StaticVar::notInGarage);
    EXPECT_TRUE(StaticVar::freeMode);
    ASSERT_TRUE(ctx.WaitForScene(1));
    EXPECT_EQ(ads::Sdk::VisibleBanners().size(), 1u);
}

TEST_F(LoadingScreenTest, GetFreeRideNoOnlyRemembersTheMap) {
    loader.GetFreeRideNo(6);
    // A few frames give a load that was wrongly started the time to show itself.
    ctx.Frames(3);
    EXPECT_EQ(StaticVar::freeRideSceneNo, 6);
    EXPECT_FALSE(ctx.Engine().Scenes().IsLoading());
    EXPECT_FALSE(panel->ActiveSelf());
}

TEST_F(LoadingScreenTest, GetMissionNoWithNoInterstitialLoadedAsksForOneAndLoadsAnyway) {
    // The lambda is called on the spot to get a changed copy of the quick policy. Without fill no
    // interstitial can become ready, which forces the path where there is nothing to show.
    ctx.SetPolicy([] {
        auto policy = safar::testing::AdTestContext::QuickPolicy();
        policy.fill = false;
        return policy;
    }());
    MakeAdManager();
    loader.GetMissionNo(7);
    EXPECT_EQ(ads::Sdk::Stats().interstitialShows, 0);
    // The count covers the whole test, setting up the manager included, and not just the call to
    // GetMissionNo.
    EXPECT_EQ(ads::Sdk::Stats().interstitialLoads, 2);
    ASSERT_TRUE(ctx.WaitForScene(LoadingScreen::kFirstCareerMap));
    EXPECT_EQ(StaticVar::missionNo, 7);
    EXPECT_EQ(StaticVar::constantMissionNo, 7);
}

// Home from the garage before a free ride: the player asked for home, not for the ride (which,
// with the ad manager just destroyed, would have run without ads).
TEST_F(LoadingScreenTest, HomeCleanUpInFreeModeStillGoesToTheSceneAskedForAfterTheSecond) {
    // With backToHome set, LoadScene removes the ad manager and waits a second before it loads.
    // The free-ride map is set to 6, so a loader that let free mode choose the scene would end in
    // scene 6 instead of 0.
    MakeAdManager();
    StaticVar::backToHome = true;
    StaticVar::freeMode = true;
    StaticVar::freeRideSceneNo = 6;
    loader.LoadScene(0);
    EXPECT_TRUE(engine::Log::Contains("OK TILL THIS POINT"));
    ctx.Frames(1);
    EXPECT_FALSE(game::AdManager::Instance);
    ctx.Seconds(0.9);
    // One frame and 0.9 seconds are still short of the full second, so no scene of the build list
    // is active yet and the index is -1.
    EXPECT_EQ(ctx.ActiveScene(), -1);
    ASSERT_TRUE(ctx.WaitForScene(0));
}

TEST_F(LoadingScreenTest, HomeCleanUpWritesTheCloudCopyForASignedInPlayer) {
    ctx.Client();
    ctx.Make("Services").AddComponent<game::Playgameservices>();
    // Sign-in takes some frames. Leaving earlier would test the path of a player who is not signed
    // in.
    ASSERT_TRUE(ctx.RunUntil([] { return StaticVar::isLoging; }));
    ctx.Settle();
    StaticVar::canUpload = true;
    // Differs from a new player's 5000, so finding it in the record proves that the current
    // profile was written.
    game::DataManager::SetRupees(4321);
    StaticVar::backToHome = true;
    loader.LoadScene(0);
    // The upload finishes some frames later, so the stored database is polled. It may not be
    // readable yet, may hold no saved game, or may hold one whose data is still empty; the checks
    // run in that order so that element 0 is touched only when it exists.
    ASSERT_TRUE(ctx.RunUntil([&] {
        const auto contents = gameservices::CloudDatabase::ReadContents(ctx.TemporaryCloud());
        return contents && !contents->savedGames.empty() && !contents->savedGames[0].data.empty();
    }));
    const auto contents = gameservices::CloudDatabase::ReadContents(ctx.TemporaryCloud());
    const std::string record(contents->savedGames[0].data.begin(), contents->savedGames[0].data.end());
    EXPECT_NE(record.find("|4321|"), std::string::npos) << record;
}

}  // namespace
