#pragma once
// The moving props of a map: a wind wheel behind every fuel station (a mast and a three-bladed rotor
// facing the road) and, on a map with a monument, a flock of birds over the statue. They are built
// still; the scene builder gives them their motion (MapBehaviours::AttachAmbientMotion).

namespace game {

struct MapBuildContext;

class MapProps {
public:
    static constexpr float kMastHeight = 14.0f;  // m, the wind wheel's hub above the ground
    static constexpr float kBladeLength = 3.2f;  // m from the hub
    static constexpr int kMonumentBirds = 7;
    static constexpr float kBirdsAboveStatue = 12.0f;  // m, the flock's centre above the statue's top

    static void Build(MapBuildContext& c);
};

}  // namespace game
