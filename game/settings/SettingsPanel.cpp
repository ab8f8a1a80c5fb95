#include "game/settings/SettingsPanel.h"

#include <string>
#include <utility>

#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiBuilder.h"
#include "game/settings/SettingManager.h"

namespace game {
namespace {

using engine::RectLayout;
using engine::UiBuilder;
using engine::Vector2;

// The canvas takes the screen's own resolution, so the panel keeps one size in pixels, small enough
// for a 1024 x 720 screen: its columns are placed in pixels from its left edge, its rows at fractions
// of its height. The left part holds the rows with choices and sliders, the right column the five
// on/off toggles.
constexpr float kLabelX = 24.0f;         // left edge of the row labels
constexpr float kFirstChoiceX = 365.0f;  // centre of the first choice
constexpr float kChoiceStep = 120.0f;
constexpr float kSliderRowX = 485.0f;  // centre of the slider rows, as wide as the three choices
constexpr float kToggleX = 715.0f;     // centre of the toggle boxes; their labels run to the right
constexpr float kTopRowY = 0.78f;
constexpr float kRowStep = 0.14f;
constexpr int kRowFontSize = 26;
constexpr int kChoiceFontSize = 22;
constexpr Vector2 kLabelSize{270.0f, 60.0f};
constexpr Vector2 kChoiceSize{110.0f, 60.0f};
constexpr Vector2 kRowSize{350.0f, 60.0f};
constexpr float kSliderWidth = 240.0f;
constexpr Vector2 kToggleSize{50.0f, 50.0f};

// At x pixels from the panel's left edge, at the row's height, with the element's pivot there.
RectLayout Place(float x, int row, Vector2 size, Vector2 pivot = {0.5f, 0.5f}) {
    RectLayout layout;
    layout.anchorMin = layout.anchorMax = {0.0f, kTopRowY - kRowStep * static_cast<float>(row)};
    layout.pivot = pivot;
    layout.anchoredPosition = {x, 0.0f};
    layout.sizeDelta = size;
    return layout;
}

RectLayout ChoiceAt(int row, int column) {
    return Place(kFirstChoiceX + kChoiceStep * static_cast<float>(column), row, kChoiceSize);
}

// Runs fn(manager, args...) on every event; nothing once the panel is gone.
template <class Event, class Fn>
void Bind(Event& event, SettingManager& manager, Fn fn) {
    event.AddListener([ref = engine::Ref<SettingManager>(&manager), fn = std::move(fn)](auto&&...) {
        if (SettingManager* live = ref.Get()) fn(*live);
    });
}

engine::Text& RowLabel(engine::Entity& panel, std::string name, int row, std::string text) {
    return UiBuilder::MakeText(panel, std::move(name), Place(kLabelX, row, kLabelSize, {0.0f, 0.5f}),
                               std::move(text), kRowFontSize, engine::TextAnchor::MiddleLeft);
}

// A choice button with its marker, a bar along its bottom edge that is enabled while it is chosen.
engine::Image& Choice(engine::Entity& panel, std::string name, const RectLayout& layout, std::string label,
                      SettingManager& manager, void (SettingManager::*choose)(int), int index) {
    engine::Button& choice = UiBuilder::MakeButton(panel, name, layout, std::move(label));
    UiBuilder::LabelOf(choice.GetEntity())->fontSize = kChoiceFontSize;
    Bind(choice.onClick, manager, [choose, index](SettingManager& m) { (m.*choose)(index); });
    engine::Image& marker =
        UiBuilder::MakeImage(choice.GetEntity(), name + "Marker",
                             RectLayout::At({0.5f, 0.0f}, {0.0f, 4.0f}, {kChoiceSize.x - 20.0f, 8.0f}), {},
                             UiBuilder::kAccentColor);
    marker.raycastTarget = false;
    marker.SetEnabled(false);
    return marker;
}

struct SliderRow {
    engine::Entity& row;
    engine::Slider& slider;
    engine::Text& value;
};

// A group with the slider, starting at its minimum, and to its right the text of its value.
SliderRow MakeSliderRow(engine::Entity& panel, const std::string& name, int rowIndex, float minValue,
                        float maxValue, SettingManager& manager, void (SettingManager::*changed)()) {
    engine::Entity& row = UiBuilder::MakeGroup(panel, name, Place(kSliderRowX, rowIndex, kRowSize));
    engine::Slider& slider = UiBuilder::MakeSlider(
        row, name + "Slider", RectLayout::At({0.0f, 0.5f}, {0.0f, 0.0f}, {kSliderWidth, 28.0f}), minValue,
        maxValue, minValue);
    Bind(slider.onValueChanged, manager, [changed](SettingManager& m) { (m.*changed)(); });
    engine::Text& text =
        UiBuilder::MakeText(row, name + "Value", RectLayout::At({1.0f, 0.5f}, {0.0f, 0.0f}, {100.0f, 60.0f}),
                            "", kRowFontSize, engine::TextAnchor::MiddleRight);
    return {row, slider, text};
}

engine::Toggle& OnOff(engine::Entity& parent, std::string name, const RectLayout& layout, std::string label,
                      SettingManager& manager, void (SettingManager::*flip)()) {
    engine::Toggle& toggle = UiBuilder::MakeToggle(parent, std::move(name), layout, std::move(label), false);
    Bind(toggle.onValueChanged, manager, [flip](SettingManager& m) { (m.*flip)(); });
    return toggle;
}

void MakeSoundAndSchemes(engine::Entity& panel, SettingManager& manager,
                         const SettingsPanelSettings& settings) {
    RowLabel(panel, "SoundLabel", 0, "SOUND");
    engine::Button& sound =
        UiBuilder::MakeButton(panel, "SoundButton", Place(kFirstChoiceX, 0, {70.0f, 60.0f}), "");
    if (auto* image = sound.GetComponent<engine::Image>()) {
        image->color = engine::kColorWhite;  // the picture as drawn
        image->sprite = settings.soundImages[0];
    }
    Bind(sound.onClick, manager, [](SettingManager& m) { m.SoundToggle(); });
    manager.soundButton = &sound;
    manager.soundImages = settings.soundImages;

    RowLabel(panel, "ControlLabel", 1, "CONTROLS");
    manager.button = &Choice(panel, "ButtonsControl", ChoiceAt(1, 0), "BUTTONS", manager,
                             &SettingManager::SetControlType, 0);
    manager.accel =
        &Choice(panel, "TiltControl", ChoiceAt(1, 1), "TILT", manager, &SettingManager::SetControlType, 1);
    manager.Steering =
        &Choice(panel, "WheelControl", ChoiceAt(1, 2), "WHEEL", manager, &SettingManager::SetControlType, 2);
}

void MakeSliders(engine::Entity& panel, SettingManager& manager, const SettingsPanelSettings& settings) {
    // The tilt row and the button row share a place: one of them shows, by the control scheme.
    manager.gyroTitleText = &RowLabel(panel, "GyroTitle", 2, "TILT SENSITIVITY").GetEntity();
    manager.uiTitleText = &RowLabel(panel, "UiTitle", 2, "STEER SENSITIVITY").GetEntity();
    SliderRow gyro =
        MakeSliderRow(panel, "GyroSensitivity", 2, settings.sensitivityMinimum,
                      settings.gyroSensitivityMaximum, manager, &SettingManager::SetGyroSensitivity);
    manager.gyroSlider = &gyro.row;
    manager.gyroSensitivitySlider = &gyro.slider;
    manager.sensitivityText = &gyro.value;

    SliderRow buttons =
        MakeSliderRow(panel, "ButtonSensitivity", 2, settings.sensitivityMinimum,
                      settings.buttonSensitivityMaximum, manager, &SettingManager::SetButtonSensitivity);
    manager.buttonSlider = &buttons.row;
    manager.buttonSensitivitySlider = &buttons.slider;
    manager.buttonsensitivityText = &buttons.value;

    RowLabel(panel, "CameraLabel", 3, "VIEW DISTANCE");
    SliderRow camera =
        MakeSliderRow(panel, "CameraDistance", 3, SettingManager::kViewDistanceMinimum,
                      settings.cameraDistanceMaximum, manager, &SettingManager::SetCameraDistance);
    manager.cameraSlider = &camera.slider;
    manager.cameraDistanceText = &camera.value;
}

void MakeQualityAndToggles(engine::Entity& panel, SettingManager& manager) {
    RowLabel(panel, "QualityLabel", 4, "QUALITY");
    manager.low =
        &Choice(panel, "LowQuality", ChoiceAt(4, 0), "LOW", manager, &SettingManager::SetQualityLevel, 0);
    manager.meduim = &Choice(panel, "MediumQuality", ChoiceAt(4, 1), "MEDIUM", manager,
                             &SettingManager::SetQualityLevel, 1);
    manager.high =
        &Choice(panel, "HighQuality", ChoiceAt(4, 2), "HIGH", manager, &SettingManager::SetQualityLevel, 2);

    // Each toggle's label sits to the right of its box.
    engine::Entity& shadowRow = UiBuilder::MakeGroup(panel, "ShadowRow", Place(kToggleX, 0, kToggleSize));
    manager.shadowToggle = &OnOff(shadowRow, "ShadowToggle", RectLayout::Centered({0.0f, 0.0f}, kToggleSize),
                                  "SHADOWS", manager, &SettingManager::SetShadow);
    manager.shadowToggleGameobject = &shadowRow;
    manager.mirrorToggle = &OnOff(panel, "MirrorToggle", Place(kToggleX, 1, kToggleSize), "MIRRORS", manager,
                                  &SettingManager::SetMirror);
    manager.autoFocusToggle = &OnOff(panel, "AutoFocusToggle", Place(kToggleX, 2, kToggleSize), "AUTO FOCUS",
                                     manager, &SettingManager::SetAutoFocus);
    manager.gearToggle = &OnOff(panel, "GearToggle", Place(kToggleX, 3, kToggleSize), "GEAR SHIFT", manager,
                                &SettingManager::SetGear);
    manager.fullscreenToggle = &OnOff(panel, "FullscreenToggle", Place(kToggleX, 4, kToggleSize),
                                      "FULLSCREEN", manager, &SettingManager::SetFullscreen);
}

}  // namespace

SettingsPanel BuildSettingsPanel(engine::Entity& parent, const SettingsPanelSettings& settings) {
    engine::Entity& panel = UiBuilder::MakeDialog(parent, "SettingPanel", settings.layout);
    UiBuilder::MakeText(panel, "Title", RectLayout::At({0.5f, 1.0f}, {0.0f, -20.0f}, {800.0f, 70.0f}),
                        "SETTINGS", 48);
    SettingManager& manager = panel.AddComponent<SettingManager>();
    MakeSoundAndSchemes(panel, manager, settings);
    MakeSliders(panel, manager, settings);
    MakeQualityAndToggles(panel, manager);
    engine::Button& close = UiBuilder::MakeButton(
        panel, "CloseSettingButton", RectLayout::At({0.5f, 0.0f}, {0.0f, 20.0f}, {220.0f, 70.0f}), "CLOSE");
    panel.SetActive(false);
    return {panel, manager, close};
}

}  // namespace game
