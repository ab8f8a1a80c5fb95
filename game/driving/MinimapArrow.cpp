#include "game/driving/MinimapArrow.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/math/Scalar.h"

namespace game {
namespace {

constexpr std::string_view kCarTag = "Car";

}  // namespace

float MinimapArrow::Heading(const engine::Transform& transform) {
    const engine::Vector3 forward = transform.Forward();
    if (std::fabs(forward.x) < 1e-6f && std::fabs(forward.z) < 1e-6f) return 0.0f;
    // Left-handed, y up: a positive turn about y is clockwise seen from above, from +z toward +x.
    return std::atan2(forward.x, forward.z) * engine::kRad2Deg;
}

void MinimapArrow::OnStart() {
    if (!arrow) arrow = GetComponent<engine::Image>();
    Player = engine::FindWithTag(kCarTag);
}

void MinimapArrow::OnLateUpdate() {
    // The car is spawned by the drive control, whose first frame may come after this one's.
    if (!Player) Player = engine::FindWithTag(kCarTag);
    engine::Image* image = arrow.Get();
    engine::Entity* car = Player.Get();
    if (!image || !car) return;
    image->rotation = Heading(car->GetTransform());
}

}  // namespace game
