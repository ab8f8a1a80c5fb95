#pragma once
// A small career stretch for the mission triggers: ground, the player's catalogue car (several boxes
// on its "Collider" child, a "PassengerSeat", the mission handler) settled on the ground, the HUD
// with its win and laser-show panels, and a passenger with an animator. Triggers are added by the
// tests; a CarDriver holds the car at a set speed along +x.

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/UiBuilder.h"
#include "game/driving/CarMissionHandler.h"
#include "game/driving/GameSceneUI.h"
#include "game/driving/PassengerController.h"
#include "packages/vehicle/CarBuilder.h"
#include "packages/vehicle/VehicleController.h"
#include "packages/vehicle/VehicleSpawner.h"
#include "tests/support/GameTestContext.h"

namespace safar::testing {

// Holds the body at a level velocity before every physics step (the step's friction takes some off);
// the vertical one is left to the suspension.
class CarDriver final : public engine::Behaviour {
public:
    engine::Vector3 velocity{0.0f};  // m/s, y unused
    bool driving = false;

protected:
    void OnFixedUpdate() override {
        if (!driving) return;
        if (auto* body = GetComponent<engine::RigidBody>())
            body->SetVelocity({velocity.x, body->Velocity().y, velocity.z});
    }
};

class MissionTriggerScene : public GameTestContext {
public:
    static constexpr float kTriggerSize = 12.0f;  // m, a bay around the car

    MissionTriggerScene() {
        engine::Entity& ground = Make("Ground");
        ground.AddComponent<engine::BoxCollider>(engine::Vector3(400.0f, 2.0f, 400.0f));
        ground.GetTransform().SetPosition({0.0f, -1.0f, 0.0f});

        vehicle::CarModel model;
        model.name = "Test";
        engine::Entity& built = vehicle::CarBuilder::Build(Scene(), model);
        built.GetTransform().SetPosition({0.0f, 0.6f, 0.0f});
        handler = &game::CarMissionHandler::AttachTo(built);
        driver = &built.AddComponent<CarDriver>();
        car = &built;
        vehicle::VehicleSpawner::SetPlayerVehicle(built.GetComponent<vehicle::VehicleController>());

        engine::Entity& canvas = engine::UiBuilder::MakeCanvas(Scene(), "HUD", {1920.0f, 1080.0f});
        hud = &Make("GameSceneUI").AddComponent<game::GameSceneUI>();
        hud->winPanel = &Make("WinPanel", &canvas);
        hud->laserShowPanel = &Make("LaserShowPanel", &canvas);
        hud->winAmountText = &engine::UiBuilder::MakeText(*hud->winPanel, "WinAmount", {}, "", 40);
        hud->nextButton = &engine::UiBuilder::MakeButton(*hud->winPanel, "NextButton", {}, "NEXT");
        hud->winPanel->SetActive(false);
        hud->laserShowPanel->SetActive(false);
        hudCanvas = &canvas;

        engine::Entity& person = Make("Passenger");
        animator = &person.AddComponent<engine::Animator>();
        passenger = &person.AddComponent<game::PassengerController>();

        Seconds(1.0);  // the car settles on its wheels
    }

    // A trigger box around the car with the behaviour T on it.
    template <class T>
    T& MakeTrigger(const std::string& name, const engine::Vector3& centre) {
        engine::Entity& bay = Make(name);
        bay.GetTransform().SetPosition(centre);
        bay.AddComponent<engine::BoxCollider>(engine::Vector3(kTriggerSize, 4.0f, kTriggerSize))
            .SetTrigger(true);
        return bay.AddComponent<T>();
    }

    engine::Transform& Seat() { return handler->PassengerPos->GetTransform(); }
    engine::Vector3 CarPosition() { return car->GetTransform().Position(); }
    int PlayerState() { return animator->GetInteger(game::PassengerController::kPlayerStateName); }
    int CarBoxes() {
        engine::Transform* collider = car->GetTransform().Find("Collider");
        return collider ? int(collider->GetEntity().GetComponents<engine::BoxCollider>().size()) : 0;
    }

    engine::Entity* car = nullptr;
    game::CarMissionHandler* handler = nullptr;
    CarDriver* driver = nullptr;
    engine::Entity* hudCanvas = nullptr;
    game::GameSceneUI* hud = nullptr;
    engine::Animator* animator = nullptr;
    game::PassengerController* passenger = nullptr;
};

}  // namespace safar::testing
