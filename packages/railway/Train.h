#pragma once
// A train on a track: a locomotive and its wagons, each a child entity of the train's root tagged
// "Train" with a kinematic body and a box collider (so triggers along the line see it, and it
// shoves the player's car aside). It runs at a set speed; each car sits by arc length behind the one
// ahead, its body spanning its two bogies on the rails, so the couplings keep their length through
// curves. At the end of an open track the train stops and says so once; on a closed track it may
// run round for ever.
//
// A car entity's origin is on the rails under its centre; its box stands on it. The root stays
// where the train was made.

#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"

namespace engine {
class Entity;
class Scene;
}  // namespace engine

namespace railway {

class RailTrack;

struct TrainSettings {
    float speed = 15.0f;  // m/s along the track
    int wagonCount = 6;
    engine::Vector3 locomotiveSize{3.0f, 4.2f, 18.0f};  // m: width, height, length
    engine::Vector3 wagonSize{3.0f, 4.0f, 16.0f};       // m
    float coupling = 1.0f;                              // m between one car's end and the next one's
    float bogieInset = 2.5f;                            // m from a car's end to its bogie
    bool loop = false;                                  // on a closed track, run round without end
    int layer = 0;
    // The look Make draws (see TrainLook): paints light enough to read on the side out of the sun.
    engine::Color locomotiveColor{0.86f, 0.3f, 0.1f, 1.0f};
    engine::Color wagonColor{0.3f, 0.5f, 0.76f, 1.0f};
    engine::Color windowColor{0.08f, 0.1f, 0.13f, 1.0f};
    engine::Color roofColor{0.78f, 0.78f, 0.75f, 1.0f};
    engine::Color underframeColor{0.1f, 0.1f, 0.1f, 1.0f};
};

class Train final : public engine::Behaviour {
public:
    static constexpr const char* kTag = "Train";

    Train() : Train(TrainSettings{}) {}
    explicit Train(const TrainSettings& settings) : settings(settings) {}

    // A train root with its locomotive and wagons, on track. When its components are created it
    // puts its locomotive's front on the point of the track nearest to the root (so Spawn at a
    // place on the line starts it there).
    static engine::Entity& Make(engine::Scene& scene, RailTrack& track, const TrainSettings& settings);

    const TrainSettings& GetSettings() const { return settings; }
    float Speed() const { return settings.speed; }  // m/s
    void SetSpeed(float metresPerSecond) { settings.speed = metresPerSecond; }

    // Where the locomotive's front is along the track (m); setting it places every car at once.
    float HeadDistance() const { return head; }
    void SetHeadDistance(float distance);
    // From the locomotive's front to the last wagon's end (m).
    float Length() const;

    // The locomotive first, then the wagons in order.
    const std::vector<engine::Ref<engine::Entity>>& Cars() const { return cars; }
    RailTrack* Track() const { return track.Get(); }

    bool HasReachedEnd() const { return reachedEnd; }
    // Called once, on the step the front reaches the end of an open track.
    void SetOnReachedEnd(std::function<void(Train&)> callback) { onReachedEnd = std::move(callback); }

    void OnFixedUpdate() override;

protected:
    void OnCreate() override;

private:
    void AddCar(engine::Entity& car, float length);
    void PlaceCars();

    TrainSettings settings;
    engine::Ref<RailTrack> track;
    std::vector<engine::Ref<engine::Entity>> cars;
    std::vector<float> lengths;  // m, of each car
    float head = 0.0f;           // m along the track
    bool reachedEnd = false;
    std::function<void(Train&)> onReachedEnd;
};

}  // namespace railway
