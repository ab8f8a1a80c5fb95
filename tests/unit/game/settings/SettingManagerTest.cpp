// The settings panel as a player meets it: what it shows from the profile, and what each control
// stores and applies.

#include <string>

#include <gtest/gtest.h>

#include "engine/render/QualitySettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/profile/DataManager.h"
#include "game/profile/StaticVar.h"
#include "game/settings/SettingManager.h"
#include "game/settings/WindowSetting.h"
#include "tests/unit/game/settings/SettingsTestContext.h"

namespace {

using engine::ShadowQuality;
using game::DataManager;
using game::SettingManager;
using game::StaticVar;
using game::WindowSetting;

// The scheme and quality markers are switched by their Image component's enabled flag, while whole
// rows are switched by the entity's active flag, so the two kinds need separate helpers.
bool Enabled(const engine::Ref<engine::Image>& marker) {
    return marker->IsEnabled();
}
bool Shown(const engine::Ref<engine::Entity>& row) {
    return row->ActiveSelf();
}

// GoogleTest makes a new fixture for each test, so each one starts with its own context. A test
// that wants stored values must write them before it opens the panel.
class SettingManagerTest : public ::testing::Test {
protected:
    // The three toggles shown on or off, each with its run-state mirror alike.
    static void ExpectToggles(SettingManager& panel, bool mirror, bool gear, bool autoFocus) {
        // A refresh can set a toggle without running its handler, so the widget and the StaticVar
        // value are compared separately: one being right does not prove the other.
        EXPECT_EQ(panel.mirrorToggle->IsOn(), mirror);
        EXPECT_EQ(StaticVar::mirror, mirror);
        EXPECT_EQ(panel.gearToggle->IsOn(), gear);
        EXPECT_EQ(StaticVar::gear, gear);
        EXPECT_EQ(panel.autoFocusToggle->IsOn(), autoFocus);
        EXPECT_EQ(StaticVar::autoFocus, autoFocus);
    }

    // On a scene of the second map: the panel shows at least 500 m, keeps a shorter stored distance
    // until the slider moves, and never sets the camera below 500 m.
    void ExpectViewOfAtLeast500();

    // Its constructor and destructor both reset the shared vehicle settings, so a sensitivity set
    // by one test does not reach the next.
    safar::testing::SettingsTestContext ctx;
};

TEST_F(SettingManagerTest, AFreshProfileShowsEveryDefault) {
    SettingManager& panel = ctx.OpenPanel();

    // With no scheme stored the panel shows the wheel, scheme 2. The wheel goes with the button
    // sensitivity row, so the gyro row and its title are hidden.
    EXPECT_FALSE(Enabled(panel.button));
    EXPECT_FALSE(Enabled(panel.accel));
    EXPECT_TRUE(Enabled(panel.Steering));
    EXPECT_FALSE(Shown(panel.gyroSlider));
    EXPECT_FALSE(Shown(panel.gyroTitleText));
    EXPECT_TRUE(Shown(panel.buttonSlider));
    EXPECT_TRUE(Shown(panel.uiTitleText));
    // Picture 0 stands for sound on and picture 1 for sound off, as the sound button's test shows.
    EXPECT_EQ(panel.soundButton->GetComponent<engine::Image>()->sprite, panel.soundImages[0]);
    ExpectToggles(panel, false, false, true);
    EXPECT_EQ(panel.sensitivityText->text, "2");
    EXPECT_EQ(panel.buttonsensitivityText->text, "3");
    // The default distance equals the first map's slider minimum, so label, minimum and value are
    // all 300.
    EXPECT_EQ(panel.cameraDistanceText->text, "300");
    EXPECT_EQ(panel.cameraSlider->MinValue(), 300.0f);
    EXPECT_EQ(panel.cameraSlider->Value(), 300.0f);

    // The quality is still -1: no quality marker changes, the shadow row stays as built.
    EXPECT_FALSE(Enabled(panel.low));
    EXPECT_FALSE(Enabled(panel.meduim));
    EXPECT_FALSE(Enabled(panel.high));
    EXPECT_TRUE(Shown(panel.shadowToggleGameobject));

    // Showing is not storing.
    EXPECT_FALSE(ctx.Store().HasKey("GyroSensitivity"));
    EXPECT_FALSE(ctx.Store().HasKey("CameraDistance"));
    EXPECT_FALSE(ctx.Store().HasKey("AutoFocus"));
}

TEST_F(SettingManagerTest, TheTiltSensitivityShowsItsValueThenTwoDecimalsOnceMoved) {
    SettingManager& panel = ctx.OpenPanel();
    ASSERT_EQ(panel.sensitivityText->text, "2");

    // SetValue runs the slider's handler, which stores the number, hands it to the shared vehicle
    // settings and rewrites the label with two decimals: 2.5 becomes "2.50".
    panel.gyroSensitivitySlider->SetValue(2.5f);
    EXPECT_EQ(panel.sensitivityText->text, "2.50");
    EXPECT_FLOAT_EQ(DataManager::GetGyroSensitivity(), 2.5f);
    EXPECT_FLOAT_EQ(vehicle::VehicleSettings::Current().tiltSensitivity, 2.5f);

    panel.buttonSensitivitySlider->SetValue(4.0f);
    EXPECT_EQ(panel.buttonsensitivityText->text, "4.00");
    EXPECT_FLOAT_EQ(DataManager::GetButtonSensitivity(), 4.0f);
    EXPECT_FLOAT_EQ(vehicle::VehicleSettings::Current().buttonSensitivity, 4.0f);

    // A refresh (after a scheme or quality choice) shows the general format again.
    panel.UpdateSettingSprite();
    // The numbers are unchanged and just their text differs: "2.50" turns into "2.5", and "4.00"
    // into "4".
    EXPECT_EQ(panel.sensitivityText->text, "2.5");
    EXPECT_EQ(panel.buttonsensitivityText->text, "4");
}

TEST_F(SettingManagerTest, ControlSchemesChooseTheirMarkerAndSensitivityRow) {
    struct Case {
        int scheme;
        bool buttons, tilt, wheel;
    };
    SettingManager& panel = ctx.OpenPanel();
    // One panel goes through all the schemes, so each step also proves that the marker and row of
    // the step before were switched off. Scheme 1, for example, must clear the buttons marker and
    // swap the button row for the gyro row.
    for (const Case& c :
         {Case{0, true, false, false}, Case{1, false, true, false}, Case{2, false, false, true}}) {
        panel.SetControlType(c.scheme);
        EXPECT_EQ(DataManager::GetControlType(), c.scheme);
        EXPECT_EQ(Enabled(panel.button), c.buttons) << c.scheme;
        EXPECT_EQ(Enabled(panel.accel), c.tilt) << c.scheme;
        EXPECT_EQ(Enabled(panel.Steering), c.wheel) << c.scheme;
        EXPECT_EQ(Shown(panel.gyroSlider), c.tilt) << c.scheme;
        EXPECT_EQ(Shown(panel.gyroTitleText), c.tilt) << c.scheme;
        // Buttons and wheel share the button sensitivity row; tilt is the one scheme that replaces
        // it.
        EXPECT_EQ(Shown(panel.buttonSlider), !c.tilt) << c.scheme;
        EXPECT_EQ(Shown(panel.uiTitleText), !c.tilt) << c.scheme;
    }

    // A value out of the range is stored but changes nothing shown.
    panel.SetControlType(7);
    // The loop ended on scheme 2, so the wheel marker and the button row are what must still be
    // showing after 7 is stored.
    EXPECT_EQ(DataManager::GetControlType(), 7);
    EXPECT_TRUE(Enabled(panel.Steering));
    EXPECT_TRUE(Shown(panel.buttonSlider));
}

TEST_F(SettingManagerTest, QualityLevelsChooseTheirMarkerAndOnlyHighShowsTheShadowRow) {
    SettingManager& panel = ctx.OpenPanel();
    // Read before any choice and compared at the end: choosing a level in the panel stores it and
    // moves the marker, but leaves the engine's own quality level alone.
    const int engineLevel = engine::QualitySettings::Current().GetQualityLevel();
    // The row is built visible, so the first 2 leaves it shown, 0 hides it, 1 keeps it hidden and
    // the last 2 has to bring it back.
    for (int level : {2, 0, 1, 2}) {
        panel.SetQualityLevel(level);
        EXPECT_EQ(DataManager::GetQualityLevel(), level);
        EXPECT_EQ(Enabled(panel.low), level == 0) << level;
        EXPECT_EQ(Enabled(panel.meduim), level == 1) << level;
        EXPECT_EQ(Enabled(panel.high), level == 2) << level;
        EXPECT_EQ(Shown(panel.shadowToggleGameobject), level == 2) << level;
    }
    EXPECT_EQ(engine::QualitySettings::Current().GetQualityLevel(), engineLevel);
}

TEST_F(SettingManagerTest, TheShadowRowFollowsTheStoredShadowSilently) {
    // Both values must be stored before the panel opens, because opening is when it reads them.
    // Level 2 is the one that shows the shadow row.
    DataManager::SetQualityLevel(2);
    DataManager::SetShadow(1);
    SettingManager& panel = ctx.OpenPanel();
    EXPECT_TRUE(panel.shadowToggle->IsOn());
    EXPECT_TRUE(StaticVar::shadow);
    EXPECT_EQ(DataManager::GetShadow(), 1);  // the toggle's handler did not run
    // Shadows stay disabled although the toggle is on: a refresh sets the toggle and
    // StaticVar::shadow but does not touch the render settings. The handler does that, as the
    // click further down shows.
    EXPECT_EQ(engine::QualitySettings::Current().Shadows(), ShadowQuality::Disable);

    // Turning the toggle off and on again, as the player clicks it.
    panel.shadowToggle->SetIsOn(false);
    EXPECT_EQ(DataManager::GetShadow(), 0);
    EXPECT_FALSE(StaticVar::shadow);
    EXPECT_EQ(engine::QualitySettings::Current().Shadows(), ShadowQuality::Disable);
    panel.shadowToggle->SetIsOn(true);
    EXPECT_EQ(DataManager::GetShadow(), 1);
    EXPECT_EQ(engine::QualitySettings::Current().Shadows(), ShadowQuality::All);
}

TEST_F(SettingManagerTest, ToggleRowsFollowStoredOnesAndZerosAndIgnoreOtherValues) {
    // These are the opposites of the defaults (off, off, on), so a panel that ignored the profile
    // could not pass.
    DataManager::SetMirror(1);
    DataManager::SetGear(1);
    DataManager::SetAutoFocus(0);
    SettingManager& panel = ctx.OpenPanel();
    ExpectToggles(panel, true, true, false);

    // None of these is 0 or 1, so the refresh leaves the toggles and their StaticVar values as the
    // first reading set them. The expected on, on, off is that earlier state, not a return to the
    // defaults.
    DataManager::SetMirror(7);
    DataManager::SetGear(-1);
    DataManager::SetAutoFocus(2);
    panel.UpdateSettingSprite();
    ExpectToggles(panel, true, true, false);
}

TEST_F(SettingManagerTest, TogglesFlipTheirMirrorAndStoreIt) {
    SettingManager& panel = ctx.OpenPanel();
    panel.mirrorToggle->SetIsOn(true);
    EXPECT_TRUE(StaticVar::mirror);
    EXPECT_EQ(DataManager::GetMirror(), 1);
    panel.gearToggle->SetIsOn(true);
    EXPECT_TRUE(StaticVar::gear);
    EXPECT_EQ(DataManager::GetGear(), 1);
    // Auto focus starts on in a fresh profile, so its first change is to off, while mirror and
    // gear start off and go on first.
    panel.autoFocusToggle->SetIsOn(false);
    EXPECT_FALSE(StaticVar::autoFocus);
    EXPECT_EQ(DataManager::GetAutoFocus(), 0);

    // The second round starts from the state the first one left, so a handler that could only move
    // one way would fail here.
    panel.mirrorToggle->SetIsOn(false);
    panel.gearToggle->SetIsOn(false);
    panel.autoFocusToggle->SetIsOn(true);
    EXPECT_EQ(DataManager::GetMirror(), 0);
    EXPECT_EQ(DataManager::GetGear(), 0);
    EXPECT_EQ(DataManager::GetAutoFocus(), 1);
}

TEST_F(SettingManagerTest, TheFullscreenToggleShowsTheStoredChoiceAndStoresItsOwnState) {
    SettingManager& panel = ctx.OpenPanel();
    // With no key stored, fullscreen shows as off.
    EXPECT_FALSE(panel.fullscreenToggle->IsOn());
    EXPECT_FALSE(ctx.Store().HasKey(WindowSetting::kFullscreenKey)) << "showing is not storing";

    panel.fullscreenToggle->SetIsOn(true);
    EXPECT_EQ(ctx.Store().GetInt(WindowSetting::kFullscreenKey), 1);

    // F11 in the window turned it off while the panel was open: the next refresh shows that, silently.
    WindowSetting::SetFullscreen(false);
    panel.UpdateSettingSprite();
    EXPECT_FALSE(panel.fullscreenToggle->IsOn());
    EXPECT_EQ(ctx.Store().GetInt(WindowSetting::kFullscreenKey), 0);
    // One click must be enough after the change made outside the panel: the toggle stores the
    // state it now has, so the stored 0 becomes 1 and the two cannot end up opposed.
    panel.fullscreenToggle->SetIsOn(true);
    EXPECT_TRUE(WindowSetting::GetFullscreen());
}

TEST_F(SettingManagerTest, TheSoundButtonFlipsSoundAndItsPicture) {
    SettingManager& panel = ctx.OpenPanel();
    // A fresh profile has sound on, so the first press gives off with picture 1, and the second
    // brings back on with picture 0.
    panel.soundButton->Press();
    EXPECT_FALSE(DataManager::GetSound());
    EXPECT_EQ(panel.soundButton->GetComponent<engine::Image>()->sprite, panel.soundImages[1]);
    panel.soundButton->Press();
    EXPECT_TRUE(DataManager::GetSound());
    EXPECT_EQ(panel.soundButton->GetComponent<engine::Image>()->sprite, panel.soundImages[0]);
}

TEST_F(SettingManagerTest, TheViewDistanceOnTheFirstMapIsStoredWholeAndSetsTheMainCamera) {
    // The camera must exist before the slider moves, since that is when the distance is applied.
    // Without one the value would just be stored.
    engine::Camera& camera = ctx.MainCamera();
    SettingManager& panel = ctx.OpenPanel();
    panel.cameraSlider->SetValue(452.7f);
    // The fraction is cut off, not rounded: 452.7 is stored and applied as 452, where rounding
    // would give 453. The label keeps the slider's own 452.7.
    EXPECT_EQ(DataManager::GetCameraDistance(), 452);
    EXPECT_FLOAT_EQ(camera.FarClipPlane(), 452.0f);
    EXPECT_EQ(panel.cameraDistanceText->text, "452.7");
}

TEST_F(SettingManagerTest, TheSecondMapNeverShowsOrSetsLessThan500) {
    // The scene has to be entered before the camera and panel are made, because both are built in
    // the active scene and the panel takes its minimum distance from that scene's build index.
    ctx.EnterScene(SettingManager::kSecondMapBuildIndex);
    ExpectViewOfAtLeast500();
}

TEST_F(SettingManagerTest, TheSecondMapsFreeRideNeverShowsOrSetsLessThan500) {
    // This scene has a build index of its own, so the 500 m minimum has to hold for two indices,
    // not one.
    ctx.EnterScene(SettingManager::kSecondMapFreeRideBuildIndex);
    ExpectViewOfAtLeast500();
}

void SettingManagerTest::ExpectViewOfAtLeast500() {
    engine::Camera& camera = ctx.MainCamera();
    // Starting below the map's minimum means that the 640 and 500 checked further down must come
    // from the slider and cannot be left over from the camera's setup.
    camera.SetFarClipPlane(300.0f);
    SettingManager& panel = ctx.OpenPanel();
    EXPECT_EQ(panel.cameraSlider->MinValue(), 500.0f);
    // The profile's default of 300 lies below this map's minimum, so the slider and label show 500
    // instead.
    EXPECT_EQ(panel.cameraSlider->Value(), 500.0f);
    EXPECT_EQ(panel.cameraDistanceText->text, "500");
    EXPECT_EQ(DataManager::GetCameraDistance(), 300);  // shown at 500, the stored value kept

    panel.cameraSlider->SetValue(640.9f);
    EXPECT_EQ(DataManager::GetCameraDistance(), 640);
    EXPECT_FLOAT_EQ(camera.FarClipPlane(), 640.0f);
    // A value under the minimum ends as 500 in both the profile and the camera, unlike on opening,
    // where the shorter stored distance is kept.
    panel.cameraSlider->SetValue(100.0f);
    EXPECT_EQ(DataManager::GetCameraDistance(), 500);
    EXPECT_FLOAT_EQ(camera.FarClipPlane(), 500.0f);
}

TEST_F(SettingManagerTest, OpeningOnTheFirstMapAfterTheSecondLowersTheMinimumAgain) {
    DataManager::SetCameraDistance(350);
    // BuildPanel neither shows the panel nor runs a frame, so the left-over state can be set up
    // before the refresh being tested.
    SettingManager& panel = ctx.BuildPanel();
    // As a panel left on the second map would be.
    panel.cameraSlider->SetValueWithoutNotify(500.0f);
    // This follows the silent move to 500 on purpose: the value already sits at the new minimum,
    // so raising the minimum need not move it and there is no change to store over the 350. The
    // assertion below checks that.
    panel.cameraSlider->SetMinValue(500.0f);
    ASSERT_EQ(DataManager::GetCameraDistance(), 350);
    panel.UpdateSettingSprite();
    // The stored 350 lies under the left-over minimum of 500, so it can be shown only if the
    // refresh also lowers the minimum to 300. The refresh must not write to the profile while
    // doing so.
    EXPECT_EQ(panel.cameraSlider->MinValue(), 300.0f);
    EXPECT_EQ(panel.cameraSlider->Value(), 350.0f);
    EXPECT_EQ(DataManager::GetCameraDistance(), 350);
}

TEST_F(SettingManagerTest, WithoutTheObjectsASettingIsOnlyStored) {
    // No main camera, spawner, vehicle camera, spawned car or quality behaviour in this scene.
    SettingManager& panel = ctx.OpenPanel();
    // Each of these calls also has something to apply beyond the profile. The missing object must
    // be passed over without a crash, and the value must still be stored.
    panel.cameraSlider->SetValue(800.0f);
    panel.SetControlType(1);
    panel.autoFocusToggle->SetIsOn(false);
    panel.SetQualityLevel(0);
    panel.mirrorToggle->SetIsOn(true);
    EXPECT_EQ(DataManager::GetCameraDistance(), 800);
    EXPECT_EQ(DataManager::GetControlType(), 1);
    EXPECT_EQ(DataManager::GetAutoFocus(), 0);
    EXPECT_EQ(DataManager::GetQualityLevel(), 0);
    EXPECT_EQ(DataManager::GetMirror(), 1);
}

TEST_F(SettingManagerTest, TheBuiltChoiceButtonsCallTheirOperations) {
    SettingManager& panel = ctx.BuildPanel();
    ctx.panel->panel.SetActive(true);
    ctx.Frames(1);
    // Pressing the built buttons, found by name, checks the wiring that the direct calls in the
    // other tests skip. Renaming these objects in the panel's builder breaks this test.
    engine::Entity* tilt = ctx.Scene().Find("TiltControl");
    ASSERT_NE(tilt, nullptr);
    tilt->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(DataManager::GetControlType(), 1);
    ctx.Scene().Find("HighQuality")->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(DataManager::GetQualityLevel(), 2);
    EXPECT_TRUE(Enabled(panel.high));
}

}  // namespace
