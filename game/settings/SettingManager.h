#pragma once
// The content of the settings panel that the main menu, the garage, the mission menu and the driving
// HUD share: sound, control scheme, the two steering sensitivities, view distance, graphics quality,
// shadows, mirrors, camera auto focus, the gear option and fullscreen (WindowSetting). Every change is stored in the profile at
// once; where the scene holds the object a setting concerns (the spawned car, the vehicle camera, the
// vehicle spawner, the quality behaviour), it is applied to it at once, otherwise that object reads the
// profile when it next starts.
//
// The four toggles flip their run-state mirror (StaticVar shadow, mirror, gear, autoFocus) and store
// the new state; each refresh brings toggle and mirror in line with the stored value, silently.
// The refresh only shows: it sets the sliders without running their handlers, so opening the panel
// never rewrites a stored value.

#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace game {

class SettingManager final : public engine::Behaviour {
public:
    // The second map, in its career (4) and its free ride (6): its view distance is never below 500 m.
    static constexpr int kSecondMapBuildIndex = 4;
    static constexpr int kSecondMapFreeRideBuildIndex = 6;
    static bool IsSecondMap(int buildIndex) {
        return buildIndex == kSecondMapBuildIndex || buildIndex == kSecondMapFreeRideBuildIndex;
    }
    static constexpr float kViewDistanceMinimum = 300.0f;           // m
    static constexpr float kSecondMapViewDistanceMinimum = 500.0f;  // m

    engine::Ref<engine::Button> soundButton;  // its image shows the state
    // Markers of control schemes 0 (buttons), 1 (tilt) and 2 (steering wheel); the chosen one is enabled.
    engine::Ref<engine::Image> button;
    engine::Ref<engine::Image> accel;
    engine::Ref<engine::Image> Steering;
    // Markers of quality levels 0, 1 and 2.
    engine::Ref<engine::Image> low;
    engine::Ref<engine::Image> meduim;
    engine::Ref<engine::Image> high;
    std::array<engine::Sprite, 2> soundImages;  // entry 0 while sound is on, 1 while off
    engine::Ref<engine::Toggle> shadowToggle;
    engine::Ref<engine::Toggle> mirrorToggle;
    engine::Ref<engine::Toggle> gearToggle;
    engine::Ref<engine::Toggle> autoFocusToggle;
    engine::Ref<engine::Toggle> fullscreenToggle;  // stored only: the window follows the stored choice
    engine::Ref<engine::Entity> shadowToggleGameobject;  // the shadow row, shown only at high quality
    engine::Ref<engine::Entity> gyroSlider;              // the tilt-sensitivity row
    engine::Ref<engine::Slider> gyroSensitivitySlider;
    engine::Ref<engine::Text> sensitivityText;
    engine::Ref<engine::Entity> buttonSlider;  // the button-sensitivity row
    engine::Ref<engine::Slider> buttonSensitivitySlider;
    engine::Ref<engine::Text> buttonsensitivityText;
    engine::Ref<engine::Slider> cameraSlider;  // view distance, m
    engine::Ref<engine::Text> cameraDistanceText;
    engine::Ref<engine::Entity> gyroTitleText;
    engine::Ref<engine::Entity> uiTitleText;

    // Shows every stored setting in the panel.
    void UpdateSettingSprite();
    void SoundToggle();
    // 0 on-screen buttons, 1 tilt steering, 2 on-screen steering wheel.
    void SetControlType(int index);
    void SetGyroSensitivity();
    void SetButtonSensitivity();
    void SetCameraDistance();
    // 0 low, 1 medium, 2 high. The engine's own quality level stays as the first start chose it.
    void SetQualityLevel(int index);
    void SetShadow();
    void SetMirror();
    void SetAutoFocus();
    // Only stored: the on-screen driving controls pick it up on their next frame.
    void SetGear();
    // Only stored, from the toggle's own state: the game's window follows it on its next frame.
    void SetFullscreen();

    // Fixed-point text with two decimals, "2.00" for 2, whatever the machine's locale.
    static std::string TwoDecimals(float value);

protected:
    void OnStart() override;

private:
    bool OnSecondMap() const;
    void ShowViewDistance();
    void ShowSensitivity(engine::Slider* slider, engine::Text* text, float stored);
    // Stores the slider's value, shows it with two decimals and gives the stored value to the platform.
    static void StoreSensitivity(engine::Slider* slider, engine::Text* text, bool (*store)(float),
                                 float (*stored)(), float& platform);
    void ShowSound();
    void ShowControlType();
    void ShowQuality();
    // Sets the toggle and its mirror to a stored 1 or 0; any other value changes neither.
    static void ShowOnOff(engine::Toggle* toggle, bool& mirror, int stored);
};

}  // namespace game
