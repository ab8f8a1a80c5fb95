// The horn and the hood view in the driving scenes: the key H, the controller's Y button and the HUD's
// horn button sound the horn for as long as they are held; the key C and the HUD's view button go in
// and out of the hood view, whose near clip lets the dashboard be seen up close.

#include <functional>

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/presentation/HornManager.h"
#include "game/scenes/BuildList.h"
#include "packages/vehicle/VehicleCamera.h"
#include "tests/scenario/driving/DrivingScenarioContext.h"

namespace {

using game::BuildIndex;
using game::HornManager;
using safar::testing::DrivingScenarioContext;

class HornScenario : public ::testing::TestWithParam<safar::testing::ScenarioClock> {
public:
    HornManager& Horn() {
        HornManager* horn = ctx.Find<HornManager>();
        EXPECT_NE(horn, nullptr);
        return *horn;
    }
    engine::Vector2 CentreOf(std::string_view name) {
        return ctx.Named(name)->GetComponent<engine::RectTransform>()->ScreenRect().Center();
    }

    DrivingScenarioContext ctx{GetParam()};
};

struct HornInput {
    const char* name;
    std::function<void(HornScenario&, bool)> hold;  // true: press and keep held; false: let go
};

TEST_P(HornScenario, TheHornSoundsWhileHeldByEachOfItsControlsInEveryDrivingScene) {
    const HornInput inputs[] = {
        {"key H",
         [](HornScenario&, bool down) {
             down ? engine::Input::Current().PressKey(engine::KeyCode::H)
                  : engine::Input::Current().ReleaseKey(engine::KeyCode::H);
         }},
        {"controller Y",
         [](HornScenario&, bool down) {
             down ? engine::Input::Current().PressControllerButton(engine::ControllerButton::Y)
                  : engine::Input::Current().ReleaseControllerButton(engine::ControllerButton::Y);
         }},
        {"horn button",
         [](HornScenario& t, bool down) {
             auto& ui = t.ctx.Scene().System<engine::UiSystem>();
             const engine::Vector2 at = t.CentreOf("HornButton");
             down ? ui.PointerDown(at) : ui.PointerUp(at);
         }},
    };
    for (const int scene : {BuildIndex::kFreeRidePlains, BuildIndex::kFreeRideCoast}) {
        ctx.StartFreeRide(scene);
        ASSERT_TRUE(ctx.IsShown("HornButton"));
        ASSERT_TRUE(ctx.IsShown("ViewButton"));
        for (const HornInput& input : inputs) {
            SCOPED_TRACE(std::string(input.name) + " in scene " + std::to_string(scene));
            engine::AudioSource* source = Horn().hornManager.Get();
            ASSERT_NE(source, nullptr);
            ASSERT_FALSE(source->IsPlaying());
            input.hold(*this, true);
            ctx.Frames(2);
            ASSERT_TRUE(source->IsPlaying());
            EXPECT_EQ(source->OneShots()[0].clip, Horn().horns);
            // Three times the clip's length: it sounds on while held.
            for (int i = 0; i < 90; ++i) {
                ctx.Frames(1);
                ASSERT_TRUE(source->IsPlaying()) << "frame " << i;
            }
            input.hold(*this, false);
            ctx.Frames(40);  // the last sounding of the clip ends
            EXPECT_FALSE(source->IsPlaying());
        }
    }
}

TEST_P(HornScenario, TheViewControlsGoIntoTheHoodViewWithTheNearClipUpClose) {
    ctx.StartFreeRide(BuildIndex::kFreeRidePlains);
    vehicle::VehicleCamera* view = ctx.Find<vehicle::VehicleCamera>();
    ASSERT_NE(view, nullptr);
    const engine::Camera* camera = view->GetEntity().GetComponent<engine::Camera>();
    const std::function<void()> toggles[] = {
        [&] {
            engine::Input::Current().PressKey(engine::KeyCode::C);
            ctx.Frames(1);
            engine::Input::Current().ReleaseKey(engine::KeyCode::C);
            ctx.Frames(1);
        },
        [&] { ctx.Press("ViewButton"); },
    };
    for (const auto& toggle : toggles) {
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE("round " + std::to_string(round));
            ASSERT_FALSE(view->IsHoodView());
            toggle();
            ctx.Frames(1);
            EXPECT_TRUE(view->IsHoodView()) << "one press, one change of view";
            EXPECT_FLOAT_EQ(camera->NearClipPlane(), HornManager::kCloseNearClip);
            toggle();
            ctx.Frames(1);
            EXPECT_FALSE(view->IsHoodView());
            EXPECT_FLOAT_EQ(camera->NearClipPlane(), HornManager::kNormalNearClip);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Clocks, HornScenario, safar::testing::BothClocks(), safar::testing::ClockName);

}  // namespace
