/*
 * Drives the saved-game requests of GamesClient end to end, with several clients on one cloud
 * folder standing in for a player's devices. A test opens a game by name, then passes the metadata
 * it got to a read or a commit. A commit ends that open, so checking what was stored takes a fresh
 * open, or a look at the database through Cloud(). The parameterized suites run one body over a
 * table of conflicts and one over a table of failures, and the failure tests change a client's
 * policy between requests.
 */
#include "tests/unit/packages/gameservices/ServiceTestContext.h"
#include <fstream>

namespace gameservices::testing {
namespace {

using Status = SavedGameRequestStatus;
using namespace std::chrono_literals;

TEST_F(ServiceTest, SavedGameWrittenOnOneDeviceIsReadOnAnother) {
    GamesClient& phone = SignedInDevice();
    ASSERT_EQ(Write(phone, "savegames", "3,5|1200|7"), Status::Success);

    // The fixture holds clients by pointer, so the reference to the phone stays valid when a
    // second client is added.
    GamesClient& tablet = SignedInDevice();
    auto [openStatus, game] = Open(tablet, "savegames");
    ASSERT_EQ(openStatus, Status::Success);
    EXPECT_TRUE(game.isOpen);
    EXPECT_EQ(game.filename, "savegames");
    EXPECT_GT(game.lastModifiedMs, 0);
    auto [readStatus, bytes] = Read(tablet, game);
    EXPECT_EQ(readStatus, Status::Success);
    EXPECT_EQ(bytes, ToBytes("3,5|1200|7"));
}

// Opening a name that has no game is enough to create its entry: the cloud then lists it with size
// 0 and modified time 0, and a read succeeds in giving no bytes. A modified time above 0 therefore
// marks a game that has been committed.
TEST_F(ServiceTest, NewSavedGameOpensEmptyAndIsListedAsNeverCommitted) {
    GamesClient& device = SignedInDevice();
    auto [status, game] = Open(device, "savegames");
    ASSERT_EQ(status, Status::Success);
    EXPECT_EQ(game.lastModifiedMs, 0);
    EXPECT_TRUE(Read(device, game).second.empty());
    const auto games = Cloud().savedGames;
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0].name, "savegames");
    EXPECT_EQ(games[0].sizeBytes, 0);
    EXPECT_EQ(games[0].modifiedMs, 0);
    EXPECT_TRUE(games[0].data.empty());
}

TEST_F(ServiceTest, ReportHoldsTheCommittedBytes) {
    GamesClient& device = SignedInDevice();
    ASSERT_EQ(Write(device, "savegames", "3|5000|5"), Status::Success);
    const auto games = Cloud().savedGames;
    ASSERT_EQ(games.size(), 1u);
    EXPECT_EQ(games[0].data, ToBytes("3|5000|5"));
    // One digit, a bar, four digits, a bar and one digit: 1 + 1 + 4 + 1 + 1 = 8 bytes, with no
    // terminator counted.
    EXPECT_EQ(games[0].sizeBytes, 8);
}

// The tablet's open falls between the phone's two commits. Its metadata must go on giving "old"
// after the cloud holds "new", and only another open picks up the change.
TEST_F(ServiceTest, ReadReturnsTheDataAsItWasWhenOpened) {
    GamesClient& phone = SignedInDevice();
    ASSERT_EQ(Write(phone, "savegames", "old"), Status::Success);
    GamesClient& tablet = SignedInDevice();
    auto opened = Open(tablet, "savegames").second;
    ASSERT_EQ(Write(phone, "savegames", "new"), Status::Success);
    EXPECT_EQ(Read(tablet, opened).second, ToBytes("old"));
    EXPECT_EQ(Read(tablet, Open(tablet, "savegames").second).second, ToBytes("new"));
}

// A caller that takes no game over a size opens with a read limit: a longer game is read only as far
// as the limit, a shorter one whole; a commit over a huge game reads none of it.
TEST_F(ServiceTest, AnOpenWithAReadLimitKeepsNoMoreOfTheGameThanTheLimit) {
    GamesClient& device = SignedInDevice();
    // The largest game a commit accepts. Its first five bytes differ from the rest, so a limited
    // read that returned some other stretch of the data would be noticed; replacing five by five
    // keeps the length.
    std::string huge(SavedGameClient::kMaxDataBytes, 'x');
    huge.replace(0, 5, "first");
    ASSERT_EQ(Write(device, "savegames", huge), Status::Success);
    struct Case {
        std::size_t limit;
        std::size_t kept;
    };
    // A limit of 1 keeps just "f", a limit of 0 keeps nothing and still opens with Success, and
    // kWhole keeps all the bytes.
    for (const Case c :
         {Case{65537, 65537}, Case{1, 1}, Case{0, 0}, Case{SavedGameClient::kWhole, huge.size()}}) {
        SCOPED_TRACE(c.limit);
        auto [status, game] =
            Open(device, "savegames", ConflictResolutionStrategy::UseLongestPlaytime, c.limit);
        ASSERT_EQ(status, Status::Success);
        EXPECT_EQ(Read(device, game).second, ToBytes(huge.substr(0, c.kept)));
    }
    // Only three bytes of the huge game are kept by this open, yet the commit must replace the
    // whole of it: the next open reads "small" with no tail of the old data.
    auto [status, game] = Open(device, "savegames", ConflictResolutionStrategy::UseLongestPlaytime, 3);
    ASSERT_EQ(status, Status::Success);
    EXPECT_EQ(Commit(device, game, ToBytes("small")).first, Status::Success);
    EXPECT_EQ(Read(device, Open(device, "savegames").second).second, ToBytes("small"));
}

TEST_F(ServiceTest, CommitKeepsPlayTimeAndDescriptionUnlessTheUpdateChangesThem) {
    GamesClient& device = SignedInDevice();
    auto game = Open(device, "savegames").second;
    SavedGameMetadataUpdate update;
    update.description = "Mission 4";
    update.playedTime = 90s;
    auto [status, stored] = Commit(device, game, ToBytes("a"), update);
    ASSERT_EQ(status, Status::Success);
    EXPECT_EQ(stored.description, "Mission 4");
    EXPECT_EQ(stored.totalTimePlayed, 90s);
    // The metadata a commit returns is closed, which is why the second commit below starts from a
    // new open.
    EXPECT_FALSE(stored.isOpen);

    auto [again, kept] = Commit(device, Open(device, "savegames").second, ToBytes("b"));  // empty change
    ASSERT_EQ(again, Status::Success);
    EXPECT_EQ(kept.description, "Mission 4");
    EXPECT_EQ(kept.totalTimePlayed, 90s);
}

// One row of the conflict table. A play time of nullopt leaves the stored one as it is; name
// becomes part of the test's name, so it may hold only letters, digits and underscores.
struct ConflictCase {
    const char* name;
    ConflictResolutionStrategy strategy;
    std::optional<std::chrono::milliseconds> firstPlayed;  // committed first, by the phone
    std::optional<std::chrono::milliseconds>
        secondPlayed;  // committed second, by the tablet, from the same version
    // The text whose bytes must be in the cloud at the end; each device commits its own name.
    const char* survivor;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ConflictCase; without it a failing case would be printed as raw bytes.
void PrintTo(const ConflictCase& c, std::ostream* os) {
    *os << c.name;
}

class ConflictTest : public ServiceTest, public ::testing::WithParamInterface<ConflictCase> {};

TEST_P(ConflictTest, StaleCommitIsResolvedByTheOpeningStrategy) {
    const ConflictCase& c = GetParam();
    GamesClient& phone = SignedInDevice();
    GamesClient& tablet = SignedInDevice();
    // Both devices open before either commits, so the tablet's commit starts from a version the
    // phone has replaced by then. Opening the tablet after the phone's commit would leave no
    // conflict to resolve.
    auto phoneGame = Open(phone, "savegames", c.strategy).second;
    auto tabletGame = Open(tablet, "savegames", c.strategy).second;

    SavedGameMetadataUpdate first, second;
    first.playedTime = c.firstPlayed;
    second.playedTime = c.secondPlayed;
    ASSERT_EQ(Commit(phone, phoneGame, ToBytes("phone"), first).first, Status::Success);
    auto [status, stored] = Commit(tablet, tabletGame, ToBytes("tablet"), second);
    // The later commit reports Success even where its data loses, as in LongerStoredPlayWins; only
    // reading the game back tells which side survived.
    ASSERT_EQ(status, Status::Success);
    EXPECT_EQ(Read(phone, Open(phone, "savegames").second).second, ToBytes(c.survivor));
}

// With 10 minutes stored and 5 incoming, the longest-playtime strategy keeps "phone"; swapped, it
// takes "tablet". With no times given the two are equal and the later commit wins. The last row
// repeats the 10 and 5 of the first, so its different survivor comes from the strategy alone.
INSTANTIATE_TEST_SUITE_P(
    Strategies, ConflictTest,
    ::testing::Values(ConflictCase{"LongerStoredPlayWins", ConflictResolutionStrategy::UseLongestPlaytime,
                                   10min, 5min, "phone"},
                      ConflictCase{"LongerIncomingPlayWins", ConflictResolutionStrategy::UseLongestPlaytime,
                                   5min, 10min, "tablet"},
                      ConflictCase{"EqualPlayGoesToTheNewer", ConflictResolutionStrategy::UseLongestPlaytime,
                                   std::nullopt, std::nullopt, "tablet"},
                      ConflictCase{"MostRecentIgnoresPlayTime",
                                   ConflictResolutionStrategy::UseMostRecentlySaved, 10min, 5min, "tablet"}),
    [](const auto& info) { return std::string(info.param.name); });

// How each failure reaches the game; the numbers are what the game's code compares against.
struct FailureCase {
    const char* name;
    std::function<void(GamesClient&)> prepare;  // after the open, before the commit
    Bytes data;
    Status expected;
    // Written as a plain number beside the enum value, so that renumbering SavedGameRequestStatus
    // fails the test.
    int code;
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

// The word must be one that ServicePolicy::Parse accepts, since the result is used directly. The
// latency is set to that of FastPolicy, whatever the parsed policy held.
void SetPolicyWord(GamesClient& client, const char* word) {
    auto policy = ServicePolicy::Parse(word);
    policy->latencyMs = 2;
    client.SetPolicy(*policy);
}

class CommitFailureTest : public ServiceTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(CommitFailureTest, FailedCommitReportsItsCodeAndLeavesTheCloudCopy) {
    const FailureCase& c = GetParam();
    GamesClient& device = SignedInDevice();
    ASSERT_EQ(Write(device, "savegames", "kept"), Status::Success);
    auto game = Open(device, "savegames").second;
    // The open has already succeeded under the fast policy, so what is prepared here affects the
    // commit alone.
    c.prepare(device);
    auto [status, metadata] = Commit(device, game, c.data);
    EXPECT_EQ(status, c.expected);
    EXPECT_EQ(static_cast<int>(status), c.code);
    // Even a failed commit hands back metadata that names the game, marked as not open.
    EXPECT_FALSE(metadata.isOpen);
    EXPECT_EQ(metadata.filename, "savegames");

    // Puts the client back in working order for the final read; only a case that lost its sign-in
    // has to sign in again.
    device.SetPolicy(FastPolicy());
    if (!device.IsAuthenticated()) {
        ASSERT_EQ(SignIn(device), SignInStatus::Success);
    }
    EXPECT_EQ(Read(device, Open(device, "savegames").second).second, ToBytes("kept"));
}

INSTANTIATE_TEST_SUITE_P(
    Failures, CommitFailureTest,
    ::testing::Values(FailureCase{"TimeOut", [](GamesClient& d) { SetPolicyWord(d, "timeout"); },
                                  ToBytes("new"), Status::TimeoutError, -1},
                      FailureCase{"RefusedByTheCloud",
                                  [](GamesClient& d) { SetPolicyWord(d, "commit-fail"); }, ToBytes("new"),
                                  Status::InternalError, -2},
                      FailureCase{"SignedOut",
                                  [](GamesClient& d) {
                                      // Initializing again drops the sign-in, so the commit ends
                                      // in AuthenticationError although the game was opened while
                                      // signed in.
                                      d.InitializeInstance(ClientConfiguration{true, true, false});
                                  },
                                  ToBytes("new"), Status::AuthenticationError, -3},
                      FailureCase{"TooLarge", [](GamesClient&) {},
                                  Bytes(SavedGameClient::kMaxDataBytes + 1, 'x'), Status::BadInputError, -4}),
    [](const auto& info) { return std::string(info.param.name); });

// Commit takes the metadata by const reference, so game still says it is open afterwards; the
// refusals cannot come from that flag. Metadata that no open returned is refused in the same way.
TEST_F(ServiceTest, CommitEndsTheOpenSoASecondCommitIsBadInput) {
    GamesClient& device = SignedInDevice();
    auto game = Open(device, "savegames").second;
    ASSERT_EQ(Commit(device, game, ToBytes("one")).first, Status::Success);
    EXPECT_EQ(Commit(device, game, ToBytes("two")).first, Status::BadInputError);
    EXPECT_EQ(Read(device, game).first, Status::BadInputError);
    EXPECT_EQ(Read(device, SavedGameMetadata{}).first, Status::BadInputError);
}

TEST_F(ServiceTest, OpenRefusesBadNamesSignedOutPlayersAndDisabledSavedGames) {
    GamesClient& device = NewDevice();
    // The name is valid, so the missing sign-in is the only reason to refuse.
    EXPECT_EQ(Open(device, "savegames").first, Status::AuthenticationError);
    ASSERT_EQ(SignIn(device), SignInStatus::Success);
    // Empty, with a space, with path characters, with quotes and punctuation, and one character
    // over the longest length; the check after the loop shows that the longest length itself is
    // accepted.
    for (const std::string& name :
         std::vector<std::string>{"", "save games", "../cloud", "x'); DROP TABLE saved_games;--",
                                  std::string(SavedGameClient::kMaxNameLength + 1, 'a')}) {
        EXPECT_EQ(Open(device, name).first, Status::BadInputError) << name;
    }
    EXPECT_EQ(Open(device, std::string(SavedGameClient::kMaxNameLength, 'a')).first, Status::Success);

    GamesClient& noSaves = NewDevice();
    // Replaces the configuration NewDevice gave. Signing in still works, so the BadInputError for
    // a valid name comes from the configuration.
    noSaves.InitializeInstance(ClientConfiguration{false, false, false});
    ASSERT_EQ(SignIn(noSaves, SignInInteractivity::CanPromptAlways), SignInStatus::Success);
    EXPECT_EQ(Open(noSaves, "savegames").first, Status::BadInputError);
}

TEST_F(ServiceTest, ReadFailuresAndTimeOutsReportTheirCodes) {
    GamesClient& device = SignedInDevice();
    ASSERT_EQ(Write(device, "savegames", "data"), Status::Success);
    // Opened before the policy changes, because under "timeout" the open itself would fail, as the
    // end of the test shows.
    auto game = Open(device, "savegames").second;
    SetPolicyWord(device, "read-fail");
    auto [failed, noBytes] = Read(device, game);
    EXPECT_EQ(failed, Status::InternalError);
    EXPECT_TRUE(noBytes.empty());
    SetPolicyWord(device, "timeout");
    EXPECT_EQ(Read(device, game).first, Status::TimeoutError);
    EXPECT_EQ(Open(device, "savegames").first, Status::TimeoutError);
    device.SetPolicy(FastPolicy());
    EXPECT_EQ(Read(device, game).second, ToBytes("data")) << "a failed read leaves the game open";
}

TEST_F(ServiceTest, UnreachableCloudFolderFailsRequestsButNotSignIn) {
    // SetUp has already made this directory, which create_directories accepts. The inner block
    // below closes the file before the client is built.
    std::filesystem::create_directories(root);
    { std::ofstream(root / "blocker") << "a file where the cloud folder should be"; }
    // NewDevice always uses cloudDir, so this client is built by hand; keeping it in clients lets
    // TearDown destroy it like the others.
    clients.push_back(std::make_unique<GamesClient>(dispatcher, (root / "blocker").string(), FastPolicy()));
    GamesClient& device = *clients.back();
    device.InitializeInstance(ClientConfiguration{true, true, false});
    ASSERT_EQ(SignIn(device), SignInStatus::Success);
    EXPECT_FALSE(Report(device, 5, "board"));
    EXPECT_EQ(Open(device, "savegames").first, Status::InternalError);
}

}  // namespace
}  // namespace gameservices::testing
