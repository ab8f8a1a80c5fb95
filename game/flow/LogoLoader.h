#pragma once
// The splash logo on the first start of its scene in a run only: shown for 2.1 seconds, then gone.

#include "engine/core/Behaviour.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"

namespace game {

class LogoLoader final : public engine::Behaviour {
public:
    static constexpr float kLogoSeconds = 2.1f;

    engine::Ref<engine::Entity> logo;  // inactive in the scene

    void EnaleLogo();

protected:
    void OnStart() override;
};

}  // namespace game
