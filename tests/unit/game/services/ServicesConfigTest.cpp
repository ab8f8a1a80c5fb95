// The publisher's ids and links: the shipped file loads, and a bad file is refused with its reason.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/services/ServicesConfig.h"

namespace {

// Loads the publisher's services file and builds the service catalog from it, checking both
// against the shipped JSON, then feeds the loader broken texts and matches each refusal to a
// reason. Everything shipped is found through the path made here: below SAFAR_SOURCE_DIR, or below
// the working directory when that variable is unset. The refusal cases instead write their text to
// a temporary file, though one of them extends the shipped text and so needs the same path.
std::string ShippedFile() {
    const char* root = std::getenv("SAFAR_SOURCE_DIR");
    return std::string(root ? root : ".") + "/content/config/services.json";
}

TEST(ServicesConfigTest, ShippedFileHoldsEveryIdAndTheThreeLinks) {
    std::string error;
    const auto config = game::LoadServicesConfig(ShippedFile(), error);
    // An assertion, not an expectation, because the lines below dereference the config; the
    // loader's reason is printed on failure.
    ASSERT_TRUE(config) << error;
    EXPECT_FALSE(config->videoID.empty());
    EXPECT_FALSE(config->leaderboard_kilometres.empty());
    EXPECT_EQ(config->socialLinks.size(), 3u);
    EXPECT_EQ(config->socialLinks.count("Youtube"), 1u);
}

// What the player reads of the service: names and descriptions from the file, in the ladder's
// order, and never an id (the shipped ids are placeholders, which must not reach the screen).
TEST(ServicesConfigTest, TheCatalogNamesTheLeaderboardAndTheFourAchievements) {
    std::string error;
    const auto config = game::LoadServicesConfig(ShippedFile(), error);
    ASSERT_TRUE(config) << error;
    const gameservices::ServiceCatalog catalog = game::ServiceCatalogOf(*config);
    ASSERT_EQ(catalog.leaderboards.size(), 1u);
    EXPECT_EQ(catalog.leaderboards[0].id, config->leaderboard_kilometres);
    EXPECT_EQ(catalog.leaderboards[0].name, "Kilometres driven");
    // The ids come from the loaded config, so new ids in the file need no change here. Names,
    // distances and row order are fixed and must change together with the file.
    const struct {
        std::string id;
        const char* name;
        const char* kilometres;
    } ladder[] = {{config->achievement_normal_driver, "Normal Driver", "5"},
                  {config->achievement_good_driver, "Good Driver", "10"},
                  {config->achievement_professional_driver, "Professional Driver", "30"},
                  {config->achievement_excellent_driver, "Excellent Driver", "50"}};
    ASSERT_EQ(catalog.achievements.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(catalog.achievements[i].id, ladder[i].id);
        EXPECT_EQ(catalog.achievements[i].name, ladder[i].name);
        // The leading space makes the whole number match: " 5 kilometres" is not found in "15
        // kilometres".
        EXPECT_NE(catalog.achievements[i].description.find(std::string(" ") + ladder[i].kilometres + " kilometres"),
                  std::string::npos);
    }
    EXPECT_FALSE(config->houseAdTips.empty());
    // The braced list copies both vectors, and compiles only while leaderboards and achievements
    // have the same type.
    for (const auto& entries : {catalog.leaderboards, catalog.achievements}) {
        for (const auto& entry : entries) {
            EXPECT_EQ(entry.name.find("placeholder"), std::string::npos);
            EXPECT_EQ(entry.description.find("placeholder"), std::string::npos);
        }
    }

    // A file without titles still names nothing by its id.
    game::ServicesConfig bare = *config;
    // Only the copy loses its titles; its ids stay, so the names expected below can't come from
    // either.
    bare.titles.clear();
    const gameservices::ServiceCatalog plain = game::ServiceCatalogOf(bare);
    EXPECT_EQ(plain.leaderboards[0].name, "Leaderboard");
    EXPECT_EQ(plain.achievements[3].name, "Achievement");
}

// The name also becomes part of the test's name and of the temporary file's, so it must be unique
// and made of characters gtest accepts. The reason is a fragment of the error, not all of it.
struct BadFile {
    const char* name;
    std::string text;  // empty: no file at all
    const char* reason;
};

// gtest finds this by argument type and prints the short name in place of the whole struct.
void PrintTo(const BadFile& c, std::ostream* os) {
    *os << c.name;
}

class BadServicesConfigTest : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadServicesConfigTest, IsRefusedWithItsReason) {
    // The process id keeps test programs running at once apart, the case name the cases within
    // one.
    const auto path = std::filesystem::temp_directory_path() /
                      ("safar-services-" + std::to_string(::getpid()) + "-" + GetParam().name + ".json");
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the load.
    if (!GetParam().text.empty()) std::ofstream(path) << GetParam().text;
    std::string error;
    EXPECT_FALSE(game::LoadServicesConfig(path.string(), error));
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
    // Reached even after a failed check, as those above are expectations; removing a file that was
    // never written is no error.
    std::filesystem::remove(path);
}

// Called while gtest gathers the parameters, before any test body runs. An unreadable file gives
// an empty string here, not a failure.
std::string ShippedText() {
    std::ifstream in(ShippedFile());
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Each text is meant to fail at one point, so the later ones carry complete earlier sections: the
// tips case fills in every ad and service id before its list reaches the number 3. The closing
// lambda names each test after its case instead of an index.
INSTANTIATE_TEST_SUITE_P(
    Files, BadServicesConfigTest,
    ::testing::Values(BadFile{"Missing", "", "cannot be read"},
                      BadFile{"NotJson", "ads = 1", "not valid JSON"},
                      BadFile{"TextAfterTheObject", ShippedText() + "\n{}", "not valid JSON"},
                      BadFile{"NoAdsSection", R"({"gameservices": {}, "socialLinks": {}})", "\"ads\""},
                      BadFile{"IdNotAText",
                              R"({"ads": {"appID": 7, "bannerID": "", "interstitialID": "", "videoID": "",
                                  "nativeBannerID": ""}})",
                              "ads.appID must be a text"},
                      BadFile{"TitleWithoutADescription",
                              R"({"ads": {"appID": "", "bannerID": "", "interstitialID": "", "videoID": "",
                                  "nativeBannerID": ""},
                                  "gameservices": {"leaderboard_kilometres": "", "achievement_normal_driver": "",
                                  "achievement_good_driver": "", "achievement_professional_driver": "",
                                  "achievement_excellent_driver": ""}, "socialLinks": {},
                                  "titles": {"leaderboard_kilometres": {"name": "Kilometres driven"}}})",
                              "titles.leaderboard_kilometres needs a text"},
                      BadFile{"TipNotAText",
                              R"({"ads": {"appID": "", "bannerID": "", "interstitialID": "", "videoID": "",
                                  "nativeBannerID": ""},
                                  "gameservices": {"leaderboard_kilometres": "", "achievement_normal_driver": "",
                                  "achievement_good_driver": "", "achievement_professional_driver": "",
                                  "achievement_excellent_driver": ""}, "socialLinks": {},
                                  "houseAds": {"tips": ["Brake early", 3]}})",
                              "houseAds.tips must be a list of texts"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
