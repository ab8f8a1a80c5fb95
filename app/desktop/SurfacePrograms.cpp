/*
 * Keeps one slot per shader variant, which the first Get for it fills with either a program or an
 * error; later calls answer from the slot.
 */
#include "app/desktop/SurfacePrograms.h"

#include "app/desktop/SceneShaders.h"

namespace game {

ShaderProgram* SurfacePrograms::Get(const SurfaceVariant& variant, std::string& error) {
    Slot& slot = slots[std::size_t(variant.Index())];
    if (slot.program) return slot.program.get();
    if (!slot.error.empty()) {
        error = slot.error;
        return nullptr;
    }
    auto program = std::make_unique<ShaderProgram>();
    const std::string vertex = variant.Source(SceneShaders::kSurfaceVertex);
    const std::string fragment = variant.Source(SceneShaders::kSurfaceFragment);
    if (!program->Build(vertex.c_str(), fragment.c_str(), slot.error)) {
        // An empty error marks a slot as untried, so without this text a silent failure would be
        // built again on each call.
        if (slot.error.empty()) slot.error = "the surface program did not build";
        error = slot.error;
        return nullptr;
    }
    // The sampler units are written to the program in use and stay with it, so setting them once
    // is enough.
    program->Use();
    program->Set("uTexture", 0);
    program->Set("uShadowMap", 1);
    slot.program = std::move(program);
    return slot.program.get();
}

int SurfacePrograms::BuiltCount() const {
    int built = 0;
    for (const Slot& slot : slots) built += slot.program ? 1 : 0;
    return built;
}

}  // namespace game
