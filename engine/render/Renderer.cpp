/*
 * Keeps the material slots beside a list of flags telling which slots hold a private copy, and
 * keeps the renderer listed in the scene's RenderScene while it is enabled. The setters clear the
 * flags of the slots they fill; GetMaterial and GetMaterials go through Instance, which copies a
 * slot once and sets its flag. Both lists must stay equally long, since Instance indexes them
 * unchecked.
 */
#include "engine/render/Renderer.h"

#include <utility>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderScene.h"

namespace engine {

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> value) {
    materials = std::move(value);
    instanced.assign(materials.size(), false);
}

std::shared_ptr<Material> Renderer::GetSharedMaterial() const {
    return materials.empty() ? nullptr : materials.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> value) {
    SetSharedMaterial(0, std::move(value));
}

void Renderer::SetSharedMaterial(std::size_t slot, std::shared_ptr<Material> value) {
    if (slot >= materials.size()) {
        // Setting slot 2 of an empty list makes three slots, with 0 and 1 left null.
        materials.resize(slot + 1);
        instanced.resize(slot + 1, false);
    }
    materials[slot] = std::move(value);
    instanced[slot] = false;
}

std::shared_ptr<Material> Renderer::GetMaterial() {
    return materials.empty() ? nullptr : Instance(0);
}

const std::vector<std::shared_ptr<Material>>& Renderer::GetMaterials() {
    for (std::size_t slot = 0; slot < materials.size(); ++slot) Instance(slot);
    return materials;
}

std::shared_ptr<Material> Renderer::Instance(std::size_t slot) {
    // A reference, so that assigning to held below replaces the material in the slot itself.
    std::shared_ptr<Material>& held = materials[slot];
    if (!held || instanced[slot]) return held;
    auto copy = std::make_shared<Material>(*held);
    copy->SetName(held->Name() + " (Instance)");
    held = std::move(copy);
    instanced[slot] = true;
    return held;
}

void Renderer::OnEnable() {
    GetScene().System<RenderScene>().Add(*this);
}

void Renderer::OnDisable() {
    GetScene().System<RenderScene>().Remove(*this);
}

}  // namespace engine
