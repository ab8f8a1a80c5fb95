/*
 * Derives the offset from the total elapsed time on each update, so no per-frame rounding adds up.
 */
#include "game/driving/ScrollTile.h"

#include "engine/core/Time.h"

namespace game {

void ScrollTile::OnUpdate() {
    if (!scrollMaterial) return;
    // Multiplied in double and narrowed last; 2 s at speed 3 gives -6.
    const float o = -float(engine::Time::ElapsedPrecise() * double(speed));
    scrollMaterial->SetMainTextureOffset(xOryScroll ? engine::Vector2(o, 0.0f) : engine::Vector2(0.0f, o));
}

}  // namespace game
