// Two devices of one player on one cloud, as a phone and a laptop: each signs in for the first time in
// turn, reads what the other uploaded, and uploads in its turn. Whatever the two held and whichever
// signs in first, the second keeps every car, mission, bought upgrade step and kilometre of both —
// and so does the cloud copy it uploads.
//
// No headless run uploads (the game uploads from its exit and save buttons), so each device's upload is
// written into the cloud here, as its client's commit would store it.

#include "tests/blackbox/RecordFields.h"
#include "tests/blackbox/SafarProgram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace blackbox {
namespace {

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::stringstream stream(text);
    for (std::string part; std::getline(stream, part, separator);) parts.push_back(part);
    if (!text.empty() && text.back() == separator) parts.emplace_back();
    return parts;
}

// The progress a player cannot lose, as a record holds it.
struct Progress {
    std::set<std::string> cars;
    std::set<std::string> missions;
    double kms = 0;
    std::vector<int> counters;  // 54 counters of steps still open: speed, fuel, nitro of each car

    static Progress Of(std::string record) {
        if (!record.empty() && record.back() == '\n') record.pop_back();
        const auto fields = Split(record, '|');
        Progress p;
        if (fields.size() != 11) return p;
        for (const auto& id : Split(fields[0], ',')) if (!id.empty()) p.cars.insert(id);
        for (const auto& id : Split(fields[3], ',')) if (!id.empty()) p.missions.insert(id);
        p.kms = std::stod(fields[4]);
        for (int f = 8; f <= 10; ++f) {
            for (const auto& entry : Split(fields[std::size_t(f)], ','))
                if (!entry.empty()) p.counters.push_back(std::stoi(entry));
        }
        return p;
    }
    // Holds everything `other` holds.
    bool Covers(const Progress& other) const {
        if (!std::includes(cars.begin(), cars.end(), other.cars.begin(), other.cars.end())) return false;
        if (!std::includes(missions.begin(), missions.end(), other.missions.begin(), other.missions.end()))
            return false;
        if (kms < other.kms || counters.size() != other.counters.size()) return false;
        for (std::size_t i = 0; i < counters.size(); ++i) {
            if (counters[i] > other.counters[i]) return false;  // fewer steps bought
        }
        return true;
    }
};

RecordFields Blank() {
    return RecordFields{};
}
// Ahead of Behind() on everything.
RecordFields Ahead() {
    RecordFields r = Travelled();  // cars 3,12; missions 1,2; 12.5 km; steps on car 4 and every car
    r.levels = "1,2,3";
    r.kms = "77.5";
    r.rupees = "987654";
    r.gold = "42";
    return r;
}
RecordFields Behind() {
    RecordFields r;
    r.cars = "3";
    r.levels = "1";
    r.kms = "10";
    r.rupees = "1000000";
    return r;
}
// These two are each ahead on something.
RecordFields MoreCars() {
    RecordFields r;
    r.cars = "3,5";
    r.levels = "1,2";
    r.kms = "5";
    r.rupees = "300";
    return r;
}
RecordFields MoreKilometres() {
    RecordFields r;
    r.cars = "7";
    r.levels = "1";
    r.kms = "40.25";
    r.perCar[0][4] = 180;  // two speed steps on car 4
    r.perCar[3][4] = 3;
    r.rupees = "250000";
    return r;
}

struct DeviceCase {
    const char* name;
    RecordFields (*phone)();
    RecordFields (*laptop)();
    bool phoneFirst;
    const char* decision;  // what the second device's log says it did
};

void PrintTo(const DeviceCase& c, std::ostream* os) {
    *os << c.name;
}

class TwoDevices : public SafarProgram, public ::testing::WithParamInterface<DeviceCase> {
protected:
    void SetUp() override {
        SafarProgram::SetUp();
        cloud = root / "cloud";
    }
    // A signed-in run of two seconds: the first sign-in of the device reads the cloud.
    ProgramResult SignIn(const fs::path& data) const {
        return Safar({"--data-dir", data.string(), "--cloud-dir", cloud.string(), "--headless", "--frames",
                      "120", "--services", "latency=5"});
    }
    void Upload(const fs::path& data) const {
        auto database = gameservices::CloudDatabase::Open(cloud.string());
        ASSERT_TRUE(database);
        std::string record = Profile(data, "export");
        record.pop_back();
        CommitSavedGame(*database, "player", Bytes(record));
    }
    void Hold(const fs::path& data, const RecordFields& record) const {
        const ProgramResult run =
            Safar({"--data-dir", data.string(), "profile", "import", WriteFile("record", record.Text()).string()});
        ASSERT_EQ(run.exitCode, 0) << run.err;
    }
    static std::size_t Backups(const fs::path& data) {
        std::error_code code;
        std::size_t count = 0;
        for (const auto& entry : fs::directory_iterator(data / "backups", code)) {
            count += entry.path().extension() == ".record";
        }
        return count;
    }
    fs::path cloud;
};

TEST_P(TwoDevices, TheSecondToSignInKeepsTheProgressOfBoth) {
    const DeviceCase& c = GetParam();
    const fs::path phone = root / "phone";
    const fs::path laptop = root / "laptop";
    Hold(phone, c.phone());
    Hold(laptop, c.laptop());
    const fs::path first = c.phoneFirst ? phone : laptop;
    const fs::path second = c.phoneFirst ? laptop : phone;
    const Progress firstHeld = Progress::Of(Profile(first, "export"));
    const Progress secondHeld = Progress::Of(Profile(second, "export"));
    const std::string firstRecord = Profile(first, "export");

    // The first device finds an empty saved game: nothing changes, and it uploads its profile.
    ProgramResult run = SignIn(first);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Profile(first, "export"), firstRecord);
    Upload(first);

    // The second reads the first's copy.
    const std::size_t backupsBefore = Backups(second);
    run = SignIn(second);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find(std::string("Cloud copy ") + c.decision + ": "), std::string::npos) << run.out;
    const std::string secondRecord = Profile(second, "export");
    const Progress after = Progress::Of(secondRecord);
    EXPECT_TRUE(after.Covers(secondHeld)) << "lost progress of its own: " << secondRecord;
    EXPECT_TRUE(after.Covers(firstHeld)) << "lost progress of the other device: " << secondRecord;
    EXPECT_NE(Profile(second, "show").find("GameData\tTrue\n"), std::string::npos);

    // What it uploads next holds both; the first device still holds its own.
    Upload(second);
    EXPECT_EQ(Profile(first, "export"), firstRecord);
    // `cloud show` says what the second decided, and that its profile and the cloud copy now agree.
    const std::string shown =
        Safar({"--data-dir", second.string(), "--cloud-dir", cloud.string(), "cloud", "show"}).out;
    EXPECT_NE(shown.find(" UTC " + std::string(c.decision) + ": "), std::string::npos) << shown;
    EXPECT_NE(shown.find("the local profile is the same progress as the cloud copy of player"), std::string::npos)
        << shown;
    EXPECT_NE(Safar({"--cloud-dir", cloud.string(), "cloud", "show"}).out.find(secondRecord.substr(0, 40)),
              std::string::npos);
    // A replace or a merge left the profile before it in backups/; keeping it needs none.
    EXPECT_EQ(Backups(second), backupsBefore + (std::string(c.decision) == "kept" ? 0 : 1));
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, TwoDevices,
    ::testing::Values(DeviceCase{"blank phone first, played laptop", &Blank, &Ahead, true, "kept"},
                      DeviceCase{"played laptop first, blank phone", &Blank, &Ahead, false, "replaced"},
                      DeviceCase{"ahead phone first, behind laptop", &Ahead, &Behind, true, "replaced"},
                      DeviceCase{"behind laptop first, ahead phone", &Ahead, &Behind, false, "kept"},
                      DeviceCase{"more cars first, more kilometres second", &MoreCars, &MoreKilometres, true,
                                 "merged"},
                      DeviceCase{"more kilometres first, more cars second", &MoreCars, &MoreKilometres, false,
                                 "merged"}),
    [](const ::testing::TestParamInfo<DeviceCase>& info) {
        std::string name = info.param.name;
        std::replace_if(name.begin(), name.end(), [](char ch) { return !std::isalnum(ch); }, '_');
        return name;
    });

}  // namespace
}  // namespace blackbox
