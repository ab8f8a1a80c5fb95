#pragma once
// The GLSL programs the scene is drawn with: one source for surfaces (lit "Standard" and the flat unlit
// shaders share it, built in variants: SurfaceVariant), the procedural sky, and the depth-only pass of
// the sun's shadow map.

namespace game {

struct SceneShaders {
    static constexpr int kMaxSuns = 2;   // directional lights
    static constexpr int kMaxLamps = 8;  // point and spot lights nearest the camera
    static const char* const kSurfaceVertex;
    static const char* const kSurfaceFragment;
    static const char* const kSkyVertex;
    static const char* const kSkyFragment;
    static const char* const kDepthVertex;
    static const char* const kDepthFragment;
};

}  // namespace game
