#pragma once
// Meshes of the map's own shapes, made from the engine's procedural ones. Scene-free, like
// engine/render/MeshLibrary, so map preparation may make them on a worker thread.

#include <functional>
#include <memory>
#include <vector>

#include "engine/math/MathTypes.h"
#include "engine/render/HeightField.h"
#include "engine/render/Mesh.h"

namespace game {

class MapMeshes {
public:
    // One mesh of several, each moved by an offset, in one sub-mesh (empty ones skipped).
    static engine::Mesh Merge(const std::vector<engine::Mesh>& parts,
                              const std::vector<engine::Vector3>& offsets = {});
    // Each part its own sub-mesh, in order, so that each may have its own material slot.
    static engine::Mesh MergeAsSubMeshes(const std::vector<engine::Mesh>& parts,
                                         const std::vector<engine::Vector3>& offsets);
    // Dashes of a centre line: dash metres drawn, then gap metres left, along the line.
    static engine::Mesh Dashes(const std::vector<engine::Vector3>& line, float width, float dash, float gap,
                               const engine::HeightField& ground, float lift);
    // Two rails either side of a centre line, gauge metres apart.
    static engine::Mesh Rails(const std::vector<engine::Vector3>& line, float gauge,
                              const engine::HeightField& ground);
    // A tree: trunk (sub-mesh 0) and crown (sub-mesh 1), its foot at the origin; its trunk is 3 m.
    static engine::Mesh Tree();
    // Many trees in world coordinates, each turned by yaw degrees and scaled: every trunk in sub-mesh 0,
    // every crown in sub-mesh 1.
    static engine::Mesh Forest(const std::vector<engine::Vector3>& feet, const std::vector<float>& yaws,
                               const std::vector<float>& scales);
    // A map mesh that nothing reads back once built (the ground's tiles, the forests, the city's
    // blocks), shared and marked draw-only: the window frees its arrays once they are uploaded.
    static std::shared_ptr<const engine::Mesh> DrawOnly(engine::Mesh mesh);
    // One that its maker makes again whenever it is drawn after its arrays went; it gives them up at
    // once (its bounds and counts stay), so only the drawn ones are held, on the GPU.
    static std::shared_ptr<const engine::Mesh> Remade(std::function<engine::Mesh()> make);
    // The monument: a stepped pedestal, a column and a figure, its foot at the origin, height metres.
    static engine::Mesh Statue(float height);
};

}  // namespace game
