#pragma once
// A logo shown for 2.1 seconds every time its scene starts.

#include "engine/core/Behaviour.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"

namespace game {

class GameStartFade final : public engine::Behaviour {
public:
    static constexpr float kLogoSeconds = 2.1f;

    engine::Ref<engine::Entity> logo;  // inactive in the scene

    void EnaleLogo();

protected:
    void OnStart() override;
};

}  // namespace game
