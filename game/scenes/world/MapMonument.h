#pragma once
// The second map's monument and the set of its laser show: the statue with its own material and
// texture, the show's render texture, night sky, camera, sound and "video" (a camera on a rig of
// laser beams drawing into the render texture).

namespace game {

struct MapBuildContext;

class MapMonument {
public:
    static void Build(MapBuildContext& c);
};

}  // namespace game
