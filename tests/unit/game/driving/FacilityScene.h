#pragma once
// A small driving scene for the road facilities: a ground box, the HUD with its settings panel,
// refuel menu and toast, and the player's car (a bare chassis from CarBuilder: a root with its body
// and controller, and the "Collider" child tagged "Car" holding two boxes, the long lower one and the
// shorter cabin). Facilities are triggers across the road along z; the car is moved along z.

#include <string>

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/ClockStop.h"
#include "engine/core/Time.h"
#include "engine/math/Rotation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/UiBuilder.h"
#include "game/driving/GameSceneUI.h"
#include "packages/vehicle/CarBuilder.h"
#include "packages/vehicle/VehicleController.h"
#include "packages/vehicle/VehicleSpawner.h"
#include "tests/support/GameTestContext.h"

namespace safar::testing {

// A barrier arm or a crossing signal: "Open" raises it, "Close" lowers it.
inline engine::AnimatorController BarrierController() {
    using engine::AnimationTrack;
    using engine::AnimatorConditionMode;
    engine::AnimatorController c;
    c.parameters = {{"Open", engine::AnimatorParameterType::Trigger},
                    {"Close", engine::AnimatorParameterType::Trigger}};
    c.states = {{"Closed", {1.0f, false, {AnimationTrack::RotateTo("Arm", engine::Euler(0, 0, 0), 1.0f)}}},
                {"Opened", {1.0f, false, {AnimationTrack::RotateTo("Arm", engine::Euler(0, 0, 80), 1.0f)}}}};
    c.transitions = {{"Closed", "Opened", {{AnimatorConditionMode::If, "Open"}}},
                     {"Opened", "Closed", {{AnimatorConditionMode::If, "Close"}}}};
    return c;
}

class FacilityScene : public GameTestContext {
public:
    FacilityScene() {
        engine::Entity& ground = Make("Ground");
        ground.AddComponent<engine::BoxCollider>(engine::Vector3(400.0f, 2.0f, 400.0f));
        ground.GetTransform().SetPosition({0.0f, -1.0f, 0.0f});

        engine::Entity& canvas = engine::UiBuilder::MakeCanvas(Scene(), "HUD", {1920.0f, 1080.0f});
        hud = &Make("GameSceneUI").AddComponent<game::GameSceneUI>();
        hud->settingPanel = &Make("SettingPanel", &canvas);
        hud->settingPanel->AddComponent<engine::ClockStop>();  // as the HUD builder makes it
        hud->RefuelMenu = &Make("RefuelMenu", &canvas);
        hud->toastPanel = &Make("Toast", &canvas);
        hud->toastMessage = &engine::UiBuilder::MakeText(*hud->toastPanel, "Message", {}, "", 40);
        for (engine::Entity* panel : {hud->settingPanel.Get(), hud->RefuelMenu.Get(), hud->toastPanel.Get()})
            panel->SetActive(false);

        car = &Car("PlayerCar", kFarAway);
        vehicle::VehicleSpawner::SetPlayerVehicle(car);
    }
    ~FacilityScene() {
        engine::Time::SetTimeScale(1.0f);
        vehicle::VehicleSpawner::SetPlayerVehicle(nullptr);
    }

    static constexpr float kFarAway = -40.0f;  // m along z, clear of every facility

    vehicle::VehicleController& Car(std::string name, float z) {
        engine::Entity& root = vehicle::CarBuilder::BuildChassis(Scene(), std::move(name), {});
        root.GetTransform().SetPosition({0.0f, 0.0f, z});
        return *root.GetComponent<vehicle::VehicleController>();
    }
    // A trigger box across the road, depth metres long along z, centred at z.
    engine::Entity& Trigger(std::string name, float z, float depth) {
        engine::Entity& zone = Make(std::move(name));
        zone.GetTransform().SetPosition({0.0f, 1.5f, z});
        zone.AddComponent<engine::BoxCollider>(engine::Vector3(12.0f, 3.0f, depth)).SetTrigger(true);
        return zone;
    }
    // Teleports a car (its velocity kept) to z; the triggers see it after the next physics step.
    static void Place(vehicle::VehicleController& vehicle, float z) {
        vehicle.GetEntity().GetTransform().SetPosition({0.0f, 0.0f, z});
    }
    void PlaceCar(float z) { Place(*car, z); }
    float CarLength() const { return car->Definition().size.z; }

    bool Shown(const engine::Ref<engine::Entity>& object) const { return object && object->ActiveSelf(); }

    game::GameSceneUI* hud = nullptr;
    vehicle::VehicleController* car = nullptr;
};

}  // namespace safar::testing
