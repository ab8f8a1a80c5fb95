/*
 * Checks which status sign-in gives under each policy and prompt mode, and what a signed-in client
 * may then do. Sign-in normally runs through the fixture's helper, which drains the dispatcher
 * until the status arrives. Two tests stop between the queued completion and the drain, to show
 * that state changes only in the drain and that a destroyed client's callback is dropped. The rest
 * follow one client through repeated sign-ins, screens and logging.
 */
#include "tests/unit/packages/gameservices/ServiceTestContext.h"

#include "engine/core/Log.h"

namespace gameservices::testing {
namespace {

struct SignInCase {
    const char* name;
    const char* policy;
    SignInInteractivity interactivity;
    SignInStatus expected;
};

void PrintTo(const SignInCase& c, std::ostream* os) {
    *os << c.name;
}

class SignInTest : public ServiceTest, public ::testing::WithParamInterface<SignInCase> {};

TEST_P(SignInTest, StatusAndSignedInStateFollowThePolicy) {
    const SignInCase& c = GetParam();
    auto policy = ServicePolicy::Parse(c.policy);
    ASSERT_TRUE(policy);
    policy->latencyMs = 2;
    // Passes a copy, so policy->player can still be compared with the client's player below.
    GamesClient& client = NewDevice(*policy);
    EXPECT_EQ(SignIn(client, c.interactivity), c.expected);
    EXPECT_EQ(client.IsAuthenticated(), c.expected == SignInStatus::Success);
    EXPECT_EQ(client.PlayerId(), c.expected == SignInStatus::Success ? policy->player : "");
}

// A refusal gives Canceled and a time-out NetworkError. NoPrompt on a new device gives
// UiSignInRequired even though the policy would accept, because nobody has signed in there before.
INSTANTIATE_TEST_SUITE_P(
    Policies, SignInTest,
    ::testing::Values(
        SignInCase{"Accepted", "", SignInInteractivity::CanPromptOnce, SignInStatus::Success},
        SignInCase{"OtherPlayer", "player=rani", SignInInteractivity::CanPromptAlways, SignInStatus::Success},
        SignInCase{"Refused", "signin-refused", SignInInteractivity::CanPromptOnce, SignInStatus::Canceled},
        SignInCase{"TimedOut", "timeout", SignInInteractivity::CanPromptOnce, SignInStatus::NetworkError},
        SignInCase{"SilentOnANewDevice", "", SignInInteractivity::NoPrompt, SignInStatus::UiSignInRequired}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ServiceTest, SignInCompletesOnlyWhenTheDispatcherIsDrained) {
    GamesClient& client = NewDevice();
    bool called = false;
    client.Authenticate(SignInInteractivity::CanPromptOnce, [&](SignInStatus) { called = true; });
    // The completion is queued but has not run, so the two checks below show that finishing the
    // request alone changes nothing.
    ASSERT_TRUE(WaitForQueuedCompletion());
    EXPECT_FALSE(called);
    EXPECT_FALSE(client.IsAuthenticated());
    dispatcher.Drain();
    EXPECT_TRUE(called);
    EXPECT_TRUE(client.IsAuthenticated());
}

TEST_F(ServiceTest, SignInBeforeInitialisationIsADeveloperError) {
    // Built by hand, since NewDevice would already have called InitializeInstance.
    clients.push_back(std::make_unique<GamesClient>(dispatcher, cloudDir, FastPolicy()));
    EXPECT_EQ(SignIn(*clients.back()), SignInStatus::DeveloperError);
}

TEST_F(ServiceTest, PromptOnceDoesNotAskAgainUntilTheClientIsInitialisedAgain) {
    ServicePolicy refusing = FastPolicy();
    refusing.signInRefused = true;
    GamesClient& client = NewDevice(refusing);
    // This refusal uses up the one prompt that CanPromptOnce allows.
    EXPECT_EQ(SignIn(client), SignInStatus::Canceled);

    client.SetPolicy(FastPolicy());  // the player would accept now, but is not asked
    EXPECT_EQ(SignIn(client), SignInStatus::UiSignInRequired);
    // CanPromptAlways asks in spite of the earlier refusal, and its success is what later lets
    // NoPrompt work.
    EXPECT_EQ(SignIn(client, SignInInteractivity::CanPromptAlways), SignInStatus::Success);

    client.SetPolicy(refusing);
    // Ends the session but keeps the memory of the earlier sign-in, on which the silent sign-in at
    // the end relies.
    client.InitializeInstance(ClientConfiguration{true, true, false});
    EXPECT_FALSE(client.IsAuthenticated()) << "a new session starts signed out";
    // A refusing policy stops a silent sign-in too, and gives UiSignInRequired where a prompt gave
    // Canceled.
    EXPECT_EQ(SignIn(client, SignInInteractivity::NoPrompt), SignInStatus::UiSignInRequired);
    client.SetPolicy(FastPolicy());
    EXPECT_EQ(SignIn(client, SignInInteractivity::NoPrompt), SignInStatus::Success)
        << "a player who signed in on this device before signs in silently";
}

TEST_F(ServiceTest, ScreensOpenOnlyForASignedInPlayer) {
    GamesClient& client = NewDevice();
    client.ShowLeaderboardUI();
    // The request made while signed out is ignored and is missing from the list checked at the
    // end.
    EXPECT_EQ(client.Screen(), ServiceScreen::None);
    ASSERT_EQ(SignIn(client), SignInStatus::Success);
    client.ShowLeaderboardUI();
    EXPECT_EQ(client.Screen(), ServiceScreen::Leaderboards);
    client.CloseScreen();
    client.ShowAchievementsUI();
    EXPECT_EQ(client.Screen(), ServiceScreen::Achievements);
    // The list keeps screens in the order shown, and closing one does not remove it.
    EXPECT_EQ(client.ScreensShown(),
              (std::vector<ServiceScreen>{ServiceScreen::Leaderboards, ServiceScreen::Achievements}));
}

TEST_F(ServiceTest, DebugLoggingWritesTheClientsLines) {
    // The log is shared by the whole process, so lines left by earlier tests must go first.
    engine::Log::Reset();
    GamesClient& client = NewDevice();
    client.SetDebugLogEnabled(true);
    client.Activate();
    EXPECT_EQ(GamesClient::Active(), &client);
    ASSERT_EQ(SignIn(client), SignInStatus::Success);
    EXPECT_TRUE(engine::Log::Contains("GamesClient: sign-in: Success"));
    client.SetDebugLogEnabled(false);
    // Without this, the line from the first sign-in would still be found.
    engine::Log::Reset();
    SignIn(client);
    EXPECT_FALSE(engine::Log::Contains("GamesClient: sign-in: Success"));
}

TEST_F(ServiceTest, ClientDestroyedWithARequestInFlightDropsItsCompletion) {
    GamesClient& client = SignedInDevice();
    bool called = false;
    client.ReportScore(5, "board", [&](bool) { called = true; });
    // Makes sure the completion is already in the dispatcher's queue when the client is destroyed.
    ASSERT_TRUE(WaitForQueuedCompletion());
    clients.clear();
    // The sign-in's completion was drained earlier, so the one entry counted is the score
    // report's: it still runs, but without calling the callback.
    EXPECT_EQ(dispatcher.Drain(), 1u);
    EXPECT_FALSE(called);
    EXPECT_EQ(GamesClient::Active(), nullptr);
}

}  // namespace
}  // namespace gameservices::testing
