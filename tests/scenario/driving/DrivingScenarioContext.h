#pragma once
// The driving scenes as the player meets them: the game started at the main menu, a career mission or
// a free ride opened through the scene loader, the car driven by a DrivingBot (or put near a place when
// the drive there is not what a test is about), and the HUD's buttons pressed by name.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/RigidBody.h"
#include "game/flow/LoadingScreen.h"
#include "game/profile/StaticVar.h"
#include "game/services/AdManager.h"
#include "game/scenes/BuildList.h"
#include "packages/traffic/TrafficCar.h"
#include "packages/traffic/TrafficManager.h"
#include "packages/vehicle/DrivingBot.h"
#include "packages/vehicle/VehicleController.h"
#include "packages/vehicle/VehicleSpawner.h"
#include "tests/scenario/flow/MenuScenarioContext.h"

namespace safar::testing {

class DrivingScenarioContext : public MenuScenarioContext {
public:
    static constexpr float kCitySpeed = 40.0f;  // km/h the bot drives at
    // m/s: a car on its brakes still quivers a little on its springs; the start bay takes the
    // passenger below about 0.32 m/s.
    static constexpr float kStoppedSpeed = 0.25f;

    explicit DrivingScenarioContext(ScenarioClock clock) : MenuScenarioContext(clock) {}
    ~DrivingScenarioContext() { engine::Time::SetTimeScale(1.0f); }

    // From the main menu through the scene loader, as the mission menu's button does.
    void StartCareer(int mission) {
        Start();
        Loader().GetMissionNo(mission);
        ASSERT_TRUE(WaitForScene(game::BuildIndex::kPlains));
        Frames(2);  // the drive control's first frame spawns the car
    }
    // A free ride on that map, as the main menu's map choice and the garage's continue lead there.
    void StartFreeRide(int scene) {
        Start();
        Loader().LoadFreeMode(scene);
        ASSERT_TRUE(WaitForScene(scene));
        Frames(2);
    }

    // Mission 8 or 9 on the second map, with the run state as the first map's gate leaves it.
    void EnterSecondMapAsTheGateDoes() {
        ASSERT_TRUE(game::StaticVar::missionNo == 8 || game::StaticVar::missionNo == 9);
        game::StaticVar::constantMissionNo = game::StaticVar::missionNo;
        game::StaticVar::missionNo -= 8;
        game::StaticVar::restart = false;
        game::LoadingScreen& loader = Loader();
        loader.StartRoutine(loader.LoadAsyncScene(game::BuildIndex::kCoast));
        ASSERT_TRUE(WaitForScene(game::BuildIndex::kCoast));
        Frames(2);
    }

    // The drive control asks for a new rewarded video when its scene opens; a video button pressed
    // before it has loaded shows nothing.
    void WaitForRewardedVideo() {
        ASSERT_TRUE(RunUntil(
            [] { return game::AdManager::Instance && game::AdManager::Instance->rewardedAd->IsLoaded(); }));
    }

    game::LoadingScreen& Loader() { return *Scene().FindObjectOfType<game::LoadingScreen>(); }
    vehicle::VehicleController* Car() { return vehicle::VehicleSpawner::PlayerVehicle().Get(); }
    engine::Vector3 CarPosition() { return Car()->GetEntity().GetTransform().Position(); }
    float CarSpeed() { return glm::length(Car()->GetEntity().GetComponent<engine::RigidBody>()->Velocity()); }

    // Puts the car, standing, at a place (a little above the road so that it settles on its wheels).
    void PlaceCar(const engine::Vector3& position, const engine::Quaternion& rotation) {
        engine::Entity& car = Car()->GetEntity();
        auto* body = car.GetComponent<engine::RigidBody>();
        car.GetTransform().SetPositionAndRotation(position + engine::Vector3{0.0f, 0.6f, 0.0f}, rotation);
        body->SetVelocity({0.0f, 0.0f, 0.0f});
        body->SetAngularVelocity({0.0f, 0.0f, 0.0f});
        Seconds(1.0);  // settles on its springs
    }

    // Drives the car along the points and stops at the last; false when it has not arrived within
    // the time a drive at the bot's speed should take (with room for starting and stopping). With
    // until, the drive ends (true) in the frame that it holds, arrived or not.
    bool DriveAlong(std::vector<engine::Vector3> points, float speedKmh = kCitySpeed,
                    const std::function<bool()>& until = {}) {
        engine::Entity& car = Car()->GetEntity();
        auto* bot = car.GetComponent<vehicle::DrivingBot>();
        if (!bot) bot = &car.AddComponent<vehicle::DrivingBot>();
        bot->SetEnabled(true);
        float length = 0.0f;
        engine::Vector3 from = CarPosition();
        for (const auto& p : points) {
            length += glm::length(p - from);
            from = p;
        }
        bot->SetRoute(std::move(points), speedKmh);
        const double end = engine::Time::UnscaledElapsedPrecise() + 20.0 + 2.0 * length / (speedKmh / 3.6);
        while (engine::Time::UnscaledElapsedPrecise() < end) {
            Frames(1);
            if (until ? until() : bot->HasArrived() && CarSpeed() < kStoppedSpeed) return true;
        }
        return false;
    }
    // Steps frames until done() holds; false after that many seconds (unscaled).
    bool FramesUntil(const std::function<bool()>& done, double seconds) {
        const double end = engine::Time::UnscaledElapsedPrecise() + seconds;
        while (engine::Time::UnscaledElapsedPrecise() < end) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    static engine::Vector3 PositionOf(const engine::Component& component) {
        return component.GetEntity().GetTransform().Position();
    }
    template <class T>
    T* Find() {
        return Scene().FindObjectOfType<T>();
    }

    // No traffic from here on: for a test of what the player's own drive shows, where a traffic car
    // waiting at a junction is not the point.
    void ClearTraffic() {
        auto* traffic = Find<traffic::TrafficManager>();
        if (!traffic) return;
        for (traffic::TrafficCar* car : traffic->Cars()) engine::Destroy(car->GetEntity());
        traffic->SetEnabled(false);
        Frames(1);
    }

    // The car's bot lets go of the controls (the car rolls to a stop with its brakes off).
    void StopDriving() {
        if (auto* bot = Car()->GetEntity().GetComponent<vehicle::DrivingBot>()) bot->SetEnabled(false);
    }
};

}  // namespace safar::testing
