#include "game/scenes/world/MapCity.h"

#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "game/scenes/world/CityPlan.h"
#include "game/scenes/world/MapBuildContext.h"

namespace game {

void MapCity::Build(MapBuildContext& c) {
    if (c.geometry.city.empty()) return;
    engine::Entity& group = c.Group("City");
    c.world.facades = c.assets.facades;
    int n = 0;
    for (std::size_t k = 0; k < c.geometry.city.size(); ++k) {
        const CityBlock& block = c.geometry.city[k];
        // The block's mesh is in world coordinates, so the block stays at the origin.
        engine::Entity& e = c.Group("Block " + std::to_string(k), &group);
        e.AddComponent<engine::MeshRenderer>(block.mesh).SetSharedMaterials(c.assets.cityBlock);
        c.world.cityBlocks.emplace_back(&e);
        // The lamp posts are solid, like the trees' trunks: boxes of the block itself.
        for (const CityLamp& lamp : block.lamps) {
            e.AddComponent<engine::BoxCollider>(
                 engine::Vector3(CityPlan::kLampPost, CityPlan::kLampHeight, CityPlan::kLampPost))
                .SetCentre(lamp.foot + engine::Vector3(0.0f, CityPlan::kLampHeight * 0.5f, 0.0f));
        }
        for (const CityBuilding& b : block.buildings) {
            c.Place("Building " + std::to_string(n++), e, CityPlan::BoxCentre(b))
                .AddComponent<engine::BoxCollider>(CityPlan::BoxSize(b));
        }
    }
}

}  // namespace game
