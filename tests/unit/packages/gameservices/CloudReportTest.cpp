/*
 * Tests reading the cloud folder from outside and parsing the service policy text. The cloud tests
 * share the fixture's cloudDir: a signed-in device writes a score through Report, and ReadContents
 * or the file system then shows what is on disk. The policy tests need no device and compare
 * Parse's result with a table of good texts and a list of bad ones.
 */
#include "tests/unit/packages/gameservices/ServiceTestContext.h"

#include "packages/gameservices/ServicePolicy.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace gameservices::testing {
namespace {

TEST_F(ServiceTest, CloudFolderWithoutAFileReadsAsEmpty) {
    const auto contents = CloudDatabase::ReadContents(cloudDir);
    // A missing file is a valid, empty result, while a damaged one gives no result at all, so
    // callers can tell the two apart.
    ASSERT_TRUE(contents);
    EXPECT_TRUE(contents->scores.empty());
    EXPECT_TRUE(contents->achievements.empty());
    EXPECT_TRUE(contents->savedGames.empty());
    EXPECT_FALSE(std::filesystem::exists(cloudDir)) << "a report must not create the cloud";
}

// A damaged cloud file cannot be reported; the device that uses it moves it aside (keeping it) and
// starts a fresh cloud, as the profile's damaged file is, instead of failing on it for good.
TEST_F(ServiceTest, DamagedCloudFileIsMovedAsideByTheDeviceThatUsesIt) {
    // No device has run yet, so the folder must be made by hand before the damaged file can be put
    // in it.
    std::filesystem::create_directories(cloudDir);
    const std::string garbage = "not a database at all, really";
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before it is read below.
    std::ofstream(std::filesystem::path(cloudDir) / CloudDatabase::kFileName) << garbage;
    EXPECT_FALSE(CloudDatabase::ReadContents(cloudDir));
    GamesClient& device = SignedInDevice();
    EXPECT_TRUE(Report(device, 5, "board"));
    std::vector<std::filesystem::path> aside;
    for (const auto& entry : std::filesystem::directory_iterator(cloudDir)) {
        // The name is matched by its beginning, which leaves the part after "broken-" free.
        if (entry.path().filename().string().starts_with("cloud.db.broken-")) aside.push_back(entry.path());
    }
    ASSERT_EQ(aside.size(), 1u);
    std::ifstream kept(aside[0], std::ios::binary);
    // The bytes must match exactly, which shows that the damaged file was kept and not rewritten.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), garbage);
    const auto contents = CloudDatabase::ReadContents(cloudDir);
    ASSERT_TRUE(contents);
    // The new cloud holds just the score reported after the damaged file was moved.
    EXPECT_EQ(contents->scores.size(), 1u);
}

TEST_F(ServiceTest, CloudFolderIsCreatedPrivate) {
    // The report has to succeed first, since it is what creates the folder whose permissions are
    // read next.
    ASSERT_TRUE(Report(SignedInDevice(), 5, "board"));
    const auto perms = std::filesystem::status(cloudDir).permissions();
    // The mask keeps the group and other bits: 0700 leaves 0 and passes, while 0750 would leave
    // 050 and fail.
    EXPECT_EQ(perms & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);
}

struct PolicyCase {
    const char* text;
    int latencyMs;
    bool refused, readFails, commitFails, timeOut;
    const char* player;
};

void PrintTo(const PolicyCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class ServicePolicyParseTest : public ::testing::TestWithParam<PolicyCase> {};

TEST_P(ServicePolicyParseTest, ReadsEveryWord) {
    const PolicyCase& c = GetParam();
    std::string error;
    const auto policy = ServicePolicy::Parse(c.text, &error);
    ASSERT_TRUE(policy) << error;
    EXPECT_EQ(policy->latencyMs, c.latencyMs);
    EXPECT_EQ(policy->signInRefused, c.refused);
    EXPECT_EQ(policy->readFails, c.readFails);
    EXPECT_EQ(policy->commitFails, c.commitFails);
    EXPECT_EQ(policy->timeOut, c.timeOut);
    EXPECT_EQ(policy->player, c.player);
}

// Words left out keep the defaults: 200 ms, no failures and the name "player". Empty words around
// stray commas are skipped, and a name may contain a dot.
INSTANTIATE_TEST_SUITE_P(
    Texts, ServicePolicyParseTest,
    ::testing::Values(PolicyCase{"", 200, false, false, false, false, "player"},
                      PolicyCase{"latency=50,signin-refused", 50, true, false, false, false, "player"},
                      PolicyCase{"read-fail,commit-fail,timeout,player=rani.2", 200, false, true, true, true,
                                 "rani.2"},
                      PolicyCase{",latency=0,", 0, false, false, false, false, "player"}));

TEST(ServicePolicyTest, RejectsBadWordsAndSaysWhich) {
    // A latency must be plain digits within a limit, so "1e3" and 70000 both fail. "refused" fails
    // because the known word is "signin-refused", and one bad word rejects the whole text even
    // beside a good one such as "timeout".
    for (const char* text : {"latency", "latency=-5", "latency=1e3", "latency=70000", "player=", "player=a b",
                             "player=../x", "timeout,refused",
                             // Two values for one setting contradict each other.
                             "latency=5,latency=50", "player=a,timeout,player=b"}) {
        std::string error;
        EXPECT_FALSE(ServicePolicy::Parse(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

}  // namespace
}  // namespace gameservices::testing
