#pragma once
// Base of everything drawn: the material slots, shadows, rendering layers and drawing order. A
// renderer is drawn while it is enabled, its entity active in the hierarchy and its level-of-detail
// group (if any) shows it; the scene's RenderScene lists the renderers that are active and enabled.
//
// Materials: SharedMaterials() are the materials as given, shared with every other renderer holding
// them; changing one changes them all. GetMaterial() / GetMaterials() give this renderer its own copy
// of a slot on first use (named "<name> (Instance)") and put it in the slot, so later changes through
// it reach this renderer only, and later changes of the shared material no longer reach it. Setting a
// slot again ends its copy.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"

namespace engine {

class Renderer : public Component {
public:
    const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return materials; }
    // Slots may be empty (null); empty slots draw nothing.
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> value);
    // Slot 0, null when there is none.
    std::shared_ptr<Material> GetSharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> value);
    void SetSharedMaterial(std::size_t slot, std::shared_ptr<Material> value);

    // This renderer's own copy of slot 0 (made on first call); null when slot 0 is empty.
    std::shared_ptr<Material> GetMaterial();
    // Own copies of every non-empty slot.
    const std::vector<std::shared_ptr<Material>>& GetMaterials();
    bool IsMaterialInstanced(std::size_t slot) const { return slot < instanced.size() && instanced[slot]; }

    bool CastsShadows() const { return castShadows; }
    void SetCastsShadows(bool value) { castShadows = value; }
    bool ReceivesShadows() const { return receiveShadows; }
    void SetReceivesShadows(bool value) { receiveShadows = value; }
    // Rendering layers: a camera draws the renderer only when its rendering layer mask shares a bit.
    std::uint32_t RenderingLayerMask() const { return renderingLayerMask; }
    void SetRenderingLayerMask(std::uint32_t value) { renderingLayerMask = value; }
    // Among transparent and flat things, higher orders are drawn later (on top).
    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int value) { sortingOrder = value; }

    // False while a level-of-detail group hides it.
    bool IsLodVisible() const { return lodVisible; }
    void SetLodVisible(bool value) { lodVisible = value; }
    // Drawn at all: active and enabled and not hidden by its level of detail.
    bool IsVisible() const { return IsActiveAndEnabled() && lodVisible; }

    // The world box around what it draws.
    virtual Bounds WorldBounds() const = 0;

protected:
    Renderer() = default;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderScene;
    std::shared_ptr<Material> Instance(std::size_t slot);

    std::size_t listSlot = 0;  // its place in the scene's list of renderers, while it is in it

    std::vector<std::shared_ptr<Material>> materials;
    std::vector<bool> instanced;  // per slot: the slot holds this renderer's own copy
    bool castShadows = true;
    bool receiveShadows = true;
    std::uint32_t renderingLayerMask = 1;
    int sortingOrder = 0;
    bool lodVisible = true;
};

}  // namespace engine
