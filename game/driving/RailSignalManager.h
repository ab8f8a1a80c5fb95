#pragma once
// A level crossing. While a train passes, the signal lamps turn red, the barriers come down, the road
// traffic near the crossing is stopped (its waypoints' limits set to 0) and colliders across the road
// hold the player's car back from the next frame on; when the train has passed, all of it is undone,
// the road colliders last, five seconds later. The bell rings while the crossing is closed.
//
// Each approach's collider spans the whole road, both halves, so the player's car is held on either
// side of the track whichever half it takes. A player's car already between the two colliders as the
// crossing closes is let out first: the colliders come on once it has left (or not at all, should
// the train be gone by then), so it is never shut in on the rails.
//
// A train enters and leaves as several colliders, one per car: the crossing closes when the first
// of them comes in and opens when the last has gone, so a long train never finds it open.

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/MathTypes.h"
#include "game/driving/TriggerContacts.h"

namespace engine {
class AudioSource;
class Collider;
class Entity;
class Material;
}  // namespace engine

namespace traffic {
class TrafficWaypoint;
}

namespace game {

class RailSignalManager final : public engine::Behaviour {
public:
    static constexpr std::string_view kTrainTag = "Train";
    static constexpr std::string_view kEmissiveColor = "_EmissiveColor";
    static constexpr engine::Color kTrainPassing{0.9811321f, 0.01403729f, 0.0f, 1.0f};
    static constexpr engine::Color kLineClear{0.0f, 1.0f, 0.1761494f, 1.0f};
    static constexpr float kCollidersOffSeconds = 5.0f;  // after the train has left
    // m beyond the span of the stop colliders within which a car is at this crossing; farther away it
    // is on another road.
    static constexpr float kCrossingMarginMetres = 5.0f;
    // m a car let out must be past a stop line before the colliders come on: clear of the collider
    // with its whole length, so none comes on inside it.
    static constexpr float kClearOfTheLineMetres = 4.0f;

    std::vector<engine::Ref<engine::Animator>> trainSignal;  // barriers and signals: "Close", "Open"
    std::shared_ptr<engine::Material> signalMaterial;        // of the lamps
    std::int32_t Open = engine::Animator::StringToHash("Open");
    std::int32_t Close = engine::Animator::StringToHash("Close");
    std::vector<engine::Ref<traffic::TrafficWaypoint>> aiW;  // road traffic near the crossing
    std::vector<engine::Ref<engine::Entity>> stopCollider;   // across the road
    // The crossing's bell, rung (its clip looping) from the moment the crossing closes until it
    // opens; may be missing.
    engine::Ref<engine::AudioSource> bell;
    // The limit the waypoints get back after the train: the last waypoint's, saved as the crossing
    // closes.
    float temp = 0.0f;

protected:
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    engine::Routine SetCollider(float t, bool status);
    // How far the player's car is outside the crossing, in m past the stop line it is farthest beyond
    // (negative: between the lines, on the crossing); nullopt when there is no car or it is on
    // another road.
    std::optional<float> CarOutsideBy() const;
    void TrainArrives();
    void TrainGone();
    void Signal(const engine::Color& lamp, std::int32_t trigger);

    TriggerContacts trainColliders;
};

}  // namespace game
