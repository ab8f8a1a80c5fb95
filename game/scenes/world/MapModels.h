#pragma once
// The animated props of a map and their state tables: the passenger (a walker), the toll barrier,
// the level-crossing barrier and its signal lamps. Each Make builds the entity and its children and
// puts an engine::Animator on the returned entity.

#include <memory>
#include <string>

#include "engine/anim/AnimatorController.h"
#include "engine/math/MathTypes.h"

namespace engine {
class Entity;
class Material;
class Mesh;
class Scene;
}  // namespace engine

namespace game {

class MapModels {
public:
    // The passenger's integer "PlayerState": 0 standing, 1 walking, 2 seated.
    static constexpr const char* kPlayerState = "PlayerState";
    static constexpr float kArmRaisedDegrees = 80.0f;

    // States "Stand", "Walk" and "Sit", each entered from any state when "PlayerState" is 0, 1 or 2.
    // Seated, the figure's hips are at its origin (the seat); standing, its feet are.
    static engine::AnimatorController PassengerController();
    // "Closed" (arm down, the default) to "Open" on the trigger "Open"; nothing closes it again.
    static engine::AnimatorController TollBarrierController();
    // "Raised" (the default) to "Lowered" on "Close", back on "Open".
    static engine::AnimatorController CrossingBarrierController();
    // "Clear" (both lamps lit, the default) to "Warning" (lamps flashing in turn) on "Close", back on
    // "Open". The lamps' colour is their material's.
    static engine::AnimatorController SignalLampController();

    // A walker of clothes colour, its feet at the parent's origin.
    static engine::Entity& MakePassenger(engine::Scene& scene, engine::Entity* parent,
                                         const std::string& name,
                                         const std::shared_ptr<engine::Material>& clothes,
                                         const std::shared_ptr<engine::Material>& skin);
    // A post with a striped arm "Arm" of the given length along the post's +x (across the lanes), raised
    // or down at start. Its red and white bands are in the arm's mesh: the arm material is a white.
    static engine::Entity& MakeBarrier(engine::Scene& scene, engine::Entity* parent, const std::string& name,
                                       float armLength, bool raised, engine::AnimatorController controller,
                                       const std::shared_ptr<engine::Material>& post,
                                       const std::shared_ptr<engine::Material>& arm);
    // A post with two lamps "LampA" and "LampB" drawn with the lamp material.
    static engine::Entity& MakeSignal(engine::Scene& scene, engine::Entity* parent, const std::string& name,
                                      const std::shared_ptr<engine::Material>& post,
                                      const std::shared_ptr<engine::Material>& lamp);
};

}  // namespace game
