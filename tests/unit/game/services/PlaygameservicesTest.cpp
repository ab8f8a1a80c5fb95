// The games service from the game's side: sign-in, the achievement ladder, and the cloud copy under
// the upload guard, on the emulated client.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PrefStore.h"
#include "game/flow/CloudSaveRecord.h"
#include "game/flow/CloudSaveSync.h"
#include "game/flow/GeneralManager.h"
#include "game/profile/DataManager.h"
#include "game/profile/StaticVar.h"
#include "game/services/Playgameservices.h"
#include "packages/gameservices/CloudDatabase.h"
#include "tests/support/GameTestContext.h"

namespace {

using game::DataManager;
using game::Playgameservices;
using game::StaticVar;

// Drives the games service on an emulated client and judges it by what it leaves behind: the
// StaticVar flags, the stored profile, the log and the list of screens shown. Answers arrive over
// later frames, so a test starts a request, lets the context run until it settles, and only then
// reads the result. Making the component is enough to start signing in, so the client's policy has
// to be in place before it. Uploads open only after a cloud read has succeeded, and the later
// tests build on that order. The last test runs two contexts in turn over one cloud folder.
class PlaygameservicesTest : public ::testing::Test {
protected:
    // The service object and the game manager of scene 0, signed in.
    void SignIn(gameservices::ServicePolicy policy = safar::testing::GameTestContext::Fast()) {
        ctx.Client(policy);
        services = &ctx.Make("Services").AddComponent<Playgameservices>();
        ctx.Make("GeneralManager").AddComponent<game::GeneralManager>();
        // A fatal assertion in a helper ends only the helper: the calling test goes on, with
        // services already set and the failure recorded.
        ASSERT_TRUE(ctx.RunUntil([] { return StaticVar::isLoging; }));
        // The login flag comes before the first cloud read is answered. Settling here lets callers
        // check canUpload straight after SignIn.
        ctx.Settle();
    }
    safar::testing::GameTestContext ctx;
    // Not owned: the component belongs to its entity in ctx. Null until SignIn has run, so tests
    // that make their own service use the reference AddComponent returns.
    Playgameservices* services = nullptr;
};

struct LadderCase {
    int kilometers;
    std::array<int, 4> flagsBefore;  // normal, good, professional, excellent
    std::array<int, 4> flagsAfter;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LadderCase. The second row of the table prints as "6 km, flags 0000".
void PrintTo(const LadderCase& c, std::ostream* os) {
    *os << c.kilometers << " km, flags " << c.flagsBefore[0] << c.flagsBefore[1] << c.flagsBefore[2]
        << c.flagsBefore[3];
}

class AchievementLadderTest : public PlaygameservicesTest,
                              public ::testing::WithParamInterface<LadderCase> {};

TEST_P(AchievementLadderTest, ClimbsAtMostOneStep) {
    const LadderCase& c = GetParam();
    // The first-frame report of the game manager would climb on its own: keep the profile at 0 km.
    SignIn();
    // Written after SignIn has settled, so the call below starts from exactly these flags.
    DataManager::SetNormalDriver(c.flagsBefore[0]);
    DataManager::SetGoodDriver(c.flagsBefore[1]);
    DataManager::SetProfessionalDriver(c.flagsBefore[2]);
    DataManager::SetExcellentDriver(c.flagsBefore[3]);
    services->achievementcompleted(c.kilometers);
    ctx.Settle();
    const std::array<int, 4> after = {DataManager::GetNormalDriver(), DataManager::GetGoodDriver(),
                                      DataManager::GetProfessionalDriver(),
                                      DataManager::GetExcellentDriver()};
    EXPECT_EQ(after, c.flagsAfter);
}

// The rows at 5 and 6 km, and at 10 and 11 km, hold the first two thresholds from both sides. A
// step also needs the one below it: 40 km with no flags gives only the first, although 31 km is
// enough for the third once two are held. With all four set, 51 km changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Ladder, AchievementLadderTest,
    ::testing::Values(LadderCase{5, {0, 0, 0, 0}, {0, 0, 0, 0}}, LadderCase{6, {0, 0, 0, 0}, {1, 0, 0, 0}},
                      LadderCase{10, {1, 0, 0, 0}, {1, 0, 0, 0}}, LadderCase{11, {1, 0, 0, 0}, {1, 1, 0, 0}},
                      LadderCase{31, {1, 1, 0, 0}, {1, 1, 1, 0}}, LadderCase{51, {1, 1, 1, 0}, {1, 1, 1, 1}},
                      LadderCase{51, {1, 1, 1, 1}, {1, 1, 1, 1}},
                      LadderCase{40, {0, 0, 0, 0}, {1, 0, 0, 0}}));

TEST_F(PlaygameservicesTest, UnlockedStepOpensTheAchievementScreen) {
    SignIn();
    // 6 km is the shortest distance in the ladder table that unlocks a step.
    services->achievementcompleted(6);
    ctx.Settle();
    // Fatal, because back() on an empty list is undefined.
    ASSERT_FALSE(gameservices::GamesClient::Instance()->ScreensShown().empty());
    EXPECT_EQ(gameservices::GamesClient::Instance()->ScreensShown().back(),
              gameservices::ServiceScreen::Achievements);
}

TEST_F(PlaygameservicesTest, RefusedSignInLeavesTheGameOffline) {
    auto policy = safar::testing::GameTestContext::Fast();
    policy.signInRefused = true;
    // SignIn cannot be used here: it waits for a login flag that a refused sign-in leaves false.
    ctx.Client(policy);
    ctx.Make().AddComponent<Playgameservices>();
    ctx.Settle();
    EXPECT_FALSE(StaticVar::isLoging);
    // A check for absence also passes on a text that is never logged, so this string has to follow
    // the service's wording letter for letter.
    EXPECT_FALSE(engine::Log::Contains("VALUE OF ISDATELOADED : False"));
}

TEST_F(PlaygameservicesTest, RequestWhileSignedOutStopsAfterTheFirstLine) {
    // No client policy is set and no frame runs before the request, so the service is still signed
    // out when it is asked to save.
    auto& offline = ctx.Make().AddComponent<Playgameservices>();
    offline.opensavetocloud(true);
    EXPECT_TRUE(engine::Log::Contains("CAME HERE 3"));
    // The two numbered lines bracket the point where the request gives up: the first is logged,
    // the next is not reached.
    EXPECT_FALSE(engine::Log::Contains("CAME HERE 4"));
}

TEST_F(PlaygameservicesTest, WriteBeforeAnyReadReadsInstead) {
    auto policy = safar::testing::GameTestContext::Fast();
    policy.readFails = true;  // the first read fails: uploads stay blocked
    SignIn(policy);
    EXPECT_FALSE(StaticVar::canUpload);
    // The argument true asks for a write. With canUpload false the service reads instead, and as
    // the policy still fails reads, both flags stay false afterwards.
    services->opensavetocloud(true);
    ctx.Settle();
    EXPECT_TRUE(StaticVar::dataForCloud.empty());  // no record was prepared for upload
    EXPECT_FALSE(engine::Log::Contains("successfully add data to cloud"));
    EXPECT_FALSE(StaticVar::canUpload);
    EXPECT_FALSE(DataManager::GetIsDataLoaded());
}

TEST_F(PlaygameservicesTest, EmptySavedGameAllowsUploadsAndChangesNothing) {
    // Set before SignIn, so the first read meets a profile with a value to lose. Applying the
    // empty saved game would show as a changed sum.
    DataManager::SetRupees(1234);
    SignIn();
    EXPECT_TRUE(StaticVar::canUpload);
    EXPECT_TRUE(DataManager::GetIsDataLoaded());
    EXPECT_EQ(DataManager::GetRupees(), 1234);
    services->opensavetocloud(true);
    ASSERT_TRUE(ctx.RunUntil([] { return engine::Log::Contains("successfully add data to cloud"); }));
    // The logged record must equal the one kept in dataForCloud, which ties the upload to the text
    // that was prepared.
    EXPECT_TRUE(engine::Log::Contains("DataForCloud : " + StaticVar::dataForCloud));
}

TEST_F(PlaygameservicesTest, FetchedTextsAreAppliedOnlyWhenWellFormed) {
    EXPECT_FALSE(Playgameservices::IsRecordToApply(""));
    EXPECT_FALSE(Playgameservices::IsRecordToApply("0"));
    EXPECT_FALSE(Playgameservices::IsRecordToApply("0|1|2"));
    // The last text is built from the current profile, so this line fails if the record writer and
    // the check on reading drift apart. The refused ones above are empty or have too few fields
    // between the bars.
    EXPECT_TRUE(Playgameservices::IsRecordToApply(game::GeneralManager::StoreFinalData()));
}

// Puts a record into the player's saved game, as another device's commit would.
void PutInCloud(const std::string& cloud, const std::string& record) {
    auto database = gameservices::CloudDatabase::Open(cloud);
    ASSERT_TRUE(database);
    const auto opened = database->OpenSavedGame("player", "savegames");
    ASSERT_TRUE(opened);
    gameservices::SavedGameCommit commit;
    commit.player = "player";
    commit.name = "savegames";
    commit.baseVersion = opened->version;
    commit.data.assign(record.begin(), record.end());
    ASSERT_TRUE(database->CommitSavedGame(commit));
}

std::string SavedInCloud(const std::string& cloud) {
    auto database = gameservices::CloudDatabase::Open(cloud);
    const auto contents = database ? gameservices::CloudDatabase::ReadContents(cloud) : std::nullopt;
    if (!contents || contents->savedGames.empty()) return "";
    const auto& data = contents->savedGames.front().data;
    return std::string(data.begin(), data.end());
}

// A saved game far longer than any record is read only one byte past the longest record, and refused.
TEST_F(PlaygameservicesTest, AHugeSavedGameIsReadNoFurtherThanARecordCanBeAndRefused) {
    DataManager::SetRupees(1234);
    const std::string record = game::GeneralManager::StoreFinalData();
    DataManager::SetRupees(99);
    PutInCloud(ctx.TemporaryCloud(), record + std::string(2 * 1024 * 1024, '0'));
    SignIn();
    EXPECT_TRUE(engine::Log::Contains("GamesClient: read savegames: Success, " +
                                      std::to_string(game::CloudSaveRecord::kMaxTextBytes + 1) + " bytes"));
    EXPECT_EQ(DataManager::GetRupees(), 99);
    EXPECT_NE(engine::PrefStore::Current()
                  .GetString(game::CloudSaveSync::kLastDecisionKey)
                  .find("not a well-formed record (more than 65536 bytes)"),
              std::string::npos);
}

// A device whose sign-in read failed plays on; each save point then reads instead of writing. The
// cloud holds this profile as it was before the run: the read must keep what the run earned.
TEST_F(PlaygameservicesTest, WinThenHomeThenExitAfterAFailedSignInReadKeepsTheWin) {
    DataManager::SetCar("3");
    DataManager::SetLevel("1");
    DataManager::SetKMS(10.0f);
    PutInCloud(ctx.TemporaryCloud(), game::GeneralManager::StoreFinalData());
    auto policy = safar::testing::GameTestContext::Fast();
    policy.readFails = true;
    SignIn(policy);
    ASSERT_FALSE(StaticVar::canUpload);

    // The win of mission 1, then HOME: its save reads the cloud, which now answers.
    DataManager::SetLevel("2");
    DataManager::SetRupees(DataManager::GetRupees() + 7000);
    DataManager::SetKMS(12.5f);
    const std::string earned = game::GeneralManager::StoreFinalData();
    gameservices::GamesClient::Instance()->SetPolicy(safar::testing::GameTestContext::Fast());
    services->opensavetocloud(true);
    ASSERT_TRUE(ctx.RunUntil([] { return StaticVar::canUpload; }));
    EXPECT_EQ(game::GeneralManager::StoreFinalData(), earned);
    EXPECT_TRUE(DataManager::GetIsDataLoaded());

    // EXIT uploads what the run earned.
    game::GeneralManager::Exit();
    ASSERT_TRUE(ctx.RunUntil([] { return engine::Log::Contains("successfully add data to cloud"); }));
    ctx.Settle();
    EXPECT_EQ(SavedInCloud(ctx.TemporaryCloud()), earned);
    EXPECT_EQ(DataManager::GetLevel(), "0,1,2");
}

// The exit's write fails (the cloud refuses it): that is said, kept, and the write is made again at
// the next chance, the sign-in of the next run.
TEST_F(PlaygameservicesTest, AFailedWriteIsReportedAndMadeAgainAtTheNextSignIn) {
    DataManager::SetIsDataLoaded(true);  // a device that read the cloud in an earlier run
    auto policy = safar::testing::GameTestContext::Fast();
    policy.commitFails = true;
    SignIn(policy);
    DataManager::SetCar("7");
    services->opensavetocloud(true);
    ASSERT_TRUE(ctx.RunUntil([] { return game::CloudSaveSync::LastWriteFailed(); }));
    EXPECT_FALSE(engine::Log::Contains("successfully add data to cloud"));
    EXPECT_EQ(SavedInCloud(ctx.TemporaryCloud()), "");

    gameservices::GamesClient::Instance()->SetPolicy(safar::testing::GameTestContext::Fast());
    game::GeneralManager::Instance->LoadGamedata();  // the next run's sign-in
    ASSERT_TRUE(ctx.RunUntil([] { return engine::Log::Contains("successfully add data to cloud"); }));
    EXPECT_FALSE(game::CloudSaveSync::LastWriteFailed());
    EXPECT_EQ(SavedInCloud(ctx.TemporaryCloud()), game::GeneralManager::StoreFinalData());
}

// The mission menu's SIGN IN starts the client afresh, signed out until the sign-in completes: a save
// asked for meanwhile waits for it, and is made, or said to have failed with the sign-in.
TEST_F(PlaygameservicesTest, ASaveAskedWhileSigningInAgainWaitsForTheSignIn) {
    DataManager::SetIsDataLoaded(true);
    SignIn();
    services->Initialize();
    services->opensavetocloud(true);
    ASSERT_TRUE(ctx.RunUntil([] { return engine::Log::Contains("successfully add data to cloud"); }));
    EXPECT_EQ(SavedInCloud(ctx.TemporaryCloud()), game::GeneralManager::StoreFinalData());

    auto refused = safar::testing::GameTestContext::Fast();
    refused.signInRefused = true;
    gameservices::GamesClient::Instance()->SetPolicy(refused);
    services->Initialize();
    services->opensavetocloud(true);
    ASSERT_TRUE(ctx.RunUntil(
        [] { return engine::Log::Contains("Cloud save not made: the sign-in it waited for failed"); }));
    EXPECT_FALSE(StaticVar::isLoging);
}

// SIGN IN pressed again before the game's first sign-in has answered: the client refuses the second
// as already in progress, which is no outcome of the sign-in under way. A save asked for meanwhile
// waits for that one and is made once it succeeds (it used to be said to have failed, and dropped).
TEST_F(PlaygameservicesTest, SignInPressedWhileTheFirstIsUnderWayLeavesItsWaitingSaveToIt) {
    DataManager::SetIsDataLoaded(true);
    ctx.Client();
    services = &ctx.Make("Services").AddComponent<Playgameservices>();
    ctx.Make("GeneralManager").AddComponent<game::GeneralManager>();
    ctx.Frames(1);  // the first frame starts the sign-in; no frame yet to hand its answer over
    ASSERT_FALSE(StaticVar::isLoging);
    services->opensavetocloud(true);
    services->Initialize();  // the mission menu's SIGN IN
    ASSERT_TRUE(ctx.RunUntil([] { return engine::Log::Contains("successfully add data to cloud"); }));
    EXPECT_TRUE(StaticVar::isLoging);
    EXPECT_FALSE(engine::Log::Contains("Cloud save not made: the sign-in it waited for failed"));
    EXPECT_EQ(SavedInCloud(ctx.TemporaryCloud()), game::GeneralManager::StoreFinalData());
}

TEST_F(PlaygameservicesTest, AReadWhoseOutcomeTheStoreRefusesLeavesTheDeviceUnread) {
    DataManager::SetCar("3");
    PutInCloud(ctx.TemporaryCloud(), "3,5|100|1|1|50|" + std::string(
        "100,120,130,140,150,160,170,180,190,200,200,200,200,200,200,200,200,200,|"
        "65,65,65,65,65,65,65,65,65,65,65,65,65,65,65,65,65,65,|"
        "100,100,100,100,100,100,100,100,100,100,100,100,100,100,100,100,100,100,|"
        "5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,|5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,|"
        "5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,"));
    const std::string before = game::GeneralManager::StoreFinalData();
    ctx.Store().SetRefusesWrites(true);
    SignIn();
    ctx.Settle();
    ctx.Store().SetRefusesWrites(false);
    EXPECT_FALSE(StaticVar::canUpload);
    EXPECT_FALSE(DataManager::GetIsDataLoaded());
    EXPECT_EQ(game::GeneralManager::StoreFinalData(), before);

    // The next save point reads again, and this time the copy (ahead on everything) is taken.
    services->opensavetocloud(true);
    ASSERT_TRUE(ctx.RunUntil([] { return StaticVar::canUpload; }));
    EXPECT_EQ(DataManager::GetCar(), "0,3,5");
    EXPECT_TRUE(DataManager::GetIsDataLoaded());
    EXPECT_FALSE(engine::Log::Contains("successfully add data to cloud"));
}

// Two data folders sharing one cloud folder are two devices of one player.
TEST(CloudCopyTest, RecordWrittenOnOneDeviceRestoresTheProfileOnAnother) {
    std::string cloud;
    {
        safar::testing::GameTestContext first;
        cloud = first.TemporaryCloud();
        first.Client(safar::testing::GameTestContext::Fast(), cloud);
        auto& services = first.Make().AddComponent<Playgameservices>();
        first.Make().AddComponent<game::GeneralManager>();
        // Waiting for canUpload matters: a save requested earlier would turn into a read, and the
        // values set below would not reach the cloud.
        ASSERT_TRUE(first.RunUntil([] { return StaticVar::canUpload; }));
        DataManager::SetCar("7");
        DataManager::SetRupees(90000);
        DataManager::SetKMS(33.5f);
        services.opensavetocloud(true);
        ASSERT_TRUE(first.RunUntil([] { return engine::Log::Contains("successfully add data to cloud"); }));
        first.Settle();
        // Both Instance references are static and outlive this block. Clearing them lets the
        // second device start without links to the first one's objects.
        game::GeneralManager::Instance.Reset();
        Playgameservices::Instance.Reset();
        // Keep the cloud folder for the second device: forget it before this context removes it.
        std::filesystem::copy(cloud, cloud + "-kept", std::filesystem::copy_options::recursive);
    }
    cloud += "-kept";
    {
        safar::testing::GameTestContext second;
        second.Client(safar::testing::GameTestContext::Fast(), cloud);
        second.Make().AddComponent<Playgameservices>();
        second.Make().AddComponent<game::GeneralManager>();
        // The second device never sets this sum itself, so its arrival shows that the cloud record
        // was applied.
        ASSERT_TRUE(second.RunUntil([] { return DataManager::GetRupees() == 90000; }));
        // Cars are kept as a comma-separated list: setting "7" on the first device shows up here
        // as "0,7".
        EXPECT_EQ(DataManager::GetCar(), "0,7");
        EXPECT_FLOAT_EQ(DataManager::GetKMS(), 33.5f);
        EXPECT_TRUE(StaticVar::canUpload);
        second.Settle();
    }
    // The kept copy belongs to neither context, so the test removes it itself.
    std::filesystem::remove_all(cloud);
}

}  // namespace
