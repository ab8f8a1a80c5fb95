#pragma once
// A flat world to drive in: a ground box (optionally very large), cars built bare or from the
// catalogue, and helpers that hold the pedals for a number of physics steps.

#include <functional>
#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "packages/vehicle/CarBuilder.h"
#include "packages/vehicle/VehicleController.h"
#include "packages/vehicle/VehicleSettings.h"
#include "packages/vehicle/VehicleSpawner.h"
#include "tests/support/SceneTestContext.h"

namespace safar::testing {

class VehicleScene : public SceneTestContext {
public:
    static constexpr int kStepsPerSecond = 50;

    VehicleScene() {
        vehicle::VehicleSettings::Current().Reset();
        vehicle::VehicleSpawner::SetPlayerVehicle(nullptr);
        // The base context resets the input and publishes it at the start of every frame.
    }
    ~VehicleScene() { engine::Input::Current().Reset(); }

    // A ground box whose top is at height y (m), side metres wide.
    engine::Entity& Ground(float side = 400.0f, float y = 0.0f, engine::Vector3 centre = {0.0f, 0.0f, 0.0f}) {
        engine::Entity& ground = Make("Ground");
        ground.AddComponent<engine::BoxCollider>(engine::Vector3(side, 2.0f, side));
        ground.GetTransform().SetPosition({centre.x, y - 1.0f, centre.z});
        return ground;
    }

    vehicle::VehicleController& Car(const vehicle::VehicleDefinition& definition = {},
                                    engine::Vector3 position = {0.0f, 0.0f, 0.0f}, std::string name = "Car") {
        engine::Entity& car = vehicle::CarBuilder::BuildChassis(Scene(), std::move(name), definition);
        car.GetTransform().SetPosition(position);
        auto& controller = *car.GetComponent<vehicle::VehicleController>();
        controller.StartEngine();
        return controller;
    }

    // Runs whole physics steps (50 a second of game time), calling each after every frame.
    void Steps(int count, const std::function<void()>& each = {}) {
        const double until = engine::Time::ElapsedPrecise() + count / double(kStepsPerSecond);
        while (engine::Time::ElapsedPrecise() < until - 1e-6) {
            Frames(1);
            if (each) each();
        }
    }
    void DriveSeconds(vehicle::VehicleController& car, float seconds, float throttle = 1.0f,
                      const std::function<void()>& each = {}) {
        car.Input().throttle = throttle;
        Steps(int(seconds * kStepsPerSecond), each);
    }
};

}  // namespace safar::testing
