/*
 * Checks how a lamp's control reacts to keys, with real frames run between simulated presses. Lamp
 * builds the light and its control and runs the first frame, after which the light is off; Tap
 * then drives the input, and the tests read the result from the light itself. The control's flag
 * decides which of two keys, Q or T, it answers to.
 */
#include "game/presentation/car_light_control.h"

#include <gtest/gtest.h>

#include "engine/core/Entity.h"
#include "engine/input/Input.h"
#include "engine/render/Light.h"
#include "tests/support/SceneTestContext.h"

namespace {

using engine::KeyCode;
using game::car_light_control;

class CarLightControlTest : public ::testing::Test, public safar::testing::SceneTestContext {
protected:
    // A lamp switched on in the scene, its first frame run.
    car_light_control& Lamp(bool interior) {
        engine::Entity& lamp = Make("Lamp");
        light = &lamp.AddComponent<engine::Light>(engine::LightType::Spot);
        auto& control = lamp.AddComponent<car_light_control>();
        // The flag is set before the first frame runs, so the control never sees a frame with the
        // wrong kind of lamp.
        control.interior_light_bool = interior;
        Frames(1);
        return control;
    }
    // A press of the key lasting one frame, released in the next.
    void Tap(KeyCode key) {
        engine::Input::Current().PressKey(key);
        Frames(1);
        // The release gets a frame of its own, so that a following Tap is seen as a new press and
        // not as the same one going on.
        engine::Input::Current().ReleaseKey(key);
        Frames(1);
    }

    engine::Light* light = nullptr;
};

TEST_F(CarLightControlTest, EveryLightStartsOffAndBothFieldsNameIt) {
    car_light_control& control = Lamp(false);
    EXPECT_FALSE(light->IsEnabled());
    EXPECT_EQ(control.light.Get(), light);
    EXPECT_EQ(control.interior_light.Get(), light);
}

struct KeyCase {
    const char* name;
    bool interior;
    KeyCode key;
    bool onAfterTap;
};

// GoogleTest finds this by argument type, so it must stay in the namespace of KeyCase; failures
// then show the case name.
void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

class CarLightKeyTest : public CarLightControlTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(CarLightKeyTest, OnlyItsOwnKeySwitchesIt) {
    // The lamp is off after this call, so being on after a single tap means that the key belongs
    // to it.
    Lamp(GetParam().interior);
    Tap(GetParam().key);
    EXPECT_EQ(light->IsEnabled(), GetParam().onAfterTap);
}

INSTANTIATE_TEST_SUITE_P(Keys, CarLightKeyTest,
                         ::testing::Values(KeyCase{"ExteriorQ", false, KeyCode::Q, true},
                                           KeyCase{"ExteriorT", false, KeyCode::T, false},
                                           KeyCase{"InteriorT", true, KeyCode::T, true},
                                           KeyCase{"InteriorQ", true, KeyCode::Q, false},
                                           KeyCase{"ExteriorOtherKey", false, KeyCode::A, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CarLightControlTest, EachPressFlipsOnceHoweverLongTheKeyIsHeld) {
    Lamp(false);
    engine::Input::Current().PressKey(KeyCode::Q);
    Frames(5);
    EXPECT_TRUE(light->IsEnabled());
    engine::Input::Current().ReleaseKey(KeyCode::Q);
    Frames(1);
    Tap(KeyCode::Q);
    EXPECT_FALSE(light->IsEnabled());
}

TEST_F(CarLightControlTest, AnObjectWithoutALightIgnoresTheKeys) {
    // The entity is built by hand because Lamp would add a light; both keys are tapped with the
    // two references empty.
    auto& control = Make("Bare").AddComponent<car_light_control>();
    Frames(1);
    Tap(KeyCode::Q);
    Tap(KeyCode::T);
    EXPECT_FALSE(control.light);
    EXPECT_FALSE(control.interior_light);
}

}  // namespace
