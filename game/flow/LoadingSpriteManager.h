#pragma once
// Cycles the pictures of the loading panel: the picture set in the scene stays for the first
// 3 seconds, then the pictures follow one another every 3 seconds, from the first, in a circle.

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

namespace game {

class LoadingSpriteManager final : public engine::Behaviour {
public:
    static constexpr float kSecondsPerPicture = 3.0f;

    engine::Ref<engine::Image> loadingImage;
    std::vector<engine::Sprite> loadingSprites;
    float timer = 0.0f;        // s since the last change of picture
    std::int32_t counter = 0;  // index of the next picture to show

protected:
    void OnStart() override;
    void OnUpdate() override;
};

}  // namespace game
