#include "tests/unit/packages/gameservices/ServiceTestContext.h"

#include "packages/gameservices/ServicePolicy.h"

#include <fstream>

namespace gameservices::testing {
namespace {

TEST_F(ServiceTest, CloudFolderWithoutAFileReadsAsEmpty) {
    const auto contents = CloudDatabase::ReadContents(cloudDir);
    ASSERT_TRUE(contents);
    EXPECT_TRUE(contents->scores.empty());
    EXPECT_TRUE(contents->achievements.empty());
    EXPECT_TRUE(contents->savedGames.empty());
    EXPECT_FALSE(std::filesystem::exists(cloudDir)) << "a report must not create the cloud";
}

TEST_F(ServiceTest, DamagedCloudFileCannotBeReportedOrUsed) {
    std::filesystem::create_directories(cloudDir);
    {
        std::ofstream(std::filesystem::path(cloudDir) / CloudDatabase::kFileName)
            << "not a database at all, really";
    }
    EXPECT_FALSE(CloudDatabase::ReadContents(cloudDir));
    GamesClient& device = SignedInDevice();
    EXPECT_FALSE(Report(device, 5, "board"));
}

TEST_F(ServiceTest, CloudFolderIsCreatedPrivate) {
    ASSERT_TRUE(Report(SignedInDevice(), 5, "board"));
    const auto perms = std::filesystem::status(cloudDir).permissions();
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

INSTANTIATE_TEST_SUITE_P(
    Texts, ServicePolicyParseTest,
    ::testing::Values(PolicyCase{"", 200, false, false, false, false, "player"},
                      PolicyCase{"latency=50,signin-refused", 50, true, false, false, false, "player"},
                      PolicyCase{"read-fail,commit-fail,timeout,player=rani.2", 200, false, true, true, true,
                                 "rani.2"},
                      PolicyCase{",latency=0,", 0, false, false, false, false, "player"}));

TEST(ServicePolicyTest, RejectsBadWordsAndSaysWhich) {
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
