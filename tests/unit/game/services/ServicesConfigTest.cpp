// The publisher's ids and links: the shipped file loads, and a bad file is refused with its reason.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/services/ServicesConfig.h"

namespace {

// Loads the publisher's configuration from the source tree and then feeds the loader broken
// variants, each of which must come back empty with a telling error text. The root comes from
// SAFAR_SOURCE_DIR, or the working directory when that is unset. The shipped text also serves as
// raw material for one of the bad cases.
std::string ShippedFile() {
    const char* root = std::getenv("SAFAR_SOURCE_DIR");
    return std::string(root ? root : ".") + "/content/config/services.json";
}

TEST(ServicesConfigTest, ShippedFileHoldsEveryIdAndTheThreeLinks) {
    std::string error;
    const auto config = game::LoadServicesConfig(ShippedFile(), error);
    ASSERT_TRUE(config) << error;
    EXPECT_FALSE(config->videoID.empty());
    EXPECT_FALSE(config->leaderboard_kilometres.empty());
    EXPECT_EQ(config->socialLinks.size(), 3u);
    EXPECT_EQ(config->socialLinks.count("Youtube"), 1u);
}

struct BadFile {
    // Goes into both the test's name and the temporary file's name, so it must be unique and made
    // of letters, digits or underscores.
    const char* name;
    std::string text;  // empty: no file at all
    const char* reason;
};

void PrintTo(const BadFile& c, std::ostream* os) {
    *os << c.name;
}

class BadServicesConfigTest : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadServicesConfigTest, IsRefusedWithItsReason) {
    const auto path = std::filesystem::temp_directory_path() /
                      ("safar-services-" + std::to_string(::getpid()) + "-" + GetParam().name + ".json");
    // An empty text writes nothing, so the loader meets a missing path. The temporary stream
    // closes at the end of the statement, before the file is loaded.
    if (!GetParam().text.empty()) std::ofstream(path) << GetParam().text;
    std::string error;
    EXPECT_FALSE(game::LoadServicesConfig(path.string(), error));
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
    // For the missing file this just returns false; it does not throw.
    std::filesystem::remove(path);
}

std::string ShippedText() {
    std::ifstream in(ShippedFile());
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// ShippedText() is read while the parameters are being made, before the test bodies run. Its valid
// object followed by "{}" leaves the trailing text as the only ground for refusal.
INSTANTIATE_TEST_SUITE_P(
    Files, BadServicesConfigTest,
    ::testing::Values(BadFile{"Missing", "", "cannot be read"},
                      BadFile{"NotJson", "ads = 1", "not valid JSON"},
                      BadFile{"TextAfterTheObject", ShippedText() + "\n{}", "not valid JSON"},
                      BadFile{"NoAdsSection", R"({"gameservices": {}, "socialLinks": {}})", "\"ads\""},
                      BadFile{"IdNotAText",
                              R"({"ads": {"appID": 7, "bannerID": "", "interstitialID": "", "videoID": "",
                                  "nativeBannerID": ""}})",
                              "ads.appID must be a text"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
