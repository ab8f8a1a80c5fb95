// The main menu from the first start of the game on a device: the quality chosen from its memory,
// and the settings panel opened from the menu showing and changing the stored settings.

#include <gtest/gtest.h>

#include "engine/device/Device.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/profile/DataManager.h"
#include "game/scenes/BuildList.h"
#include "tests/scenario/flow/MenuScenarioContext.h"

namespace {

using game::DataManager;

class MainMenuSettingsScenario : public ::testing::TestWithParam<safar::testing::ScenarioClock> {
protected:
    // The memory size a test sets lives in the engine's static device state, so it is reset here;
    // otherwise it would reach the tests that run later.
    ~MainMenuSettingsScenario() override { engine::Device::Reset(); }
    // A choice is marked by the Image on the entity named after it plus "Marker", so "HighQuality"
    // looks up "HighQualityMarker". That entity and its Image must exist, as neither is checked.
    bool MarkerOn(const char* choice) {
        return ctx.Named(std::string(choice) + "Marker")->GetComponent<engine::Image>()->IsEnabled();
    }
    safar::testing::MenuScenarioContext ctx{GetParam()};
};

TEST_P(MainMenuSettingsScenario, TheFirstStartChoosesQualityAndThePanelShowsIt) {
    // Set before Start(), since the start is what turns the memory size into a quality level.
    engine::Device::SetSystemMemorySize(3072);
    ctx.Start();
    // Two scales meet here: the stored level 1 is the panel's MediumQuality, while the engine
    // itself runs at its kHigh.
    EXPECT_EQ(DataManager::GetQualityLevel(), 1);
    EXPECT_EQ(engine::QualitySettings::Current().GetQualityLevel(), engine::QualitySettings::kHigh);
    EXPECT_EQ(engine::QualitySettings::Current().TargetFrameRate(), 60);

    ctx.Press("SettingsButton");
    ctx.Frames(1);
    ASSERT_TRUE(ctx.IsShown("SettingPanel"));
    EXPECT_TRUE(MarkerOn("MediumQuality"));
    EXPECT_FALSE(MarkerOn("HighQuality"));
    EXPECT_TRUE(MarkerOn("WheelControl"));
    EXPECT_FALSE(ctx.IsShown("ShadowRow"));
    EXPECT_EQ(ctx.TextOf("CameraDistanceValue").text, "300");
    EXPECT_EQ(ctx.TextOf("ButtonSensitivityValue").text, "3");

    // The press stores level 2 and reveals the shadow row with no frame run in between; the shadow
    // toggle stays off until it is chosen.
    ctx.Press("HighQuality");
    EXPECT_EQ(DataManager::GetQualityLevel(), 2);
    EXPECT_TRUE(ctx.IsShown("ShadowRow"));
    EXPECT_FALSE(ctx.Named("ShadowToggle")->GetComponent<engine::Toggle>()->IsOn());

    ctx.Press("CloseSettingButton");
    EXPECT_FALSE(ctx.IsShown("SettingPanel"));
}

TEST_P(MainMenuSettingsScenario, ASecondStartKeepsTheStoredChoiceAndTheEngineDefaults) {
    // A level stored before Start() stands for an earlier run, so the memory size of 1024 must not
    // replace it.
    DataManager::SetQualityLevel(2);
    DataManager::SetShadow(1);
    engine::Device::SetSystemMemorySize(1024);
    ctx.Start();
    EXPECT_EQ(DataManager::GetQualityLevel(), 2);
    // Unlike the first start, which sets 60, this one leaves the frame rate at the platform's
    // default.
    EXPECT_EQ(engine::QualitySettings::Current().TargetFrameRate(),
              engine::QualitySettings::kPlatformFrameRate);

    ctx.Press("SettingsButton");
    ctx.Frames(1);
    EXPECT_TRUE(MarkerOn("HighQuality"));
    EXPECT_TRUE(ctx.Named("ShadowToggle")->GetComponent<engine::Toggle>()->IsOn());
}

INSTANTIATE_TEST_SUITE_P(Clocks, MainMenuSettingsScenario, safar::testing::BothClocks(),
                         safar::testing::ClockName);

}  // namespace
