#pragma once
// The materials and shared meshes of one map build. Materials are made fresh for each build (a scene
// may change one, as the crossings change their lamps'), and every renderer of a kind shares one.

#include <memory>
#include <vector>

#include "engine/math/MathTypes.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace game {

class MapAssets {
public:
    // The lamp colour of a clear line (red, green, blue, alpha), written to "_EmissiveColor".
    static constexpr engine::Color kLineClear{0.0f, 1.0f, 0.1761494f, 1.0f};
    static constexpr const char* kEmissiveColor = "_EmissiveColor";

    MapAssets();

    // A fresh lamp material, showing the clear colour.
    static std::shared_ptr<engine::Material> SignalLamp();

    std::shared_ptr<engine::Material> ground, asphalt, marking, ballast, steel;
    std::shared_ptr<engine::Material> trunk, crown, concrete, white, red, yellow, glass, skin;
    // The outline of a mission's bay: unlit, so it glows in shade and at dusk.
    std::shared_ptr<engine::Material> bayLine;
    // The city's blocks, drawn white so that their vertex colours show: upper storeys with windows,
    // shop fronts, roofs (CityPlan's sub-meshes, in order).
    std::vector<std::shared_ptr<engine::Material>> cityBlock;
    // The looks a block's upper storeys may take when its scene starts (a RandomMaterialSelector's
    // list): entry 0 is cityBlock[0], the look the blocks are built with, which is never chosen; then
    // one material for each FacadeStyle, in order, the sash windows among them.
    std::vector<std::shared_ptr<engine::Material>> facades;
    std::vector<std::shared_ptr<engine::Material>> clothes;
    std::shared_ptr<const engine::Mesh> box;  // a unit cube, scaled by its entity
    std::shared_ptr<const engine::Mesh> tree;
};

}  // namespace game
