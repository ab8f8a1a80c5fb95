#pragma once
// A development start of a run: the player's car stood on the road before one of the map's level
// crossings, facing it, and the train of the crossing's line sent to reach the road a few seconds
// later, so that a short run (the window test that records the crossing's bell) sees the crossing
// close and open again. Only a run that asks for it (`play --at-crossing N`) starts so; a player's
// game never does.

#include <string>

namespace engine {
class Scene;
}

namespace game {

class CrossingStart {
public:
    // m from the approach's stop line back to the car, on its own half of the road.
    static constexpr float kBeforeTheStopLineMetres = 10.0f;
    static constexpr float kOwnHalfMetres = 2.0f;  // from the road's middle
    // s from the locomotive's front to the middle of the road, at the train's speed.
    static constexpr float kTrainDueSeconds = 5.0f;

    enum class Outcome {
        NoCarYet,  // the scene has not spawned the player's car yet: try again next frame
        Placed,
        Failed,  // no such crossing, or no train on its line: the reason is in `error`
    };

    // Crossings are counted from 0 in the order the map made them.
    static Outcome Place(engine::Scene& scene, int crossing, std::string& error);
};

}  // namespace game
