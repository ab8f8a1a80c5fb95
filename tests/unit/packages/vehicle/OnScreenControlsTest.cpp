/*
 * Drives a spawned car through simulated touches, tilt, keys, a game controller and a bot, and
 * checks what reaches the car's input. The fixture spawns the player's car first and then builds
 * the controls on a canvas, so both share one scene. Input flows from the UI or input state into
 * the controls' output or the player driver, and from there into the car, which is why tests run a
 * frame or more between an action and its check. Further tests cover which controls are visible
 * under each scheme and which source wins when several could steer.
 */
#include <cmath>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSystem.h"
#include "packages/vehicle/DrivingBot.h"
#include "packages/vehicle/OnScreenControls.h"
#include "packages/vehicle/PlayerDriver.h"
#include "packages/vehicle/SteeringWheel.h"
#include "tests/unit/packages/vehicle/VehicleScene.h"

namespace {

using engine::KeyCode;
using engine::Vector2;
using safar::testing::VehicleScene;
using vehicle::OnScreenControls;
using vehicle::VehicleController;
using vehicle::VehicleSettings;
using vehicle::VehicleSpawner;

class OnScreenControlsTest : public ::testing::Test, public VehicleScene {
protected:
    OnScreenControlsTest() {
        Ground(400.0f);
        spawner = &Make("Spawner").AddComponent<VehicleSpawner>();
        spawner->vehicles.push_back([](engine::Scene& scene) -> engine::Entity& {
            return vehicle::CarBuilder::BuildChassis(scene, "PlayerCar", {});
        });
        // Spawning has to come before PlayerVehicle() is read, because the spawned car is fetched
        // through that static handle and not from a return value.
        spawner->Spawn(engine::kVectorZero, engine::kQuaternionIdentity);
        car = VehicleSpawner::PlayerVehicle().Get();
        engine::Entity& canvas = engine::UiBuilder::MakeCanvas(Scene(), "HUD", {1920.0f, 1080.0f});
        controls = &OnScreenControls::Build(canvas, VehicleSpawner::kSchemeButtons);
        Frames(1);
    }

    engine::UiSystem& Ui() { return Scene().System<engine::UiSystem>(); }
    static Vector2 CentreOf(const engine::Component& element) {
        return element.GetEntity().GetComponent<engine::RectTransform>()->ScreenRect().Center();
    }
    // Presses and does not let go: the element stays held over the following frames until the test
    // sends PointerUp.
    void Hold(const engine::Component& element) { Ui().PointerDown(CentreOf(element)); }

    VehicleSpawner* spawner = nullptr;
    VehicleController* car = nullptr;
    OnScreenControls* controls = nullptr;
};

TEST_F(OnScreenControlsTest, HoldingTheLeftButtonSteersLeftAtTheButtonSensitivity) {
    // At sensitivity 1 the steering covers one full lock a second, so a quarter of a second gives
    // about -0.25.
    VehicleSettings::Current().buttonSensitivity = 1.0f;
    Hold(*controls->steerLeft);
    Frames(15);  // a quarter of a second: a quarter of full lock
    EXPECT_NEAR(controls->Output().steer, -0.25f, 0.02f);
    // The change applies while the button is still held. Half a second at 3 locks a second would
    // add 1.5, more than the 0.75 left, so the output must stop at exactly -1.
    VehicleSettings::Current().buttonSensitivity = 3.0f;
    Frames(30);
    EXPECT_FLOAT_EQ(controls->Output().steer, -1.0f);
    EXPECT_FLOAT_EQ(car->Input().steer, -1.0f);
    Ui().PointerUp(CentreOf(*controls->steerLeft));
    Frames(30);
    EXPECT_FLOAT_EQ(controls->Output().steer, 0.0f);
}

TEST_F(OnScreenControlsTest, RightButtonSteersRightAndPedalButtonsDrive) {
    Hold(*controls->steerRight);
    Frames(30);
    EXPECT_FLOAT_EQ(car->Input().steer, 1.0f);
    // Neither Hold nor PointerUp names a finger, so each button is let go before the next one is
    // pressed.
    Ui().PointerUp(CentreOf(*controls->steerRight));
    Hold(*controls->throttle);
    Frames(120);
    EXPECT_FLOAT_EQ(car->Input().throttle, 1.0f);
    EXPECT_GT(car->Speed(), 10.0f);
    Ui().PointerUp(CentreOf(*controls->throttle));
    Hold(*controls->brake);
    // Throttle and brake switch over at once, without the easing that steering has; two frames are
    // enough for the exact values.
    Frames(2);
    EXPECT_FLOAT_EQ(car->Input().throttle, 0.0f);
    EXPECT_FLOAT_EQ(car->Input().brake, 1.0f);
}

// The expected steer is sideways times sensitivity, clamped to the range -1 to 1.
struct TiltCase {
    float sideways;  // g
    float sensitivity;
    float steer;
};

class TiltSteeringTest : public OnScreenControlsTest, public ::testing::WithParamInterface<TiltCase> {};

TEST_P(TiltSteeringTest, TiltSteersByTheTiltSensitivity) {
    VehicleSettings::Current().tiltSensitivity = GetParam().sensitivity;
    controls->SetScheme(VehicleSpawner::kSchemeTilt);
    // Only the sideways part may steer. The -0.9 on y stands for the rest of gravity and must not
    // show in the result.
    engine::Input::Current().SetAcceleration({GetParam().sideways, -0.9f, 0.0f});
    Frames(2);
    EXPECT_NEAR(controls->Output().steer, GetParam().steer, 1e-5f);
    EXPECT_NEAR(car->Input().steer, GetParam().steer, 1e-5f);
}

// 0.25 g at sensitivity 2 gives 0.5, and the opposite tilt gives -0.5. Doubling the sensitivity
// just reaches full lock, 0.6 * 2 = 1.2 is cut to 1, and a level device steers nothing.
INSTANTIATE_TEST_SUITE_P(Tilts, TiltSteeringTest,
                         ::testing::Values(TiltCase{0.25f, 2.0f, 0.5f}, TiltCase{-0.25f, 2.0f, -0.5f},
                                           TiltCase{0.25f, 4.0f, 1.0f}, TiltCase{0.6f, 2.0f, 1.0f},
                                           TiltCase{0.0f, 2.0f, 0.0f}));

TEST_F(OnScreenControlsTest, TurningTheWheelClockwiseSteersRightAndItComesBackWhenLetGo) {
    controls->SetScheme(VehicleSpawner::kSchemeWheel);
    Frames(1);
    const Vector2 centre = CentreOf(*controls->wheel);
    // The pointer starts to the right of the hub and goes down around it at a radius of 100, in
    // two steps of 45 degrees; 70.7 is 100 times the cosine of 45 degrees. A turn of 90 degrees
    // gives half steer, so full lock lies at 180.
    Ui().PointerDown(centre + Vector2(100.0f, 0.0f));
    Ui().PointerMove(centre + Vector2(70.7f, -70.7f));
    Ui().PointerMove(centre + Vector2(0.0f, -100.0f));  // a quarter turn clockwise
    Frames(2);                                          // the controls, then the driver that reads them
    EXPECT_NEAR(controls->wheel->Angle(), 90.0f, 0.5f);
    EXPECT_NEAR(car->Input().steer, 0.5f, 0.01f);
    Ui().PointerUp(centre + Vector2(0.0f, -100.0f));
    // 90 degrees at that rate take a quarter of a second, or 15 frames; 30 leave a margin, so the
    // wheel rests at exactly zero.
    Frames(30);  // back at 360 degrees a second at the default sensitivity
    EXPECT_FLOAT_EQ(controls->wheel->Angle(), 0.0f);
    EXPECT_FLOAT_EQ(car->Input().steer, 0.0f);
}

TEST_F(OnScreenControlsTest, SchemesShowTheirOwnSteering) {
    // One row for each scheme: the steering widgets exclude each other, scheme 1 keeps the pedals
    // without any steering widget, and scheme 3 shows nothing.
    struct Shown {
        int scheme;
        bool buttons, wheel, pedals;
    };
    for (const Shown s : {Shown{0, true, false, true}, Shown{1, false, false, true},
                          Shown{2, false, true, true}, Shown{3, false, false, false}}) {
        spawner->SetControllerScheme(s.scheme);  // reaches the controls of the scene
        Frames(1);
        EXPECT_EQ(controls->Scheme(), s.scheme);
        EXPECT_EQ(controls->buttonSteering->ActiveSelf(), s.buttons) << s.scheme;
        EXPECT_EQ(controls->wheelSteering->ActiveSelf(), s.wheel) << s.scheme;
        EXPECT_EQ(controls->pedals->ActiveSelf(), s.pedals) << s.scheme;
    }
}

TEST_F(OnScreenControlsTest, GearShiftIsShownOnlyInSemiAutomaticModeAndShifts) {
    Frames(1);
    EXPECT_FALSE(controls->gearShift->ActiveSelf());
    car->SetSemiAutomatic(true);
    Frames(1);
    ASSERT_TRUE(controls->gearShift->ActiveSelf());
    // Press and release together make one tap, which must shift one gear up from first. Physics
    // steps follow, not a bare frame, because the gearbox takes up the press when the car is
    // stepped.
    Hold(*controls->gearUp);
    Ui().PointerUp(CentreOf(*controls->gearUp));
    Steps(2);
    EXPECT_EQ(car->Gear(), 2);
    car->SetSemiAutomatic(false);
    Frames(1);
    EXPECT_FALSE(controls->gearShift->ActiveSelf());
}

// On the desktop the touch controls make way once the keys or a controller drive, and a click or a
// touch brings them back, in the stored scheme.
TEST_F(OnScreenControlsTest, KeysAndControllersHideTheControlsAndAClickOrTouchBringsThemBack) {
    engine::Input& in = engine::Input::Current();
    // Each row starts and ends one way of driving without touch. The trigger row ends by
    // disconnecting the controller, so its drive step has to connect it again each time.
    const struct {
        const char* name;
        std::function<void()> drive, release;
    } drivers[] = {
        {"W", [&] { in.PressKey(KeyCode::W); }, [&] { in.ReleaseKey(KeyCode::W); }},
        {"left arrow", [&] { in.PressKey(KeyCode::LeftArrow); }, [&] { in.ReleaseKey(KeyCode::LeftArrow); }},
        {"space", [&] { in.PressKey(KeyCode::Space); }, [&] { in.ReleaseKey(KeyCode::Space); }},
        {"right trigger",
         [&] {
             in.SetControllerConnected(true);
             in.SetControllerAxis(engine::ControllerAxis::RightTrigger, 1.0f);
         },
         [&] { in.SetControllerConnected(false); }},
    };
    // Either pointer action alone must bring the controls back. The touch goes down and up at the
    // same point, so it is a plain tap.
    const struct {
        const char* name;
        std::function<void()> press, release;
    } comebacks[] = {
        {"click", [&] { in.PressPointerButton(0); }, [&] { in.ReleasePointerButton(0); }},
        {"touch", [&] { in.TouchDown(1, {300.0f, 300.0f}); }, [&] { in.TouchUp(1, {300.0f, 300.0f}); }},
    };
    // Every driver is paired with every way back in both schemes, 16 rounds in all. A round ends
    // with the controls visible again, which is the state the next one starts from.
    for (const int scheme : {VehicleSpawner::kSchemeButtons, VehicleSpawner::kSchemeWheel}) {
        controls->SetScheme(scheme);
        for (const auto& driver : drivers) {
            for (const auto& comeback : comebacks) {
                SCOPED_TRACE(std::string(driver.name) + ", then a " + comeback.name);
                driver.drive();
                Frames(1);
                EXPECT_FALSE(controls->TouchDriving());
                EXPECT_FALSE(controls->pedals->ActiveSelf());
                EXPECT_FALSE(controls->buttonSteering->ActiveSelf());
                EXPECT_FALSE(controls->wheelSteering->ActiveSelf());
                driver.release();
                // Letting go of the keys is not enough to bring the controls back; only the click
                // or touch below does that.
                Frames(2);
                EXPECT_FALSE(controls->pedals->ActiveSelf()) << "they stay away once the keys are let go";
                comeback.press();
                Frames(1);
                EXPECT_TRUE(controls->TouchDriving());
                EXPECT_TRUE(controls->pedals->ActiveSelf());
                // Exactly the steering of the scheme set before they were hidden must return,
                // which shows that hiding leaves the stored scheme alone.
                EXPECT_EQ(controls->buttonSteering->ActiveSelf(), scheme == VehicleSpawner::kSchemeButtons);
                EXPECT_EQ(controls->wheelSteering->ActiveSelf(), scheme == VehicleSpawner::kSchemeWheel);
                comeback.release();
                Frames(1);
            }
        }
    }
}

// The wheel's picture shows the car's steering from any source: the keys, a bot, the wheel itself.
TEST_F(OnScreenControlsTest, TheWheelPictureTurnsWithTheSteeringWhateverSteers) {
    controls->SetScheme(VehicleSpawner::kSchemeWheel);
    Frames(1);
    // The image sits on the wheel's own entity. Holding a reference lets the later checks read its
    // current rotation after each group of frames.
    const engine::Image& picture = *controls->wheel->GetEntity().GetComponent<engine::Image>();
    EXPECT_FLOAT_EQ(picture.rotation, 0.0f);

    engine::Input& in = engine::Input::Current();
    in.PressKey(KeyCode::D);
    Frames(60);  // the key axis eases to full right
    EXPECT_NEAR(picture.rotation, vehicle::SteeringWheel::kMaxAngle, 1.0f);
    in.ReleaseKey(KeyCode::D);
    Frames(60);
    EXPECT_NEAR(picture.rotation, 0.0f, 1.0f);

    auto& bot = car->GetEntity().AddComponent<vehicle::DrivingBot>();
    bot.SetRoute({{-60.0f, 0.0f, 30.0f}}, 20.0f);  // ahead and far to the left
    Frames(10);
    // Left is negative. With full lock at 180 degrees, -30 means the bot steers left by more than
    // a sixth of full lock.
    EXPECT_LT(picture.rotation, -30.0f);
    // The picture is tied to the car's input itself, so the equality holds whoever wrote that
    // input.
    EXPECT_FLOAT_EQ(picture.rotation, car->Input().steer * vehicle::SteeringWheel::kMaxAngle);
    // While the bot drives, the player's input is kept off the car, so it is switched off before
    // the wheel is tried again.
    bot.SetEnabled(false);

    in.PressPointerButton(0);  // a click brings the wheel back; a quarter turn by the pointer shows
    Frames(1);
    const Vector2 centre = CentreOf(*controls->wheel);
    Ui().PointerDown(centre + Vector2(100.0f, 0.0f));
    Ui().PointerMove(centre + Vector2(70.7f, -70.7f));
    Ui().PointerMove(centre + Vector2(0.0f, -100.0f));
    Frames(1);
    EXPECT_NEAR(picture.rotation, 90.0f, 0.5f);
    // The UI pointer and the input's button were pressed separately, so each is let go by its own
    // call.
    Ui().PointerUp(centre + Vector2(0.0f, -100.0f));
    in.ReleasePointerButton(0);
}

// The same scene under its own name. The on-screen controls are therefore present too, and the
// keys must win over them.
class PlayerDriverTest : public OnScreenControlsTest {};

TEST_F(PlayerDriverTest, KeyboardDrivesTheControllableCar) {
    engine::Input& in = engine::Input::Current();
    in.PressKey(KeyCode::W);
    in.PressKey(KeyCode::D);
    in.PressKey(KeyCode::LeftShift);
    // Throttle is full at once, but the steering key eases in, so half a second later it is only
    // required to be above 0.9.
    Frames(30);
    EXPECT_FLOAT_EQ(car->Input().throttle, 1.0f);
    EXPECT_GT(car->Input().steer, 0.9f);
    EXPECT_TRUE(car->Input().nitro);
    in.ReleaseKey(KeyCode::W);
    in.ReleaseKey(KeyCode::D);
    in.ReleaseKey(KeyCode::LeftShift);
    in.PressKey(KeyCode::Space);
    in.PressKey(KeyCode::S);
    // Only throttle, brake and handbrake are checked after this single frame, because the steering
    // may still be easing back to the centre.
    Frames(1);
    EXPECT_FLOAT_EQ(car->Input().throttle, 0.0f);
    EXPECT_FLOAT_EQ(car->Input().brake, 1.0f);
    EXPECT_TRUE(car->Input().handbrake);

    car->SetSemiAutomatic(true);
    in.PressKey(KeyCode::X);
    // The key is down for one frame and then released, so it counts as one press; the steps after
    // it give the gearbox time to shift.
    Frames(1);
    in.ReleaseKey(KeyCode::X);
    Steps(5);
    EXPECT_EQ(car->Gear(), 2);
    in.PressKey(KeyCode::Q);  // the exterior light's key shifts nothing
    Frames(1);
    in.ReleaseKey(KeyCode::Q);
    Steps(5);
    EXPECT_EQ(car->Gear(), 2);
    in.PressKey(KeyCode::Z);
    Frames(1);
    in.ReleaseKey(KeyCode::Z);
    Steps(5);
    EXPECT_EQ(car->Gear(), 1);
}

TEST_F(PlayerDriverTest, GameControllerDrives) {
    engine::Input& in = engine::Input::Current();
    in.SetControllerConnected(true);
    in.SetControllerAxis(engine::ControllerAxis::RightTrigger, 0.7f);
    in.SetControllerAxis(engine::ControllerAxis::LeftX, -0.8f);
    Frames(2);
    // The trigger's 0.7 reaches the throttle unchanged. The stick is checked only for its
    // direction and a minimum, which leaves room for shaping its response.
    EXPECT_FLOAT_EQ(car->Input().throttle, 0.7f);
    EXPECT_LT(car->Input().steer, -0.5f);
}

TEST_F(PlayerDriverTest, LeavesACarThatIsNotControllableOrDrivenByABot) {
    engine::Input::Current().PressKey(KeyCode::W);
    Frames(2);
    ASSERT_FLOAT_EQ(car->Input().throttle, 1.0f);
    car->SetControllable(false);
    // W is still held here, so a throttle of zero shows that the player's input is no longer
    // applied to the car.
    Frames(2);
    EXPECT_FLOAT_EQ(car->Input().throttle, 0.0f);

    car->SetControllable(true);
    vehicle::DrivingBot& bot = car->GetEntity().AddComponent<vehicle::DrivingBot>();
    bot.SetRoute({{0.0f, 0.0f, -50.0f}}, 20.0f);
    Frames(5);
    // The route lies behind: the bot's input, not the W key's full throttle.
    EXPECT_NE(car->Input().steer, 0.0f);
}

// An advising bot works the controls out but leaves the car to the player's input, as a test at the
// controller that applies its advice needs (a replay has no bot, only that input): the W key drives
// while the advice says turn round on full lock, and switching the bot off lets go of nothing.
TEST_F(PlayerDriverTest, AnAdvisingBotLeavesTheCarToThePlayersInput) {
    engine::Input::Current().PressKey(KeyCode::W);
    vehicle::DrivingBot& bot = car->GetEntity().AddComponent<vehicle::DrivingBot>();
    bot.SetAdvising(true);
    bot.SetRoute({{0.0f, 0.0f, -50.0f}}, 20.0f);
    Frames(5);
    EXPECT_FLOAT_EQ(car->Input().throttle, 1.0f);
    EXPECT_FLOAT_EQ(car->Input().steer, 0.0f);
    EXPECT_FLOAT_EQ(std::fabs(bot.Advice().steer), 1.0f);  // behind: full lock
    // No frame runs after this call, so the advice must be cleared immediately, while the throttle
    // the player holds stays as it was.
    bot.SetEnabled(false);
    EXPECT_FLOAT_EQ(car->Input().throttle, 1.0f);
    EXPECT_FLOAT_EQ(bot.Advice().steer, 0.0f);
}

}  // namespace
