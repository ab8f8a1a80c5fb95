/*
 * Builds the touch controls as a tree of UI groups and, once a frame, turns what is pressed into
 * one VehicleInput that PlayerDriver merges into the car's input. OnUpdate first decides whether
 * touch or another device is driving, then shows or hides the groups, then reads pedals and
 * steering, and turns the wheel's picture last, after the wheel's angle has been updated. Gear
 * shifts take another path: their buttons count a press directly on the player's car and never
 * pass through the output. The enabled instance registers itself in a static reference, which is
 * how other code finds it.
 */
#include "packages/vehicle/OnScreenControls.h"

#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Interpolation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuilder.h"
#include "packages/vehicle/SteeringWheel.h"
#include "packages/vehicle/VehicleController.h"
#include "packages/vehicle/VehicleSettings.h"
#include "packages/vehicle/VehicleSpawner.h"

namespace vehicle {
namespace {

using engine::RectLayout;
using engine::UiBuilder;
using engine::Vector2;

// One slot for the whole program, created on first use. The controls enabled last hold it.
engine::Ref<OnScreenControls>& ActiveControls() {
    static engine::Ref<OnScreenControls> active;
    return active;
}

bool Held(const engine::Ref<engine::Button>& button) {
    return button && button->IsUsable() && button->IsPressed();
}

// ShowScheme runs every frame, so SetActive is called just when the state really changes. An empty
// group is skipped.
void SetShown(const engine::Ref<engine::Entity>& group, bool shown) {
    if (group && group->ActiveSelf() != shown) group->SetActive(shown);
}

// Reacts to the start of a press, not to one being held, so a finger resting on the screen does
// not keep overruling the keyboard.
bool PointerOrTouchBegan(const engine::Input& in) {
    for (int button = 0; button < engine::Input::kPointerButtons; ++button) {
        if (in.GetPointerButtonDown(button)) return true;
    }
    for (const engine::Touch& touch : in.Touches()) {
        if (touch.phase == engine::TouchPhase::Began) return true;
    }
    return false;
}

// A driving key held, or a controller's stick, trigger or driving button in use.
bool KeyboardOrControllerDrives(const engine::Input& in) {
    using engine::KeyCode;
    for (KeyCode key : {KeyCode::W, KeyCode::A, KeyCode::S, KeyCode::D, KeyCode::UpArrow, KeyCode::DownArrow,
                        KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::Space, KeyCode::LeftShift,
                        KeyCode::RightShift, KeyCode::X, KeyCode::Z}) {
        if (in.GetKey(key)) return true;
    }
    if (!in.ControllerConnected()) return false;
    using engine::ControllerAxis;
    using engine::ControllerButton;
    // The thresholds keep a stick slightly off centre, or a trigger that does not quite return to
    // zero, from hiding the controls.
    if (std::fabs(in.GetControllerAxis(ControllerAxis::LeftX)) > engine::Input::kStickDeadZone ||
        in.GetControllerAxis(ControllerAxis::LeftTrigger) > 0.1f ||
        in.GetControllerAxis(ControllerAxis::RightTrigger) > 0.1f)
        return true;
    for (ControllerButton button : {ControllerButton::B, ControllerButton::X, ControllerButton::LeftShoulder,
                                    ControllerButton::RightShoulder}) {
        if (in.GetControllerButton(button)) return true;
    }
    return false;
}

}  // namespace

engine::Ref<OnScreenControls> OnScreenControls::Active() {
    return ActiveControls();
}

void OnScreenControls::OnEnable() {
    ActiveControls() = this;
}

void OnScreenControls::OnDisable() {
    // If other controls were enabled after these, they own the slot by now, and disabling these
    // must not unregister them.
    if (ActiveControls() == this) ActiveControls().Reset();
    output.Release();
}

OnScreenControls& OnScreenControls::Build(engine::Entity& parent, int scheme) {
    // Laid out in pixels for screens from 1024 x 720 up: steering at the bottom left, pedals at the
    // bottom right, all in the lower 380 px, which leaves the top right for a HUD corner.
    engine::Entity& root = UiBuilder::MakeGroup(parent, "DrivingControls", RectLayout::Stretch());
    auto& controls = root.AddComponent<OnScreenControls>();
    const Vector2 bottomLeft{0.0f, 0.0f};
    const Vector2 bottomRight{1.0f, 0.0f};

    engine::Entity& buttons = UiBuilder::MakeGroup(root, "ButtonSteering", RectLayout::Stretch());
    controls.steerLeft =
        &UiBuilder::MakeButton(buttons, "SteerLeft", RectLayout::At(bottomLeft, {40, 40}, {160, 160}), "<");
    controls.steerRight =
        &UiBuilder::MakeButton(buttons, "SteerRight", RectLayout::At(bottomLeft, {220, 40}, {160, 160}), ">");
    controls.buttonSteering = &buttons;

    engine::Entity& wheelGroup = UiBuilder::MakeGroup(root, "WheelSteering", RectLayout::Stretch());
    engine::Image& wheelImage =
        UiBuilder::MakeImage(wheelGroup, "SteeringWheel", RectLayout::At(bottomLeft, {40, 40}, {320, 320}),
                             engine::Sprite("controls/steering_wheel"));
    controls.wheel = &wheelImage.GetEntity().AddComponent<SteeringWheel>();
    controls.wheelSteering = &wheelGroup;

    engine::Entity& pedals = UiBuilder::MakeGroup(root, "Pedals", RectLayout::Stretch());
    controls.throttle =
        &UiBuilder::MakeButton(pedals, "Throttle", RectLayout::At(bottomRight, {-40, 40}, {160, 240}), "GO");
    // The offsets count from the right edge: the throttle covers 40 to 200 px, the brake 220 to
    // 380 and the handbrake 400 to 540, which leaves 20 px between neighbours.
    controls.brake =
        &UiBuilder::MakeButton(pedals, "Brake", RectLayout::At(bottomRight, {-220, 40}, {160, 180}), "BRAKE");
    controls.handbrake = &UiBuilder::MakeButton(pedals, "Handbrake",
                                                RectLayout::At(bottomRight, {-400, 40}, {140, 120}), "HAND");
    controls.nitro =
        &UiBuilder::MakeButton(pedals, "Nitro", RectLayout::At(bottomRight, {-220, 240}, {160, 120}), "NOS");
    controls.pedals = &pedals;

    engine::Entity& gears = UiBuilder::MakeGroup(root, "GearShift", RectLayout::Stretch());
    controls.gearUp =
        &UiBuilder::MakeButton(gears, "GearUp", RectLayout::At(bottomRight, {-400, 290}, {140, 90}), "+");
    controls.gearDown =
        &UiBuilder::MakeButton(gears, "GearDown", RectLayout::At(bottomRight, {-400, 180}, {140, 90}), "-");
    // The car is looked up at each click instead of being captured here, so the buttons keep
    // working when the player's car is replaced and do nothing while there is none.
    controls.gearUp->onClick.AddListener([] {
        if (auto car = VehicleSpawner::PlayerVehicle()) car->Input().PressGearUp();
    });
    controls.gearDown->onClick.AddListener([] {
        if (auto car = VehicleSpawner::PlayerVehicle()) car->Input().PressGearDown();
    });
    controls.gearShift = &gears;
    gears.SetActive(false);

    // Has to come after the groups are assigned: ShowScheme skips empty references, so an earlier
    // call would leave the groups as they were made.
    controls.SetScheme(scheme);
    return controls;
}

void OnScreenControls::SetScheme(int value) {
    scheme = value;
    ShowScheme();
}

// Tilt has no group of its own, so under that scheme the pedals alone are shown. The gear buttons
// are left to OnUpdate, because they also depend on the car's mode.
void OnScreenControls::ShowScheme() {
    SetShown(buttonSteering, touchDriving && scheme == VehicleSpawner::kSchemeButtons);
    SetShown(wheelSteering, touchDriving && scheme == VehicleSpawner::kSchemeWheel);
    SetShown(pedals,
             touchDriving && scheme >= VehicleSpawner::kSchemeButtons && scheme < VehicleSpawner::kSchemeNone);
}

// With neither kind of input the last choice stands. A click while W is held shows the controls
// for that frame only: in the next one the click is no longer new, W still counts, and they hide
// again.
void OnScreenControls::FollowInputDevice() {
    const engine::Input& in = engine::Input::Current();
    // A click or touch brings the controls back (on them or anywhere); the keys hide them again.
    if (PointerOrTouchBegan(in)) {
        touchDriving = true;
    } else if (KeyboardOrControllerDrives(in)) {
        touchDriving = false;
    }
}

void OnScreenControls::TurnWheelPicture() {
    SteeringWheel* steering = wheel.Get();
    if (!steering) return;
    auto* picture = steering->GetEntity().GetComponent<engine::Image>();
    if (!picture) return;
    // The car's input holds the steering of whichever source turned furthest, the wheel's own included.
    const VehicleController* car = VehicleSpawner::PlayerVehicle().Get();
    // While held, the picture follows the finger even if another source steers further. Let go, it
    // shows the car: with the wheel at 0.5 and a key steering 1, the picture goes to 180 degrees,
    // not 90.
    const float steer = steering->IsHeld() || !car ? steering->Steer() : car->Input().steer;
    picture->rotation = steer * SteeringWheel::kMaxAngle;
}

// Call it once a frame: the button scheme advances a ramp that starts from the last output, and
// the wheel scheme moves the wheel itself, so a second call would apply the same time twice.
float OnScreenControls::Steering(float seconds) {
    const VehicleSettings& settings = VehicleSettings::Current();
    switch (scheme) {
        case VehicleSpawner::kSchemeButtons: {
            // Both buttons held cancel out to 0. The sensitivity is the change of steering per
            // second: at 2, going from the middle to full lock takes half a second, and from lock
            // to lock a full one.
            const float target = (Held(steerRight) ? 1.0f : 0.0f) - (Held(steerLeft) ? 1.0f : 0.0f);
            return engine::MoveTowards(output.steer, target, settings.buttonSensitivity * seconds);
        }
        case VehicleSpawner::kSchemeTilt:
            // Tilted to the right, gravity pulls toward the screen's right edge: x > 0 steers right.
            return engine::Clamp(engine::Input::Current().Acceleration().x * settings.tiltSensitivity, -1.0f,
                                 1.0f);
        case VehicleSpawner::kSchemeWheel:
            if (!wheel) return 0.0f;
            // Recentring comes before the read, so the returned value already includes this
            // frame's turn back toward the middle.
            wheel->Recentre(seconds, settings.buttonSensitivity);
            return wheel->Steer();
        default:
            return 0.0f;
    }
}

void OnScreenControls::OnUpdate() {
    FollowInputDevice();
    ShowScheme();
    const VehicleController* car = VehicleSpawner::PlayerVehicle().Get();
    SetShown(gearShift, touchDriving && scheme != VehicleSpawner::kSchemeNone && car && car->IsSemiAutomatic());

    // Steering is worked out even while the controls are hidden, so a button ramp still runs back
    // to zero and tilting, which needs no widget, goes on steering.
    output.steer = Steering(engine::Time::DeltaTime());
    output.throttle = Held(throttle) ? 1.0f : 0.0f;
    output.brake = Held(brake) ? 1.0f : 0.0f;
    output.handbrake = Held(handbrake);
    output.nitro = Held(nitro);
    TurnWheelPicture();
}

}  // namespace vehicle
