#pragma once
// The player's marker on the minimap: an arrow in the middle of the map (the map follows the car)
// turned every frame to the car's heading. The map stays north-up, so the arrow's turn is the car's
// compass heading: 0 pointing north (+z), 90 east (+x).

#include "engine/core/Behaviour.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

namespace game {

class MinimapArrow final : public engine::Behaviour {
public:
    engine::Ref<engine::Image> arrow;    // on this entity unless set
    engine::Ref<engine::Entity> Player;  // the car's collider, tagged "Car"

    // Degrees clockwise from north, seen from above, of a transform's forward axis (0 when it points
    // straight up or down).
    static float Heading(const engine::Transform& transform);

protected:
    void OnStart() override;
    void OnLateUpdate() override;
};

}  // namespace game
