/*
 * Sends scores and achievement progress through clients, then reads the stored rows back, so both
 * the callback's answer and the cloud's contents are checked. The rows are compared by index and
 * therefore rely on the order in which the database returns them. The last test skips the waiting
 * helpers, so that requests from two clients overlap.
 */
#include "tests/unit/packages/gameservices/ServiceTestContext.h"

#include <cmath>

namespace gameservices::testing {
namespace {

TEST_F(ServiceTest, LeaderboardKeepsEachPlayersBestScore) {
    GamesClient& device = SignedInDevice();
    EXPECT_TRUE(Report(device, 12, "leaderboard_kilometres"));
    EXPECT_TRUE(Report(device, 30, "leaderboard_kilometres"));
    // A lower score still counts as a successful report; the stored 30 simply stays.
    EXPECT_TRUE(Report(device, 20, "leaderboard_kilometres"));
    ServicePolicy other = FastPolicy();
    other.player = "rani";
    EXPECT_TRUE(Report(SignedInDevice(other), 7, "leaderboard_kilometres"));
    EXPECT_TRUE(Report(device, std::int64_t{1} << 40, "other_board"));  // a full 64-bit score

    const auto scores = Cloud().scores;
    // Five reports leave three rows, since 12, 30 and 20 share one player and board. Rows come by
    // player, then board, so other_board stands before rani although it was reported later.
    ASSERT_EQ(scores.size(), 3u);
    EXPECT_EQ(scores[0].player, "player");
    EXPECT_EQ(scores[0].leaderboard, "leaderboard_kilometres");
    EXPECT_EQ(scores[0].score, 30);
    EXPECT_EQ(scores[1].score, std::int64_t{1} << 40);
    EXPECT_EQ(scores[2].player, "rani");
    EXPECT_EQ(scores[2].score, 7);
}

TEST_F(ServiceTest, ScoreIsRefusedSignedOutOrOnTimeOut) {
    GamesClient& device = NewDevice();
    EXPECT_FALSE(Report(device, 5, "board"));
    ASSERT_EQ(SignIn(device), SignInStatus::Success);
    // The client is signed in by now, so the empty board name is what gets refused.
    EXPECT_FALSE(Report(device, 5, ""));
    ServicePolicy timeOut = FastPolicy();
    timeOut.timeOut = true;
    device.SetPolicy(timeOut);
    EXPECT_FALSE(Report(device, 5, "board"));
    EXPECT_TRUE(Cloud().scores.empty());
}

TEST_F(ServiceTest, AchievementUnlocksOnProgressAndKeepsItsHighestProgress) {
    GamesClient& device = SignedInDevice();
    EXPECT_TRUE(Progress(device, "achievement_normal_driver", 6.0));
    // Accepted like a lower score, and the stored 6 stays.
    EXPECT_TRUE(Progress(device, "achievement_normal_driver", 3.0));
    EXPECT_TRUE(Progress(device, "achievement_good_driver", 0.0));  // revealed, not unlocked
    // Progress above 100 is accepted and stored as 100.
    EXPECT_TRUE(Progress(device, "achievement_excellent_driver", 250.0));

    const auto achievements = Cloud().achievements;
    // Rows come in order of achievement id, not of reporting: excellent, good, normal.
    ASSERT_EQ(achievements.size(), 3u);
    EXPECT_EQ(achievements[0].achievement, "achievement_excellent_driver");
    EXPECT_DOUBLE_EQ(achievements[0].progress, 100.0);
    EXPECT_TRUE(achievements[0].unlocked);
    EXPECT_EQ(achievements[1].achievement, "achievement_good_driver");
    EXPECT_FALSE(achievements[1].unlocked);
    EXPECT_EQ(achievements[2].achievement, "achievement_normal_driver");
    EXPECT_DOUBLE_EQ(achievements[2].progress, 6.0);
    EXPECT_TRUE(achievements[2].unlocked);
}

TEST_F(ServiceTest, AchievementReportFailsWithoutTouchingTheCloud) {
    GamesClient& device = NewDevice();
    EXPECT_FALSE(Progress(device, "achievement_normal_driver", 6.0)) << "signed out";
    ASSERT_EQ(SignIn(device), SignInStatus::Success);
    EXPECT_FALSE(Progress(device, "achievement_normal_driver", -1.0));
    // NaN compares false with everything, so a check for negative values alone would let it
    // through.
    EXPECT_FALSE(Progress(device, "achievement_normal_driver", std::nan("")));
    ServicePolicy timeOut = FastPolicy();
    timeOut.timeOut = true;
    device.SetPolicy(timeOut);
    EXPECT_FALSE(Progress(device, "achievement_normal_driver", 6.0));
    EXPECT_TRUE(Cloud().achievements.empty());
}

TEST_F(ServiceTest, TwoDevicesPostingTogetherBothGetThrough) {
    ServicePolicy instant = FastPolicy();
    instant.latencyMs = 0;
    GamesClient& first = SignedInDevice(instant);
    GamesClient& second = SignedInDevice(instant);
    constexpr int kPosts = 40;
    // Plain ints are enough, because the callbacks run inside Drain on this thread.
    int succeeded = 0;
    int finished = 0;
    for (int i = 1; i <= kPosts; ++i) {
        for (GamesClient* device : {&first, &second}) {
            device->ReportScore(i, "board", [&](bool ok) {
                succeeded += ok ? 1 : 0;
                ++finished;
            });
        }
    }
    // With a deadline, a lost completion fails the counts below instead of hanging the test.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (finished < 2 * kPosts && std::chrono::steady_clock::now() < deadline) {
        dispatcher.Drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(succeeded, 2 * kPosts);
    // Both clients sign in as the same default player, so the 80 posts end in one row holding the
    // highest score, 40.
    ASSERT_EQ(Cloud().scores.size(), 1u);
    EXPECT_EQ(Cloud().scores[0].score, kPosts);
}

}  // namespace
}  // namespace gameservices::testing
