/*
 * Passes the name and size on to Texture and keeps the depth bits, checked only in builds with
 * asserts.
 */
#include "engine/render/RenderTexture.h"

#include <cassert>
#include <utility>

namespace engine {

RenderTexture::RenderTexture(std::string name, int width, int height, int depthBits)
    : Texture(std::move(name), width, height), depthBits(depthBits) {
    assert((depthBits == 0 || depthBits == 16 || depthBits == 24) && "depth buffers are 0, 16 or 24 bits");
}

}  // namespace engine
