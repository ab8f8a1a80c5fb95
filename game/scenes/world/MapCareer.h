#pragma once
// The career objects of a map: one mission object per scene-local index (start bay with its waiting
// passenger, finish bay with its drop point), the routes of the minimap and the map gate.

namespace game {

struct MapBuildContext;

class MapCareer {
public:
    static void Build(MapBuildContext& c);
};

}  // namespace game
