#pragma once
// A fingerprint of what one frame would put on the screen, so that the window draws only when it
// would differ from what the screen already shows. An idle menu then costs a game frame and a hash
// instead of a full draw on the (often software) GL renderer.
//
// The scene's part covers what the scene drawer reads: each camera's placement and projection, each
// light, each visible renderer's placement, mesh and materials (a material or texture change anywhere
// counts), the sky, ambient light and fog, the quality level and the screen's size. The screen part is
// Dear ImGui's finished draw data (the UI and the overlays), vertex for vertex.

#include <cstdint>

#include "engine/math/MathTypes.h"

struct ImDrawData;

namespace engine {
class QualitySettings;
class RenderScene;
class RenderSettings;
}  // namespace engine

namespace game {

// Mixes values into one 64-bit fingerprint (order matters).
class Fingerprint {
public:
    void Add(std::uint64_t value);
    void Add(float value);
    void Add(const void* pointer) { Add(std::uint64_t(reinterpret_cast<std::uintptr_t>(pointer))); }
    void AddBytes(const void* data, std::size_t size);
    std::uint64_t Value() const { return state; }

private:
    std::uint64_t state = 0x9E3779B97F4A7C15ull;
};

// Null scene: only the settings and the size count.
std::uint64_t SceneSignature(const engine::RenderScene* scene, const engine::RenderSettings& settings,
                             const engine::QualitySettings& quality, engine::Vector2 screenSize);
std::uint64_t DrawDataSignature(const ImDrawData& data);

}  // namespace game
