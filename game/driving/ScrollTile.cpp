#include "game/driving/ScrollTile.h"

#include "engine/core/Time.h"
#include "game/presentation/AmbientMotion.h"

namespace game {

void ScrollTile::OnUpdate() {
    if (!scrollMaterial) return;
    const double seconds = motion ? motion->Seconds() : engine::Time::ElapsedPrecise();
    const float o = -float(seconds * double(speed));
    const engine::Vector2 offset = xOryScroll ? engine::Vector2(o, 0.0f) : engine::Vector2(0.0f, o);
    // Setting a material counts as a change of the picture even when the value is the same: a
    // resting texture is left alone, so the window sees nothing to draw.
    if (offset != scrollMaterial->GetMainTextureOffset()) scrollMaterial->SetMainTextureOffset(offset);
}

}  // namespace game
