/*
 * Builds a marker as an empty root under the bay with two cylinder children, a column and a flat
 * disc, and returns the root. Both children share one mesh and differ in scale, material and
 * layer.
 */
#include "game/scenes/MissionMarkers.h"

#include <memory>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "game/driving/MinimapLineRenederer.h"

namespace game {
namespace {

// A new material on each call, so recolouring one part leaves the others alone.
std::shared_ptr<engine::Material> Unlit(const std::string& name, const engine::Color& color) {
    auto material = std::make_shared<engine::Material>(engine::Shader::Find(engine::Shader::kUnlitColor), name);
    material->SetColor(color);
    return material;
}

engine::Entity& Part(engine::Entity& parent, const std::string& name, const engine::Vector3& centre,
                     const engine::Vector3& size, std::shared_ptr<engine::Material> material) {
    // The mesh is one unit across and one high, so the local scale is the part's size: {2.4, 45,
    // 2.4} gives the column. It is built on the first call and then reused.
    static const auto cylinder = std::make_shared<const engine::Mesh>(engine::MakeCylinder(0.5f, 1.0f, 20));
    engine::Entity& part = parent.GetScene().CreateEntity(name, &parent);
    part.GetTransform().SetLocalPosition(centre);
    part.GetTransform().SetLocalScale(size);
    part.AddComponent<engine::MeshRenderer>(cylinder, std::move(material));
    return part;
}

}  // namespace

engine::Entity& MissionMarkers::Make(engine::Entity& bay, const std::string& name, const engine::Color& color) {
    engine::Entity& marker = bay.GetScene().CreateEntity(name, &bay);
    // Only the column takes kColumnAlpha; the disc keeps the alpha of the colour passed in.
    const engine::Color glass{color.r, color.g, color.b, kColumnAlpha};
    // Raised by half its height, 22.5 of 45, so that its foot is at the bay's origin.
    auto& column = Part(marker, "Column", {0.0f, kColumnHeight * 0.5f, 0.0f},
                        {kColumnWidth, kColumnHeight, kColumnWidth}, Unlit(name + " Column", glass));
    column.GetComponent<engine::MeshRenderer>()->SetCastsShadows(false);
    // Under the route lines on the minimap, over the roofs; only the minimap camera draws its layer.
    auto& disc = Part(marker, "MapDisc", {0.0f, MinimapLineRenederer::kDrawnLift - 2.0f, 0.0f},
                      {kMapDiscSize, 0.5f, kMapDiscSize}, Unlit(name + " Disc", color));
    // At 0.5 thick, the disc's top stays 1.75 below kDrawnLift, clear of the lines drawn there.
    auto& discRenderer = *disc.GetComponent<engine::MeshRenderer>();
    discRenderer.SetRenderingLayerMask(MinimapLineRenederer::kRouteRenderingLayer);
    discRenderer.SetCastsShadows(false);
    return marker;
}

}  // namespace game
