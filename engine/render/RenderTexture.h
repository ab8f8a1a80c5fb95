#pragma once
// A texture a camera draws into (the minimap's view, the monument's video). Its pixels live on the
// GPU only; a material can show it like any texture.

#include <string>

#include "engine/render/Texture.h"

namespace engine {

class RenderTexture final : public Texture {
public:
    // depthBits 0, 16 or 24; a camera drawing a 3D view needs a depth buffer.
    RenderTexture(std::string name, int width, int height, int depthBits = 24);

    int DepthBits() const { return depthBits; }

private:
    int depthBits;
};

}  // namespace engine
