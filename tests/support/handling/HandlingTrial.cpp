#include "tests/support/handling/HandlingTrial.h"

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Rotation.h"
#include "engine/math/Scalar.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "packages/vehicle/CarBuilder.h"
#include "packages/vehicle/VehicleController.h"
#include "packages/vehicle/VehicleSettings.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace safar::testing {
namespace {

using engine::Vector3;

constexpr float kRoadWidth = 12.0f;  // m of the long road
constexpr float kWideRoad = 80.0f;   // m of the short one: room for a car knocked off its line
constexpr float kSegment = 5.0f;     // m between the rows of the road's mesh
constexpr float kLongRoad = 10000.0f;
constexpr float kShortRoad = 200.0f;
// Close enough to a standstill to count as stopped, along the road (a car on its springs still moves
// a little up and down); the automatic gearbox has not yet swapped the brake for reverse by then.
constexpr float kStoppedKmh = 0.5f;
constexpr float kKmhPerMs = 3.6f;

// One run: a fresh engine on a clock of one physics step a frame, the road and the car on it.
class TestRoad {
public:
    TestRoad(const vehicle::CarModel& model, float topSpeedKmh, float length, float slopePercent = 0.0f)
        : engine(
              (engine::Log::Reset(), std::make_unique<engine::FixedClock>(engine::Time::kDefaultFixedStep))) {
        engine::Input::Current().Reset();
        vehicle::VehicleSettings::Current().Reset();
        vehicle::VehicleSettings::Current().soundOn = false;
        // Climbing toward +z: a negative pitch lifts the far end.
        const engine::Quaternion tilt =
            engine::Euler(-std::atan(slopePercent / 100.0f) * engine::kRad2Deg, 0, 0);
        engine::Entity& road = engine.GetScene().CreateEntity("Test Road");
        road.GetTransform().SetRotation(tilt);
        const float width = length > kShortRoad ? kRoadWidth : kWideRoad;
        road.AddComponent<engine::MeshCollider>(Strip(length, width), StripIndices(length, width));

        engine::Entity& built = vehicle::CarBuilder::Build(engine.GetScene(), model);
        // Near the start of a long road, in the middle of a short one.
        const float startZ = length > kShortRoad ? -length * 0.5f + 20.0f : 0.0f;
        built.GetTransform().SetPositionAndRotation(tilt * Vector3(0.0f, 0.0f, startZ), tilt);
        car = built.GetComponent<vehicle::VehicleController>();
        car->SetTopSpeed(topSpeedKmh);
        car->StartEngine();
    }
    ~TestRoad() { engine::Input::Current().Reset(); }

    vehicle::VehicleController& Car() { return *car; }
    engine::Scene& Scene() { return engine.GetScene(); }
    Vector3 Position() const { return car->GetTransform().Position(); }

    // Frames until done() holds; false when it still does not after seconds of game time.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        const double until = engine::Time::ElapsedPrecise() + seconds;
        while (!done()) {
            if (engine::Time::ElapsedPrecise() >= until) return false;
            engine.Frame();
        }
        return true;
    }
    void Run(double seconds) {
        RunUntil([] { return false; }, seconds);
    }
    double Now() const { return engine::Time::ElapsedPrecise(); }

    // Settles on its springs, then full throttle until it goes at kmh; false when it never does.
    bool AccelerateTo(float kmh) {
        Run(0.5);
        car->Input().throttle = 1.0f;
        return RunUntil([&] { return car->ForwardSpeed() >= kmh; }, 60.0);
    }

private:
    static std::vector<Vector3> Strip(float length, float width) {
        std::vector<Vector3> vertices;
        for (float z = -length * 0.5f; z <= length * 0.5f + 0.01f; z += kSegment) {
            vertices.push_back({-width * 0.5f, 0.0f, z});
            vertices.push_back({width * 0.5f, 0.0f, z});
        }
        return vertices;
    }
    static std::vector<std::uint32_t> StripIndices(float length, float width) {
        std::vector<std::uint32_t> indices;
        const auto rows = std::uint32_t(Strip(length, width).size() / 2);
        for (std::uint32_t r = 0; r + 1 < rows; ++r) {
            const std::uint32_t a = 2 * r, b = a + 1, c = a + 2, d = a + 3;
            // Wound so that the face looks up.
            indices.insert(indices.end(), {a, c, b, b, c, d});
        }
        return indices;
    }

    engine::Engine engine;
    vehicle::VehicleController* car = nullptr;
};

}  // namespace

float HandlingTrial::SecondsTo(float kmh) const {
    TestRoad road(model, topSpeed, kLongRoad);
    road.Run(0.5);
    const double start = road.Now();
    road.Car().Input().throttle = 1.0f;
    if (!road.RunUntil([&] { return road.Car().ForwardSpeed() >= kmh; }, 60.0)) return kNever;
    return float(road.Now() - start);
}

float HandlingTrial::TopSpeed() const {
    TestRoad road(model, topSpeed, kLongRoad);
    road.Car().Input().throttle = 1.0f;
    float fastest = 0.0f;
    road.RunUntil(
        [&] {
            fastest = std::max(fastest, road.Car().Speed());
            return false;
        },
        90.0);
    return fastest;
}

float HandlingTrial::CoastingSeconds(float fromKmh, float toKmh) const {
    TestRoad road(model, topSpeed, kLongRoad);
    if (!road.AccelerateTo(fromKmh)) return kNever;
    road.Car().Input().Release();
    const double start = road.Now();
    if (!road.RunUntil([&] { return road.Car().ForwardSpeed() <= toKmh; }, 60.0)) return kNever;
    return float(road.Now() - start);
}

float HandlingTrial::BrakingDistance(float fromKmh) const {
    TestRoad road(model, topSpeed, kLongRoad);
    if (!road.AccelerateTo(fromKmh)) return kNever;
    road.Car().Input().Release();
    road.Car().Input().brake = 1.0f;
    const Vector3 start = road.Position();
    if (!road.RunUntil([&] { return std::fabs(road.Car().ForwardSpeed()) <= kStoppedKmh; }, 30.0))
        return kNever;
    return glm::length(road.Position() - start);
}

float HandlingTrial::SidewaysAfter(float metres) const {
    TestRoad road(model, topSpeed, kLongRoad);
    road.Run(0.5);
    const Vector3 start = road.Position();
    road.Car().Input().throttle = 1.0f;
    if (!road.RunUntil([&] { return road.Position().z - start.z >= metres; }, 60.0)) return kNever;
    return std::fabs(road.Position().x - start.x);
}

float HandlingTrial::HandbrakeCreep(float slopePercent) const {
    TestRoad road(model, topSpeed, kShortRoad, slopePercent);
    road.Car().Input().handbrake = true;
    road.Run(1.0);  // settles on its springs, held from the start
    const Vector3 start = road.Position();
    road.Run(10.0);
    return glm::length(road.Position() - start);
}

HandlingTrial::Graze HandlingTrial::GrazeBlock(float side, float overlap, float speedKmh) const {
    TestRoad road(model, topSpeed, kShortRoad);
    const float halfWidth = road.Car().Definition().size.x * 0.5f;
    // 60 m ahead of the start, in the middle of the short road.
    engine::Entity& block = road.Scene().CreateEntity("Block");
    block.GetTransform().SetPosition({halfWidth - overlap + side * 0.5f, 3.0f, 60.0f + side * 0.5f});
    block.AddComponent<engine::BoxCollider>(Vector3(side, 6.0f, side));
    road.Run(0.5);
    const Vector3 forward = road.Car().GetTransform().Forward();
    Graze graze;
    graze.gotPast = road.RunUntil(
        [&] {
            road.Car().Input().throttle = road.Car().ForwardSpeed() < speedKmh ? 1.0f : 0.0f;
            return road.Position().z > 80.0f + side;
        },
        20.0);
    const Vector3 now = road.Car().GetTransform().Forward();
    graze.headingChange = std::acos(std::clamp(glm::dot(forward, now), -1.0f, 1.0f)) * engine::kRad2Deg;
    return graze;
}

}  // namespace safar::testing
