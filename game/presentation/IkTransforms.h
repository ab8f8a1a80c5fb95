#pragma once
// Pins the left hand target to a fixed world point every frame and writes the target's local
// placement to the debug log ("Value :" lines, two a frame; the main menu switches the log off for
// the rest of the run, so a player's log never fills with them). The right side is kept with the
// model but nothing moves it.
//
// CarLeftIk is taken from LeftIk when the behaviour is created: a scene builder sets LeftIk while the
// scene is under construction (Scene::BeginConstruction), before creation runs.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/math/MathTypes.h"

namespace game {

class IkTransforms final : public engine::Behaviour {
public:
    engine::Ref<engine::Entity> LeftIk;
    engine::Ref<engine::Entity> RightIk;  // unused
    engine::Vector3 leftPos{0.0f};        // world position the left target is held at
    engine::Vector3 rightPos{0.0f};       // unused
    engine::Ref<engine::Entity> CarLeftIk;
    engine::Ref<engine::Entity> CarRightIk;  // unused

    void OnUpdate() override;

    // The text forms the log lines use: "(1.00, 2.00, 3.00)" and "(0.00000, 0.00000, 0.00000, 1.00000)"
    // (x, y, z, w).
    static std::string VectorText(const engine::Vector3& v);
    static std::string RotationText(const engine::Quaternion& q);

protected:
    void OnCreate() override;
};

}  // namespace game
