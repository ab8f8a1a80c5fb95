#pragma once
// What the mission menu's tiles show of each career mission: a picture of its place (the roads
// around the pickup seen from above, the way to the drop-off on them, the pickup marked), its reward
// and the length of its drive. Worked out from the maps' layouts and missions.json the first time the
// menu is built and kept for the rest of the run.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/MathTypes.h"
#include "engine/render/Texture.h"

namespace game {

class RoadGraph;

struct MissionTile {
    std::shared_ptr<engine::Texture> picture;  // null when the map could not be read
    std::int32_t reward = 0;                   // rupees
    float lengthMetres = 0.0f;                 // along the roads, both maps' legs of a two-map mission

    std::string RewardText() const;  // "Rs 1,500"
    std::string LengthText() const;  // "2.4 km"
};

class MissionTiles {
public:
    static constexpr int kPictureWidth = 256;
    static constexpr int kPictureHeight = 176;
    static constexpr float kMetresPerPixel = 2.5f;

    // The ten tiles by global mission number, from the content folder's maps and rewards; a file that
    // does not load leaves what it holds out (no picture, no reward or no length). Made once per folder.
    static const std::vector<MissionTile>& For(const std::filesystem::path& contentDir);

    // The roads within the picture round centre, the route over them and the pickup at its start, drawn
    // from above with north up (bottom row first, as textures keep their pixels).
    static std::shared_ptr<engine::Texture> DrawPlace(const RoadGraph& roads, const std::vector<engine::Vector2>& route,
                                                      const std::string& name);
};

}  // namespace game
