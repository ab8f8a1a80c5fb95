// `safar --headless --frames N`: the game itself, run without a window from its first scene. Two data
// folders on one cloud folder are two devices of one player.
//
// No headless run writes the cloud: the game uploads only from its exit and save buttons. Device A's
// upload is therefore written into the cloud here with the games-service package, exactly as its
// client's commit would store it; device B's own run then fetches and applies it.

#include "tests/blackbox/RecordFields.h"
#include "tests/blackbox/SafarProgram.h"

#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

namespace blackbox {
namespace {

class HeadlessRun : public SafarProgram {
protected:
    void SetUp() override {
        SafarProgram::SetUp();
        cloud = root / "cloud";
    }
    // Two seconds of play: enough for the first scene to start every manager and the sign-in to begin.
    ProgramResult Headless(const fs::path& data, const std::string& services = "latency=5",
                           std::vector<std::string> extra = {}) const {
        std::vector<std::string> arguments = {"--data-dir",   data.string(), "--cloud-dir",
                                              cloud.string(), "--headless",  "--frames",
                                              "120",          "--services",  services};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return Safar(arguments);
    }
    std::string Line(const std::string& shown, const std::string& key) const {
        std::istringstream lines(shown);
        for (std::string line; std::getline(lines, line);) {
            if (line.starts_with(key + "\t")) return line;
        }
        return "";
    }
    // Each "key<TAB>value" is the line of its key in the data folder's `profile show`.
    void ExpectProfile(const fs::path& data, std::initializer_list<std::string> expected) const {
        const std::string shown = Profile(data, "show");
        for (const std::string& line : expected)
            EXPECT_EQ(Line(shown, line.substr(0, line.find('\t'))), line);
    }
    fs::path cloud;
};

TEST_F(HeadlessRun, ProfileTravelsToASecondDeviceThroughTheSharedCloud) {
    const fs::path phone = root / "phone";
    const fs::path tablet = root / "tablet";
    ASSERT_EQ(Safar({"--data-dir", phone.string(), "profile", "import",
                     WriteFile("record", Travelled().Text()).string()})
                  .exitCode,
              0);

    // The phone's first signed-in run reads the cloud: its saved game is still empty, which must not
    // overwrite the profile, and from then on the phone may upload.
    const ProgramResult phoneRun = Headless(phone);
    ASSERT_EQ(phoneRun.exitCode, 0) << phoneRun.err;
    ExpectProfile(phone, {"Rupees\t90000", "GameData\tTrue"});

    const std::string uploaded = Profile(phone, "export");
    ASSERT_EQ(uploaded, Travelled().Text() + "\n");
    {
        auto database = gameservices::CloudDatabase::Open(cloud.string());
        ASSERT_TRUE(database);
        CommitSavedGame(*database, "player", Bytes(Travelled().Text()));
    }

    const ProgramResult tabletRun = Headless(tablet);
    ASSERT_EQ(tabletRun.exitCode, 0) << tabletRun.err;
    ExpectProfile(tablet,
                  {"Car\t0,3,12", "Level\t0,1,2", "Rupees\t90000", "Gold\t7", "KMS\t12.5", "GameData\tTrue"});
    EXPECT_EQ(Profile(tablet, "export"), uploaded);
    EXPECT_NE(Safar({"--cloud-dir", cloud.string(), "cloud", "show"}).out.find(Travelled().Text()),
              std::string::npos);
}

TEST_F(HeadlessRun, WithoutASignInTheCloudCopyStaysAway) {
    {
        auto database = gameservices::CloudDatabase::Open(cloud.string());
        ASSERT_TRUE(database);
        CommitSavedGame(*database, "player", Bytes(Travelled().Text()));
    }
    const fs::path data = root / "data";
    const ProgramResult run = Headless(data, "latency=5,signin-refused");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The record's values stay at a new player's; the run itself may store settings of its own.
    ExpectProfile(data, {"Car\t0", "Level\t0", "Rupees\t5000", "Gold\t0", "KMS\t0", "GameData\tFalse"});
}

TEST_F(HeadlessRun, PrintsWhatTheRunWroteToTheLog) {
    const fs::path data = root / "data";
    const ProgramResult run = Headless(data);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_NE(run.out, "");
    std::ifstream file(data / "safar.log");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), run.out);
    EXPECT_EQ(run.err, "");
}

TEST_F(HeadlessRun, DefaultCloudIsTheDataFoldersOwn) {
    const fs::path data = root / "data";
    const ProgramResult run =
        Safar({"--data-dir", data.string(), "--headless", "--frames", "120", "--services", "latency=5"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(fs::exists(data / "cloud" / "cloud.db"));
    EXPECT_FALSE(fs::exists(cloud));
    // The signed-in run opened the saved game to read it and posted the kilometres.
    const std::string shown = Safar({"--data-dir", data.string(), "cloud", "show"}).out;
    EXPECT_NE(shown.find("Leaderboard scores (1)\n"), std::string::npos) << shown;
    EXPECT_NE(shown.find("Saved games (1)\n"), std::string::npos) << shown;
}

TEST_F(HeadlessRun, MissingContentIsAnErrorBeforeTheRun) {
    const fs::path data = root / "data";
    const ProgramResult run = Headless(data, "latency=5", {"--content-dir", (root / "nowhere").string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "safar: " + (root / "nowhere/config/services.json").string() +
                           ": cannot be read (No such file or directory)\n");
    EXPECT_EQ(run.out, "");
}

// A copy of the shipped content (its data files; a headless run draws no pictures) with one file spoilt.
fs::path DamagedContent(const fs::path& root, const std::string& file, const std::string& text) {
    const fs::path content = root / "content";
    fs::create_directories(content);
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(SAFAR_CONTENT_DIR)) {
        const fs::path relative = fs::relative(entry.path(), SAFAR_CONTENT_DIR);
        if (entry.is_directory()) fs::create_directories(content / relative);
        if (entry.path().extension() == ".json") fs::copy_file(entry.path(), content / relative);
    }
    const fs::path spoilt = content / file;
    if (text == "<folder>") {
        fs::remove(spoilt);
        fs::create_directory(spoilt);
    } else {
        std::ifstream in(spoilt);
        std::string all((std::istreambuf_iterator<char>(in)), {});
        in.close();
        // The text replaces the first "key": in the file, so one entry loses its field.
        const std::string key = text.substr(0, text.find('='));
        all.replace(all.find(key), key.size(), text.substr(text.find('=') + 1));
        std::ofstream(spoilt, std::ios::binary) << all;
    }
    return content;
}

TEST_F(HeadlessRun, AContentFileThatDoesNotLoadStopsTheRunNamingTheFileAndTheEntry) {
    struct Case {
        const char* file;
        const char* damage;  // "<folder>", or "text=replacement" done once in the file
        const char* expected;
    };
    const Case cases[] = {
        {"config/services.json", "<folder>", "config/services.json: is a folder, not a file\n"},
        {"garage.json", "<folder>", "garage.json: is a folder, not a file\n"},
        {"garage.json", "\"carPriceInRupees\"=\"carPriceInRupee\"",
         "garage.json: car 0: carPriceInRupees is missing\n"},
        {"cars.json", "\"mass\"=\"weight\"", "cars.json: "},
        {"missions.json", "\"reward\"=\"rewards\"", "missions.json: mission 0: reward is missing\n"},
        {"maps/coast.json", "\"terrain\"=\"ground\"", "maps/coast.json: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.damage);
        fs::remove_all(root / "content");
        const fs::path content = DamagedContent(root, c.file, c.damage);
        const ProgramResult run = Headless(root / "data", "latency=5", {"--content-dir", content.string()});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err.rfind("safar: " + (content / c.file).string() + ": ", 0), 0u) << run.err;
        EXPECT_NE(run.err.find(c.expected), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

TEST_F(HeadlessRun, UsageErrorsTouchNoFolder) {
    const std::vector<std::vector<std::string>> wrong = {
        {"--headless"},
        {"--frames", "10"},
        {"--headless", "--frames", "0"},
        {"--headless", "--frames", "ten"},
        {"--headless", "--frames", "10", "--ads", "fill,sometimes"},
        // Contradicting words, a number with trailing text, an empty folder name.
        {"--headless", "--frames", "10", "--ads", "fill,nofill"},
        {"--headless", "--frames", "10", "--ads", "watch,close-early,watch"},
        {"--headless", "--frames", "10", "--services", "latency=5,latency=50"},
        {"--headless", "--frames", "0x10"},
        {"--headless", "--frames", "10abc"},
        {"play", "--scene", "010"},
        {"--data-dir", "", "profile", "show"},
        {"--data-dir", "", "--headless", "--frames", "10"},
        {"--headless", "--frames", "10", "--services", "latency=-1"},
        {"--ads", "nofill", "profile", "show"},
        {"--headless", "--frames", "10", "profile", "show"},
    };
    for (const auto& arguments : wrong) {
        const ProgramResult run = Safar(arguments);
        std::string words;
        for (const auto& word : arguments) words += word + " ";
        EXPECT_NE(run.exitCode, 0) << words;
        EXPECT_NE(run.err, "") << words;
        EXPECT_EQ(run.out, "") << words;
    }
    EXPECT_FALSE(fs::exists(home / ".local")) << "a usage error must not create the data folder";
}

}  // namespace
}  // namespace blackbox
