#pragma once
// The ears of the scene, usually on the main camera: spatial sources are heard from its placement.
// The first active listener is used; without one every source is heard as if it were not placed.

#include "engine/core/Component.h"

namespace engine {

class AudioListener final : public Component {
protected:
    void OnCreate() override;  // joins the scene's audio system, which picks the listener each frame
};

}  // namespace engine
