/*
 * Rewrites the car's input each frame from the keyboard, then lets the controller and the
 * on-screen controls raise it. The writing flag records whether this driver owns the input, so
 * that it is released once on handing over and left alone afterwards. Gear changes are counted
 * presses, not held states.
 */
#include "packages/vehicle/PlayerDriver.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Entity.h"
#include "engine/input/Input.h"
#include "engine/math/Scalar.h"
#include "packages/vehicle/DrivingBot.h"
#include "packages/vehicle/OnScreenControls.h"
#include "packages/vehicle/VehicleController.h"

namespace vehicle {
namespace {

using engine::ControllerAxis;
using engine::ControllerButton;
using engine::KeyCode;

bool Either(const engine::Input& in, KeyCode a, KeyCode b) {
    return in.GetKey(a) || in.GetKey(b);
}

}  // namespace

// Without the release the car would keep the last pedals and steering. If something else is
// driving, its input is not touched.
void PlayerDriver::OnDisable() {
    if (!writing) return;
    if (auto* car = GetEntity().GetComponent<VehicleController>()) car->Input().Release();
    writing = false;
}

void PlayerDriver::OnUpdate() {
    VehicleController* car = GetEntity().GetComponent<VehicleController>();
    if (!car) return;
    const DrivingBot* bot = GetEntity().GetComponent<DrivingBot>();
    if ((bot && bot->Drives()) || !car->IsControllable()) {
        // Released in the first such frame only; repeating it would wipe what the bot writes.
        if (writing) car->Input().Release();
        writing = false;
        return;
    }
    writing = true;
    const engine::Input& in = engine::Input::Current();
    VehicleInput& out = car->Input();

    // Plain assignment drops last frame's values. Taking the maximum here too would leave a pedal
    // stuck down.
    out.throttle = Either(in, KeyCode::W, KeyCode::UpArrow) ? 1.0f : 0.0f;
    out.brake = Either(in, KeyCode::S, KeyCode::DownArrow) ? 1.0f : 0.0f;
    out.steer = engine::Clamp(in.GetAxis("Horizontal"), -1.0f, 1.0f);
    out.handbrake = in.GetKey(KeyCode::Space);
    out.nitro = Either(in, KeyCode::LeftShift, KeyCode::RightShift);
    // Q and T work the car's lights, H the horn: the gears sit on X (up) and Z (down).
    if (in.GetKeyDown(KeyCode::X)) out.PressGearUp();
    if (in.GetKeyDown(KeyCode::Z)) out.PressGearDown();

    if (in.ControllerConnected()) {
        // A trigger at 0.4 gives 0.4 alone, but cannot weaken a key's 1.0.
        out.throttle = std::max(out.throttle, in.GetControllerAxis(ControllerAxis::RightTrigger));
        out.brake = std::max(out.brake, in.GetControllerAxis(ControllerAxis::LeftTrigger));
        out.handbrake = out.handbrake || in.GetControllerButton(ControllerButton::B);
        out.nitro = out.nitro || in.GetControllerButton(ControllerButton::X);
        if (in.GetControllerButtonDown(ControllerButton::RightShoulder)) out.PressGearUp();
        if (in.GetControllerButtonDown(ControllerButton::LeftShoulder)) out.PressGearDown();
    }

    if (const OnScreenControls* controls = OnScreenControls::Active().Get()) {
        const VehicleInput& screen = controls->Output();
        out.throttle = std::max(out.throttle, screen.throttle);
        out.brake = std::max(out.brake, screen.brake);
        // Compared by size, with the sign kept: -1 from the keys beats 0.5 from the wheel, and
        // opposite sources are not added up. On a tie the earlier value stays.
        if (std::fabs(screen.steer) > std::fabs(out.steer)) out.steer = screen.steer;
        out.handbrake = out.handbrake || screen.handbrake;
        out.nitro = out.nitro || screen.nitro;
    }
}

}  // namespace vehicle
