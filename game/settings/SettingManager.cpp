/*
 * Runs the settings panel: the Show methods bring the widgets in line with the stored settings,
 * and the setters store a new choice and pass it to the live object it concerns, where there is
 * one. Shadow, mirror, auto focus and gear also have a mirror in StaticVar, and their setters flip
 * that mirror instead of reading the toggle. UpdateSettingSprite copies stored values into the
 * mirrors, so it has to run before those setters for a flip to start from the stored choice.
 */
#include "game/settings/SettingManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/QualitySettings.h"
#include "game/garage/CarUpgradeID.h"
#include "game/profile/DataManager.h"
#include "game/profile/StaticVar.h"
#include "game/settings/QualityMaterialSetting.h"
#include "game/settings/WindowSetting.h"
#include "packages/vehicle/VehicleCamera.h"
#include "packages/vehicle/VehicleSettings.h"
#include "packages/vehicle/VehicleSpawner.h"

namespace game {
namespace {

void SetShown(const engine::Ref<engine::Entity>& entity, bool shown) {
    if (entity) entity->SetActive(shown);
}

// Enables the marker of the chosen one of three and disables the others; a choice outside 0 to 2
// changes none of them and returns false.
bool ShowChosen(const std::array<engine::Ref<engine::Image>, 3>& markers, int chosen) {
    if (chosen < 0 || chosen > 2) return false;
    for (int i = 0; i < 3; ++i) {
        // An unassigned marker is skipped, yet the choice still counts as shown.
        if (engine::Image* marker = markers[std::size_t(i)].Get()) marker->SetEnabled(i == chosen);
    }
    return true;
}

}  // namespace

void SettingManager::OnStart() {
    UpdateSettingSprite();
}

std::string SettingManager::TwoDecimals(float value) {
    // The largest float has 39 digits before the point, which with sign, point and two decimals
    // makes 43 characters, so the buffer suffices. to_chars ignores the locale: 0.5 is "0.50"
    // everywhere.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    return std::string(buffer, result.ptr);
}

bool SettingManager::OnSecondMap() const {
    return IsSecondMap(engine::Engine::Current().Scenes().ActiveBuildIndex());
}

// Widgets are set without notifying, so showing the stored values does not run the setters and
// rewrite them. A setter that calls this must store first, since everything is read back from
// there.
void SettingManager::UpdateSettingSprite() {
    ShowViewDistance();
    ShowSensitivity(gyroSensitivitySlider.Get(), sensitivityText.Get(), DataManager::GetGyroSensitivity());
    ShowSensitivity(buttonSensitivitySlider.Get(), buttonsensitivityText.Get(),
                    DataManager::GetButtonSensitivity());
    ShowSound();
    ShowControlType();
    ShowQuality();
    ShowOnOff(mirrorToggle.Get(), StaticVar::mirror, DataManager::GetMirror());
    ShowOnOff(gearToggle.Get(), StaticVar::gear, DataManager::GetGear());
    ShowOnOff(autoFocusToggle.Get(), StaticVar::autoFocus, DataManager::GetAutoFocus());
    if (engine::Toggle* toggle = fullscreenToggle.Get())
        toggle->SetIsOnWithoutNotify(WindowSetting::GetFullscreen());
}

void SettingManager::ShowViewDistance() {
    engine::Slider* slider = cameraSlider.Get();
    if (!slider) return;
    // On the second map, with its minimum of 500, a stored 300 first puts the slider at 500, so
    // raising the range does not find the value outside it.
    const float minimum = OnSecondMap() ? kSecondMapViewDistanceMinimum : kViewDistanceMinimum;
    const auto stored = static_cast<float>(DataManager::GetCameraDistance());
    // The value is moved into the new range before the range changes, so that no handler runs and
    // the stored distance is only shown, not rewritten.
    slider->SetValueWithoutNotify(std::max(stored, minimum));
    slider->SetMinValue(minimum);
    slider->SetValueWithoutNotify(stored);
    // Read back from the slider, so that text and slider agree even when the stored distance lies
    // outside the range.
    if (cameraDistanceText) cameraDistanceText->text = StaticVar::GeneralFormat(slider->Value());
}

void SettingManager::ShowSensitivity(engine::Slider* slider, engine::Text* text, float stored) {
    if (!slider) return;
    slider->SetValueWithoutNotify(stored);
    if (text) text->text = StaticVar::GeneralFormat(slider->Value());
}

void SettingManager::ShowSound() {
    engine::Image* image = soundButton ? soundButton->GetComponent<engine::Image>() : nullptr;
    if (image) image->sprite = soundImages[DataManager::GetSound() ? 0 : 1];
}

void SettingManager::ShowControlType() {
    const int scheme = DataManager::GetControlType();
    // 0 is buttons, 1 tilt and 2 the wheel; with any other stored value the markers and sliders
    // stay as they were.
    if (!ShowChosen({button, accel, Steering}, scheme)) return;
    // Tilt steering has its own sensitivity; buttons and the wheel share the other.
    SetShown(gyroSlider, scheme == 1);
    SetShown(gyroTitleText, scheme == 1);
    SetShown(buttonSlider, scheme != 1);
    SetShown(uiTitleText, scheme != 1);
}

void SettingManager::ShowQuality() {
    const int level = DataManager::GetQualityLevel();
    if (!ShowChosen({low, meduim, high}, level)) return;
    // The shadow toggle is shown only at high, and its mirror is refreshed only there too.
    SetShown(shadowToggleGameobject, level == 2);
    if (level == 2) ShowOnOff(shadowToggle.Get(), StaticVar::shadow, DataManager::GetShadow());
}

void SettingManager::ShowOnOff(engine::Toggle* toggle, bool& mirror, int stored) {
    // Any value but 0 or 1 leaves both the toggle and the mirror as they were.
    if (stored != 0 && stored != 1) return;
    if (toggle) toggle->SetIsOnWithoutNotify(stored == 1);
    mirror = stored == 1;
}

void SettingManager::SoundToggle() {
    // No car is told here: DrivingSettingsApplier reads the stored value on every physics step.
    DataManager::SetSound(!DataManager::GetSound());
    ShowSound();
}

void SettingManager::SetControlType(int index) {
    DataManager::SetControlType(index);
    // In a scene without a spawner the scheme is just stored; DrivingSettingsApplier hands it over
    // when a drive starts.
    if (auto* spawner = GetScene().FindObjectOfType<vehicle::VehicleSpawner>()) {
        spawner->SetControllerScheme(index);
    }
    UpdateSettingSprite();
}

void SettingManager::SetGyroSensitivity() {
    StoreSensitivity(gyroSensitivitySlider.Get(), sensitivityText.Get(), &DataManager::SetGyroSensitivity,
                     &DataManager::GetGyroSensitivity, vehicle::VehicleSettings::Current().tiltSensitivity);
}

void SettingManager::SetButtonSensitivity() {
    StoreSensitivity(buttonSensitivitySlider.Get(), buttonsensitivityText.Get(),
                     &DataManager::SetButtonSensitivity, &DataManager::GetButtonSensitivity,
                     vehicle::VehicleSettings::Current().buttonSensitivity);
}

void SettingManager::StoreSensitivity(engine::Slider* slider, engine::Text* text, bool (*store)(float),
                                      float (*stored)(), float& platform) {
    if (!slider) return;
    store(slider->Value());
    if (text) text->text = TwoDecimals(slider->Value());
    // Taken from the store rather than from the slider, so that the vehicle package and the
    // profile hold the same number.
    platform = stored();
}

void SettingManager::SetCameraDistance() {
    engine::Slider* slider = cameraSlider.Get();
    if (!slider) return;
    // Cut to whole metres, not rounded: 749.9 becomes 749.
    const auto distance = static_cast<std::int32_t>(std::trunc(slider->Value()));  // m
    DataManager::SetCameraDistance(distance);
    // Only the camera's distance is clamped on the second map: 300 is passed to the store as 300,
    // while the camera gets 500.
    float farClip = static_cast<float>(distance);
    if (OnSecondMap()) {
        slider->SetMinValue(kSecondMapViewDistanceMinimum);
        // A slider maximum below 500 would be a misconfigured panel; the minimum still holds.
        farClip = std::clamp(farClip, kSecondMapViewDistanceMinimum,
                             std::max(kSecondMapViewDistanceMinimum, slider->MaxValue()));
    } else {
        slider->SetMinValue(kViewDistanceMinimum);
    }
    if (engine::Camera* camera = engine::Camera::Main()) camera->SetFarClipPlane(farClip);
    if (cameraDistanceText) cameraDistanceText->text = StaticVar::GeneralFormat(slider->Value());
}

void SettingManager::SetQualityLevel(int index) {
    DataManager::SetQualityLevel(index);
    // Has to come before the redraw, because low and medium reset the stored shadow choice.
    // Without a driving scene the level waits in the profile for the next one's OnStart.
    if (QualityMaterialSetting* quality = QualityMaterialSetting::Instance.Get())
        quality->SetQualityLevel(index);
    UpdateSettingSprite();
}

void SettingManager::SetShadow() {
    StaticVar::shadow = !StaticVar::shadow;
    engine::QualitySettings& quality = engine::QualitySettings::Current();
    if (StaticVar::shadow) {
        DataManager::SetShadow(1);
        quality.SetShadows(engine::ShadowQuality::All);
    } else {
        quality.SetShadows(engine::ShadowQuality::Disable);
        DataManager::SetShadow(0);
    }
}

void SettingManager::SetMirror() {
    StaticVar::mirror = !StaticVar::mirror;
    DataManager::SetMirror(StaticVar::mirror ? 1 : 0);
    if (CarUpgradeID* car = GetScene().FindObjectOfType<CarUpgradeID>())
        car->ManageCarMirrors(StaticVar::mirror);
}

void SettingManager::SetAutoFocus() {
    StaticVar::autoFocus = !StaticVar::autoFocus;
    DataManager::SetAutoFocus(StaticVar::autoFocus ? 1 : 0);
    // Changes the running camera at once; later drives get the value from
    // DrivingSettingsApplier::OnStart.
    if (auto* camera = GetScene().FindObjectOfType<vehicle::VehicleCamera>())
        camera->autoFocus = StaticVar::autoFocus;
}

void SettingManager::SetGear() {
    StaticVar::gear = !StaticVar::gear;
    // Storing is enough: DrivingSettingsApplier passes the gear to the player's car every frame,
    // where anything but 0 means semi-automatic.
    DataManager::SetGear(StaticVar::gear ? 1 : 0);
}

// Takes the toggle's own state rather than flipping a mirror, so repeating it with the toggle
// unchanged asks for the same mode.
void SettingManager::SetFullscreen() {
    // F11 may have changed the stored choice since the panel showed it: the toggle's state is the
    // player's choice.
    if (engine::Toggle* toggle = fullscreenToggle.Get()) WindowSetting::SetFullscreen(toggle->IsOn());
}

}  // namespace game
