/*
 * Scales the turn by frame time, so the default speed gives 30 degrees a minute at any frame rate.
 */
#include "game/presentation/Cam.h"

#include "engine/core/Time.h"
#include "game/presentation/Rotator.h"

namespace game {

void Cam::OnUpdate() {
    Rotator::TurnAboutOwnUp(GetTransform(), speed * engine::Time::DeltaTime());
}

}  // namespace game
