// The first choice of graphics quality by the device's memory, and its not running again.

#include <ostream>

#include <gtest/gtest.h>

#include "engine/device/Device.h"
#include "engine/render/QualitySettings.h"
#include "game/profile/DataManager.h"
#include "game/settings/QualitySettingManager.h"
#include "tests/support/GameTestContext.h"

namespace {

using engine::QualitySettings;
using engine::ShadowQuality;
using game::DataManager;

// One device and what its first start must leave behind. The stored fields are read from the
// profile and the engine fields from the running engine; they are kept apart because they can
// differ: at 4096 MB the profile holds level 1 while the engine runs level 2.
struct MemoryCase {
    int megabytes;
    int frameRate;
    int storedLevel;
    int engineLevel;
    int storedShadow;
    ShadowQuality shadows;
};

void PrintTo(const MemoryCase& c, std::ostream* os) {
    *os << c.megabytes << " MB";
}

class QualitySettingManagerTest : public ::testing::Test {
protected:
    // The memory size is set through a static call and so outlives the test; without the reset the
    // next test would start on this one's device.
    ~QualitySettingManagerTest() override { engine::Device::Reset(); }
    // Adds a new manager and runs one frame, after which the choice has to be made. The memory
    // size must be set before this call. A second call stands for the next start of the game.
    void StartGame() {
        ctx.Make("Quality").AddComponent<game::QualitySettingManager>();
        ctx.Frames(1);
    }
    safar::testing::GameTestContext ctx;
};

class QualityFirstChoice : public QualitySettingManagerTest,
                           public ::testing::WithParamInterface<MemoryCase> {};

TEST_P(QualityFirstChoice, FirstStartPicksTheLevelByMemory) {
    const MemoryCase& c = GetParam();
    engine::Device::SetSystemMemorySize(c.megabytes);
    QualitySettings& quality = QualitySettings::Current();
    quality.SetQualityLevel(QualitySettings::kMedium);  // neither level the choice may leave alone
    StartGame();

    EXPECT_EQ(quality.TargetFrameRate(), c.frameRate);
    EXPECT_EQ(DataManager::GetQualityLevel(), c.storedLevel);
    EXPECT_EQ(quality.GetQualityLevel(), c.engineLevel);
    EXPECT_EQ(DataManager::GetShadow(), c.storedShadow);
    EXPECT_EQ(quality.Shadows(), c.shadows);
}

// 2048 and 2049, then 4096 and 4097, lie on either side of the two limits, so a wrong comparison
// at a limit fails here. An unknown size of 0 gets the lowest choice.
INSTANTIATE_TEST_SUITE_P(Devices, QualityFirstChoice,
                         ::testing::Values(MemoryCase{0, 45, 0, 0, 0,
                                                      ShadowQuality::Disable},  // the system would not tell
                                           MemoryCase{2048, 45, 0, 0, 0, ShadowQuality::Disable},
                                           MemoryCase{2049, 60, 1, 2, 0, ShadowQuality::Disable},
                                           // Medium runs the engine's high level, without shadows.
                                           MemoryCase{4096, 60, 1, 2, 0, ShadowQuality::Disable},
                                           MemoryCase{4097, 60, 2, 2, 1, ShadowQuality::All}));

TEST_F(QualitySettingManagerTest, LaterStartsKeepTheEngineDefaults) {
    engine::Device::SetSystemMemorySize(8192);
    // With both values in the profile, this start counts as a later one. If the choice ran again,
    // 8192 MB would store level 2 and shadows 1, as 4097 MB does.
    DataManager::SetQualityLevel(0);
    DataManager::SetShadow(0);
    QualitySettings& quality = QualitySettings::Current();
    const int level = quality.GetQualityLevel();
    const int frameRate = quality.TargetFrameRate();

    StartGame();

    EXPECT_EQ(quality.GetQualityLevel(), level);
    EXPECT_EQ(quality.TargetFrameRate(), frameRate);
    EXPECT_EQ(quality.Shadows(), ShadowQuality::Disable);
    EXPECT_EQ(DataManager::GetQualityLevel(), 0);
    EXPECT_EQ(DataManager::GetShadow(), 0);
}

TEST_F(QualitySettingManagerTest, TheChoiceIsMadeOncePerDevice) {
    engine::Device::SetSystemMemorySize(1024);
    StartGame();
    ASSERT_EQ(DataManager::GetQualityLevel(), 0);

    // The next start of the game, on a device that now reports more memory.
    engine::Device::SetSystemMemorySize(8192);
    // The first start set the rate to 45. With the platform rate put back, a second choice would
    // show whichever way it went, as 45 or as 60.
    QualitySettings::Current().SetTargetFrameRate(QualitySettings::kPlatformFrameRate);
    StartGame();
    EXPECT_EQ(DataManager::GetQualityLevel(), 0);
    EXPECT_EQ(QualitySettings::Current().TargetFrameRate(), QualitySettings::kPlatformFrameRate);
}

}  // namespace
