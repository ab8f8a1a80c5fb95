#pragma once
// The fixture of the black-box tests: a temporary folder per test, the `safar` program run inside it
// with an environment that can never reach the real profile, and the sqlite3 tool to look into what
// it stored.

#include "tests/blackbox/ProgramRun.h"
#include "tests/blackbox/ScratchFolder.h"

#include "packages/gameservices/CloudDatabase.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace blackbox {

namespace fs = std::filesystem;

// `profile show` of a fresh profile: every property at its default.
inline const std::string kFreshProfile =
    "Speed\t100,120,130,140,150,160,170,180,190,200,200,200,200,200,200,200,200,200\n"
    "Nitro\t100,100,100,100,100,100,100,100,100,100,100,100,100,100,100,100,100,100\n"
    "Fuel\t65,65,65,65,65,65,65,65,65,65,65,65,65,65,65,65,65,65\n"
    "SpeedCounter\t5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5\n"
    "NitroCounter\t5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5\n"
    "FuelCounter\t5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5\n"
    "Car\t0\n"
    "Level\t0\n"
    "Rupees\t5000\n"
    "Gold\t0\n"
    "KMS\t0\n"
    "ControlType\t2\n"
    "Sound\tTrue\n"
    "GameData\tFalse\n"
    "Quality\t-1\n"
    "Shadow\t-1\n"
    "GyroSensitivity\t2\n"
    "ButtonSensitivity\t3\n"
    "CameraDistance\t300\n"
    "Gear\t0\n"
    "Mirror\t0\n"
    "AutoFocus\t1\n"
    "NormalDriver\t0\n"
    "GoodDriver\t0\n"
    "ProfessionalDriver\t0\n"
    "ExcellentDriver\t0\n";

class SafarProgram : public ::testing::Test {
protected:
    void SetUp() override {
        root = blackbox::MakeScratchFolder("safar-blackbox");
        ASSERT_FALSE(root.empty());
        home = root / "home";
    }
    void TearDown() override { fs::remove_all(root); }

    // Runs safar with its arguments. HOME points into the temporary folder and the other data-folder
    // variables are unset unless the test sets them, so no run can touch the real profile.
    ProgramResult Safar(std::vector<std::string> arguments,
                        std::map<std::string, std::optional<std::string>> environment = {}) const {
        arguments.insert(arguments.begin(), SAFAR_PROGRAM);
        environment.try_emplace("HOME", home.string());
        environment.try_emplace("SAFAR_DATA_DIR", std::nullopt);
        environment.try_emplace("XDG_DATA_HOME", std::nullopt);
        return ProgramRun{arguments, environment, root}.Run();
    }

    ProgramResult Sqlite(const fs::path& database, const std::string& sql) const {
        return ProgramRun{{"sqlite3", "-batch", database.string(), sql}, {}, root}.Run();
    }

    std::string Rows(const fs::path& database) const {
        return Sqlite(database, "SELECT key, kind, value FROM prefs ORDER BY key;").out;
    }

    // `safar profile ...` on a data folder; the run must succeed.
    std::string Profile(const fs::path& data, const std::string& command) const {
        const ProgramResult run = Safar({"--data-dir", data.string(), "profile", command});
        EXPECT_EQ(run.exitCode, 0) << command << ": " << run.err;
        return run.out;
    }

    fs::path WriteFile(const std::string& name, const std::string& content) const {
        const fs::path path = root / name;
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    static std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

    // Writes the player's saved game "savegames" straight into the cloud, as a device's commit would.
    static void CommitSavedGame(gameservices::CloudDatabase& cloud, const std::string& player,
                                const std::vector<std::uint8_t>& data,
                                std::optional<std::string> description = {}, std::int64_t playedMs = 0,
                                std::int64_t nowMs = 0) {
        const auto opened = cloud.OpenSavedGame(player, "savegames");
        ASSERT_TRUE(opened);
        gameservices::SavedGameCommit commit;
        commit.player = player;
        commit.name = "savegames";
        commit.baseVersion = opened->version;
        commit.data = data;
        commit.update.description = std::move(description);
        commit.update.playedTime = std::chrono::milliseconds(playedMs);
        commit.nowMs = nowMs;
        ASSERT_TRUE(cloud.CommitSavedGame(commit));
    }

    fs::path root;
    fs::path home;
};

}  // namespace blackbox
