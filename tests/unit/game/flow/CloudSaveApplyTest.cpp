// Applying a cloud save record is all or nothing: a store that refuses part of it, or a process
// killed in the middle of it, leaves the profile that was there before, never a mix of two profiles.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "engine/prefs/SqlitePrefStore.h"
#include "game/flow/GeneralManager.h"
#include "game/profile/DataManager.h"
#include "tests/support/GameTestContext.h"
#include "tests/support/KillTest.h"

namespace {

using game::DataManager;
using game::GeneralManager;

const std::string kPerCarDefaults =
    "100,120,130,140,150,160,170,180,190,200,200,200,200,200,200,200,200,200,|"
    "65,65,65,65,65,65,65,65,65,65,65,65,65,65,65,65,65,65,|"
    "100,100,100,100,100,100,100,100,100,100,100,100,100,100,100,100,100,100,|"
    "5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,|5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,|"
    "5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,";
// Two profiles that differ in every field.
const std::string kFirst = "3,12|987654|42|1,2,3|77.5|" + kPerCarDefaults;
const std::string kSecond =
    "5|1000|7|1|3.25|"
    "115,120,130,140,150,160,170,180,190,200,200,200,200,200,200,200,200,200,|"
    "85,65,65,65,65,65,65,65,65,65,65,65,65,65,65,65,65,65,|"
    "125,100,100,100,100,100,100,100,100,100,100,100,100,100,100,100,100,100,|"
    "4,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,|4,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,|"
    "4,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,";

TEST(CloudSaveApplyTest, AWriteRefusedAnywhereInTheApplyLeavesTheProfileAsItWas) {
    safar::testing::GameTestContext ctx;
    ASSERT_TRUE(GeneralManager::ReadFinalData(kFirst));
    // The apply writes 13 values; a refusal at each of them in turn.
    for (int kept = 0; kept < 13; ++kept) {
        SCOPED_TRACE("refused after " + std::to_string(kept) + " writes");
        ctx.Store().RefuseWritesAfter(kept);
        EXPECT_FALSE(GeneralManager::ReadFinalData(kSecond));
        ctx.Store().SetRefusesWrites(false);
        EXPECT_EQ(GeneralManager::StoreFinalData(), kFirst);
    }
    EXPECT_TRUE(GeneralManager::ReadFinalData(kSecond));
    EXPECT_EQ(GeneralManager::StoreFinalData(), kSecond);
}

TEST(CloudSaveApplyTest, AProcessKilledWhileApplyingLeavesOneWholeProfile) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("safar-kill-apply-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "prefs.db";
    std::mt19937 random(12);
    {
        safar::testing::GameTestContext ctx;
        auto store = engine::SqlitePrefStore::Open(file);
        ASSERT_TRUE(store);
        engine::PrefStore::SetCurrent(store.get());
        ASSERT_TRUE(GeneralManager::ReadFinalData(kFirst));
        engine::PrefStore::SetCurrent(&ctx.Store());
    }
    const int runs = safar::testing::KillRuns(6);
    int killed = 0;
    for (int run = 0; run < runs; ++run) {
        // The child applies the two records in turn, as fast as it can, until it is killed.
        killed += safar::testing::KillWhileRunning(
            [&file](const std::function<void()>& begun) {
                auto store = engine::SqlitePrefStore::Open(file);
                if (!store) return;
                engine::PrefStore::SetCurrent(store.get());
                begun();
                for (int i = 0;; ++i) GeneralManager::ReadFinalData(i % 2 ? kFirst : kSecond);
            },
            std::chrono::microseconds(20'000), random);

        safar::testing::GameTestContext ctx;
        auto store = engine::SqlitePrefStore::Open(file);
        ASSERT_TRUE(store);
        engine::PrefStore::SetCurrent(store.get());
        const std::string left = GeneralManager::StoreFinalData();
        engine::PrefStore::SetCurrent(&ctx.Store());
        ASSERT_TRUE(left == kFirst || left == kSecond) << "run " << run << " left " << left;
    }
    EXPECT_EQ(killed, runs);
    std::filesystem::remove_all(folder);
}

}  // namespace
