// The game manager: one per run, its first-frame report, the cloud flow after sign-in, and the exit.

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "game/flow/GeneralManager.h"
#include "game/profile/DataManager.h"
#include "game/profile/StaticVar.h"
#include "game/services/Playgameservices.h"
#include "packages/gameservices/CloudDatabase.h"
#include "tests/support/GameTestContext.h"

namespace {

using game::DataManager;
using game::GeneralManager;
using game::StaticVar;

// Runs the game manager in a simulated engine and reads the results back from StaticVar flags, the
// log, the saved profile and the temporary cloud. Order matters in the signed-in tests: the client
// and profile values are set first, then the services and the manager are created, because the
// manager acts on its first frames. Sign-in takes some frames, so those tests wait for
// StaticVar::isLoging before checking what follows from it. The exit tests then call ExitFromGame
// directly, once without a sign-in and once after it.
class GeneralManagerTest : public ::testing::Test {
protected:
    GeneralManager& MakeManager() { return ctx.Make("GeneralManager").AddComponent<GeneralManager>(); }
    game::Playgameservices& MakeServices() {
        return ctx.Make("Services").AddComponent<game::Playgameservices>();
    }
    // Gives -1 when the cloud cannot be read or holds no score, so a comparison fails plainly
    // instead of reading an empty list.
    std::int64_t BestScore() {
        auto contents = gameservices::CloudDatabase::ReadContents(ctx.TemporaryCloud());
        if (!contents || contents->scores.empty()) return -1;
        return contents->scores.front().score;
    }
    safar::testing::GameTestContext ctx;
};

TEST_F(GeneralManagerTest, SecondManagerDestroysItselfAndTheFirstSurvivesSceneChanges) {
    auto& first = MakeManager();
    // Held through a Ref because the second manager is destroyed during the next frame; a plain
    // reference would dangle, while the Ref turns false.
    engine::Ref<GeneralManager> second(MakeManager());
    EXPECT_EQ(GeneralManager::Instance.Get(), &first);
    ctx.Frames(1);
    EXPECT_FALSE(second);
    EXPECT_TRUE(first.GetEntity().IsKeptAcrossScenes());
}

TEST_F(GeneralManagerTest, FirstFramePostsTheWholeKilometres) {
    ctx.Client();
    // Set before the manager exists, since the report is made on its first frame. 12.9 must arrive
    // as 12: rounding would give 13.
    DataManager::SetKMS(12.9f);
    MakeServices();
    MakeManager();
    ASSERT_TRUE(ctx.RunUntil([] { return StaticVar::isLoging; }));
    ctx.Settle();
    EXPECT_EQ(BestScore(), 12);
    EXPECT_EQ(DataManager::GetNormalDriver(), 1);
}

TEST_F(GeneralManagerTest, SignInWithoutAnEarlierReadFetchesTheSavedGameFirst) {
    ctx.Client();
    MakeServices();
    MakeManager();
    ASSERT_TRUE(ctx.RunUntil([] { return StaticVar::isLoging; }));
    EXPECT_TRUE(engine::Log::Contains("VALUE OF ISDATELOADED : False"));
    // Being signed in is not enough to upload: the flag stays false until the saved game has been
    // read, which the next wait covers.
    EXPECT_FALSE(StaticVar::canUpload);
    ASSERT_TRUE(ctx.RunUntil([] { return StaticVar::canUpload; }));
    EXPECT_TRUE(DataManager::GetIsDataLoaded());  // an empty saved game counts as read
}

TEST_F(GeneralManagerTest, EarlierReadAllowsUploadsAtOnce) {
    ctx.Client();
    DataManager::SetIsDataLoaded(true);
    MakeServices();
    MakeManager();
    ASSERT_TRUE(ctx.RunUntil([] { return StaticVar::isLoging; }));
    EXPECT_TRUE(StaticVar::canUpload);
    EXPECT_TRUE(engine::Log::Contains("VALUE OF ISDATELOADED : True"));
}

TEST_F(GeneralManagerTest, ExitSignedOutQuitsWithoutReportOrSave) {
    auto& manager = MakeManager();
    manager.ExitFromGame();
    EXPECT_TRUE(engine::Application::IsQuitRequested());
    EXPECT_TRUE(engine::Log::Contains("Exit is CALLED"));
    EXPECT_FALSE(engine::Log::Contains("CAME HERE 3"));
}

TEST_F(GeneralManagerTest, ExitSignedInReportsAndAsksForACloudWrite) {
    ctx.Client();
    DataManager::SetIsDataLoaded(true);
    MakeServices();
    auto& manager = MakeManager();
    ASSERT_TRUE(ctx.RunUntil([] { return StaticVar::isLoging; }));
    // Changed after sign-in, so finding 4242 in the record shows that it was built from the
    // profile as it stood at the exit.
    DataManager::SetRupees(4242);
    manager.ExitFromGame();
    EXPECT_TRUE(engine::Application::IsQuitRequested());
    EXPECT_TRUE(engine::Log::Contains("CAME HERE 4"));
    ASSERT_TRUE(ctx.RunUntil([] { return engine::Log::Contains("successfully add data to cloud"); }));
    // Seven characters cover the separator, the four digits of the rupees, the next separator and
    // the first digit of the gold, which is 0 here.
    EXPECT_EQ(StaticVar::dataForCloud.substr(0, 7), "|4242|0");
}

TEST_F(GeneralManagerTest, KilometresPastTheIntegerRangeAreCapped) {
    // 3e10 is far above the largest 32-bit integer, and converting such a float directly is
    // undefined in C++, so the result must be capped first. In range the fraction is dropped: 7.99
    // gives 7.
    DataManager::SetKMS(3e10f);
    EXPECT_EQ(GeneralManager::WholeKilometres(), 2147483647);
    DataManager::SetKMS(7.99f);
    EXPECT_EQ(GeneralManager::WholeKilometres(), 7);
}

}  // namespace
