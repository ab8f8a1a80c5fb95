/*
 * Adds up frame time and, once it passes kSecondsPerPicture, shows the picture at counter and
 * moves counter on, back to 0 after the last.
 */
#include "game/flow/LoadingSpriteManager.h"

#include "engine/core/Time.h"

namespace game {

void LoadingSpriteManager::OnStart() {
    timer = 0.0f;
    counter = 0;
}

void LoadingSpriteManager::OnUpdate() {
    timer += engine::Time::DeltaTime();
    if (timer <= kSecondsPerPicture) return;
    // A panel without pictures keeps the one it has.
    if (!loadingSprites.empty()) {
        // Guards the index, since both fields are public and the list can change.
        if (counter < 0 || counter >= std::int32_t(loadingSprites.size())) counter = 0;
        if (loadingImage) loadingImage->sprite = loadingSprites[std::size_t(counter)];
        ++counter;
        if (counter == std::int32_t(loadingSprites.size())) counter = 0;
    }
    timer = 0.0f;
}

}  // namespace game
