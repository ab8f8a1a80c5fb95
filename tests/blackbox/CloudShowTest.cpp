// `safar cloud show`: the emulated cloud as a person reads it, filled here by the games-service package
// itself as the devices of two players would fill it.

#include "tests/blackbox/SafarProgram.h"

#include "packages/gameservices/CloudDatabase.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace blackbox {
namespace {

using gameservices::CloudDatabase;

// The tests add millisecond offsets to this, so + 61000 is shown as 00:01:01.
constexpr std::int64_t kNewYearMs = 1767225600000;  // 2026-01-01 00:00:00 UTC

// The complete report for a cloud holding nothing. It is compared exactly, so a changed heading or
// indent must be changed here too.
const std::string kEmptyCloud =
    "Leaderboard scores (0)\n"
    "  (none)\n"
    "Achievements (0)\n"
    "  (none)\n"
    "Saved games (0)\n"
    "  (none)\n";

// Covers two ways of having no cloud: an existing but empty folder named by --cloud-dir, and a
// data folder that is not there at all. Both must succeed with the same report.
TEST_F(SafarProgram, EmptyCloudShowsEmptySectionsAndCreatesNothing) {
    const fs::path cloudDir = root / "cloud";
    fs::create_directory(cloudDir);
    const ProgramResult run = Safar({"--cloud-dir", cloudDir.string(), "cloud", "show"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, kEmptyCloud);
    // A reader that opened the database in a creating mode would leave a file here.
    EXPECT_TRUE(fs::is_empty(cloudDir));

    // The default cloud of a data folder that does not exist yet: a report makes neither.
    const fs::path data = root / "data";
    const ProgramResult fresh = Safar({"--data-dir", data.string(), "cloud", "show"});
    ASSERT_EQ(fresh.exitCode, 0) << fresh.err;
    EXPECT_EQ(fresh.out, kEmptyCloud);
    EXPECT_FALSE(fs::exists(data));
}

// Compares the whole report, so column widths, row order and number formats are all fixed by this
// test. The rows come out by player name although rani's score is submitted before player's.
TEST_F(SafarProgram, CloudShowListsEveryPlayersScoresAchievementsAndSavedGames) {
    const fs::path data = root / "data";
    // The record is 327 bytes long (16 for the leading fields, then 73 + 55 + 73 + 37 + 37 + 36
    // for the six lists), which the BYTES column below repeats. Editing it means updating that
    // number.
    const std::string record =
        "3|5000|5|1|12.5|100,120,130,140,150,160,170,180,190,200,200,200,200,200,200,200,"
        "200,200,|65,65,65,65,65,65,65,65,65,65,65,65,65,65,65,65,65,65,|100,100,100,100,"
        "100,100,100,100,100,100,100,100,100,100,100,100,100,100,|5,5,5,5,5,5,5,5,5,5,5,5,"
        "5,5,5,5,5,5,|5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,|5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,"
        "5,5,5,";
    {
        // The inner block ends this handle's life before the program runs, so the report reads a
        // cloud that this process no longer holds open.
        auto cloud = CloudDatabase::Open((data / "cloud").string());
        ASSERT_TRUE(cloud);
        ASSERT_TRUE(cloud->SubmitScore("rani", "kilometres", 340, kNewYearMs + 61000));
        ASSERT_TRUE(cloud->SubmitScore("player", "kilometres", 12, kNewYearMs));
        ASSERT_TRUE(cloud->ReportProgress("player", "normal_driver", 100.0, true, kNewYearMs));
        ASSERT_TRUE(cloud->ReportProgress("rani", "good_driver", 37.5, false, kNewYearMs + 2000));
        // No description is given, which the report shows as "-". In rani's game below, the played
        // time of 3723000 ms is 3600 + 120 + 3 seconds, shown as 1:02:03.
        CommitSavedGame(*cloud, "player", Bytes(record), std::nullopt, 0, kNewYearMs + 1000);
        // Another device's game that is no text, under a description holding a terminal escape.
        CommitSavedGame(*cloud, "rani", {0x01, 0xFF, 0x1B}, "phone\x1b[2J", 3723000, kNewYearMs + 5000);
        // Opening alone already creates a row, so zed appears with 0 bytes, "never" as its
        // modified time and "(empty)" as its text.
        ASSERT_TRUE(cloud->OpenSavedGame("zed", "savegames"));  // opened, never committed
    }

    const ProgramResult run = Safar({"--data-dir", data.string(), "cloud", "show"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The escape byte in rani's description must come out as the four visible characters \x1b, or
    // the report could clear the reader's terminal. That makes the description 12 characters wide,
    // one more than its heading, which sets the column's width.
    EXPECT_EQ(run.out,
              "Leaderboard scores (2)\n"
              "  PLAYER  LEADERBOARD  SCORE  UPDATED\n"
              "  player  kilometres   12     2026-01-01 00:00:00 UTC\n"
              "  rani    kilometres   340    2026-01-01 00:01:01 UTC\n"
              "Achievements (2)\n"
              "  PLAYER  ACHIEVEMENT    PROGRESS  UNLOCKED  UPDATED\n"
              "  player  normal_driver  100%      yes       2026-01-01 00:00:00 UTC\n"
              "  rani    good_driver    37.5%     no        2026-01-01 00:00:02 UTC\n"
              "Saved games (3)\n"
              "  PLAYER  NAME       BYTES  PLAYED   MODIFIED                 DESCRIPTION   TEXT\n"
              "  player  savegames  327    0:00:00  2026-01-01 00:00:01 UTC  -             " +
                  record +
                  "\n"
                  "  rani    savegames  3      1:02:03  2026-01-01 00:00:05 UTC  phone\\x1b[2J  (not text)\n"
                  "  zed     savegames  0      0:00:00  never                    -             (empty)\n");
    // A report creates nothing beside the file it reads (no -shm or -wal either).
    std::vector<std::string> files;
    // The vector is compared whole, so an additional file of any name fails the test.
    for (const auto& entry : fs::directory_iterator(data / "cloud")) files.push_back(entry.path().filename());
    EXPECT_EQ(files, std::vector<std::string>{"cloud.db"});
}

// With a data folder, the report also says whether this device's profile is newer than the cloud copy,
// for instance after a write that failed.
TEST_F(SafarProgram, CloudShowSaysWhetherTheLocalProfileIsNewerThanTheCloudCopy) {
    const fs::path data = root / "data";
    const std::string older =
        "3|5000|5|1|12.5|100,120,130,140,150,160,170,180,190,200,200,200,200,200,200,200,"
        "200,200,|65,65,65,65,65,65,65,65,65,65,65,65,65,65,65,65,65,65,|100,100,100,100,"
        "100,100,100,100,100,100,100,100,100,100,100,100,100,100,|5,5,5,5,5,5,5,5,5,5,5,5,"
        "5,5,5,5,5,5,|5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,|5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,"
        "5,5,5,";
    std::string newer = older;
    // Turns the leading "3" into "3,7" and leaves everything else equal, so the device is ahead by
    // exactly one car and the cloud by nothing.
    newer.replace(0, 1, "3,7");
    {
        // The cloud copy is stored directly instead of by a run on this device, which is why both
        // "last" lines below expect "never".
        auto cloud = CloudDatabase::Open((data / "cloud").string());
        ASSERT_TRUE(cloud);
        CommitSavedGame(*cloud, "player", Bytes(older));
    }
    // The import changes the local profile only, leaving the cloud with the older record.
    ASSERT_EQ(Safar({"--data-dir", data.string(), "profile", "import", WriteFile("newer", newer).string()}).exitCode, 0);
    const ProgramResult run = Safar({"--data-dir", data.string(), "cloud", "show"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Searches for the passage instead of comparing everything, because the cloud's own sections
    // are printed as well.
    EXPECT_NE(run.out.find("This device (" + data.string() + ")\n"
                           "  last decision on a fetched copy: never\n"
                           "  last cloud write: never\n"
                           "  the local profile is newer than the cloud copy of player (the cloud copy is ahead on "
                           "nothing; this device is ahead on 1 car(s))\n"),
              std::string::npos)
        << run.out;
}

// A file that is no database must give one error line and no partial report, and must not be
// repaired or replaced.
TEST_F(SafarProgram, DamagedCloudFileIsReportedAndLeftAsItIs) {
    const fs::path cloudDir = root / "cloud";
    fs::create_directory(cloudDir);
    const std::string garbage = "not a database at all, really";
    // The name is relative to the test's root, so this is the same file that cloudDir leads to.
    WriteFile("cloud/cloud.db", garbage);
    const ProgramResult run = Safar({"--cloud-dir", cloudDir.string(), "cloud", "show"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "safar: cannot read the cloud in " + cloudDir.string() + "\n");
    // Read in binary so that the comparison is byte for byte.
    std::ifstream kept(cloudDir / "cloud.db", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), garbage);
}

}  // namespace
}  // namespace blackbox
