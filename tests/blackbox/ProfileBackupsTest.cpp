// `safar profile backups` and `safar profile restore N`: every replace of the profile leaves the
// profile before it in backups/, which the player can list and put back from the command line.

#include "tests/blackbox/RecordFields.h"
#include "tests/blackbox/SafarProgram.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace blackbox {
namespace {

class ProfileBackups : public SafarProgram {
protected:
    void SetUp() override {
        SafarProgram::SetUp();
        data = root / "data";
    }
    ProgramResult Run(std::vector<std::string> command) const {
        command.insert(command.begin(), {"--data-dir", data.string(), "profile"});
        return Safar(command);
    }
    void Import(const RecordFields& record) const {
        const ProgramResult run = Run({"import", WriteFile("record", record.Text()).string()});
        ASSERT_EQ(run.exitCode, 0) << run.err;
    }
    // The rows of `profile backups` below its header, each split into its columns.
    std::vector<std::vector<std::string>> Listed() const {
        const ProgramResult run = Run({"backups"});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        std::vector<std::vector<std::string>> rows;
        std::istringstream lines(run.out);
        std::string line;
        std::getline(lines, line);
        while (std::getline(lines, line)) {
            std::istringstream words(line);
            std::vector<std::string> row;
            for (std::string word; words >> word;) row.push_back(word);
            rows.push_back(row);
        }
        return rows;
    }
    std::size_t Files() const {
        std::size_t count = 0;
        for (const auto& entry : fs::directory_iterator(data / "backups")) count += entry.path().extension() == ".record";
        return count;
    }
    fs::path data;
};

TEST_F(ProfileBackups, EachImportLeavesTheProfileBeforeItAndRestoreBringsItBack) {
    EXPECT_EQ(Run({"backups"}).out, "no backups in " + (data / "backups").string() + "\n");
    Import(Travelled());
    RecordFields rich = Travelled();
    rich.rupees = "999999";
    rich.cars = "3,12,17";
    Import(rich);

    // Newest first: the profile before the second import (Travelled), then the fresh one.
    const auto rows = Listed();
    ASSERT_EQ(rows.size(), 2u);
    // N, date, time, "before profile import of <file>" (5 words), cars, missions, rupees, gold, km.
    ASSERT_EQ(rows[0].size(), 13u);
    EXPECT_EQ(rows[0][0], "1");
    EXPECT_EQ(std::vector<std::string>(rows[0].begin() + 8, rows[0].end()),
              (std::vector<std::string>{"0,3,12", "0,1,2", "90000", "7", "12.5"}));
    EXPECT_EQ(std::vector<std::string>(rows[1].begin() + 8, rows[1].end()),
              (std::vector<std::string>{"0", "0", "5000", "0", "0"}));

    const ProgramResult restored = Run({"restore", "1"});
    ASSERT_EQ(restored.exitCode, 0) << restored.err;
    EXPECT_EQ(Profile(data, "export"), Travelled().Text() + "\n");
    // The restore backed up what it replaced: the rich profile is one restore away.
    const auto after = Listed();
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after[0][after[0].size() - 5], "0,3,12,17");
    ASSERT_EQ(Run({"restore", "1"}).exitCode, 0);
    EXPECT_EQ(Profile(data, "export"), rich.Text() + "\n");
}

TEST_F(ProfileBackups, ANumberWithoutABackupIsAnErrorAndChangesNothing) {
    Import(Travelled());
    for (const char* number : {"2", "0", "x"}) {
        const ProgramResult run = Run({"restore", number});
        EXPECT_NE(run.exitCode, 0) << number;
        EXPECT_NE(run.err, "") << number;
        EXPECT_EQ(Profile(data, "export"), Travelled().Text() + "\n");
    }
}

TEST_F(ProfileBackups, TheLastTwentyAreKept) {
    RecordFields record = Travelled();
    for (int i = 0; i < 23; ++i) {
        record.rupees = std::to_string(1000 + i);
        Import(record);
    }
    EXPECT_EQ(Files(), 20u);
    const auto rows = Listed();
    ASSERT_EQ(rows.size(), 20u);
    // The newest holds the profile before the last import; the oldest kept, the one before the fourth.
    EXPECT_EQ(rows.front()[rows.front().size() - 3], "1021");
    EXPECT_EQ(rows.back()[rows.back().size() - 3], "1002");
}

}  // namespace
}  // namespace blackbox
