#pragma once
// The city of a map, from its prepared blocks (CityPlan): a drawn mesh for each block, a solid box on
// the block for each of its lamp posts and, under it, an undrawn solid box for each building, named
// "Building <n>" in the order of the plan. The blocks are built in one look; the scene builder lets
// each take one of the map's facades (MapWorld::cityBlocks).

namespace game {

struct MapBuildContext;

class MapCity {
public:
    static void Build(MapBuildContext& c);
};

}  // namespace game
