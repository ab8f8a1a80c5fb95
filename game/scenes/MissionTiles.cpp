/*
 * Works out each career mission's reward, the length of its drive and a small map picture, and
 * keeps the result for the rest of the run. MissionTiles::For fills in the rewards, then goes
 * through the maps in kMaps, finds each mission's route over the road graph, adds up its length
 * and has DrawPlace make the picture. The drawing goes through Canvas, a pixel buffer centred on
 * the pickup that is turned into a texture at the end. A file that fails to load is passed over,
 * and the tiles keep their defaults for what it held.
 */
#include "game/scenes/MissionTiles.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>

#include "engine/core/NumberText.h"
#include "game/scenes/MissionContent.h"
#include "game/scenes/world/MapLayout.h"
#include "game/scenes/world/RoadGraph.h"

namespace game {
namespace {

using engine::Color;
using engine::Vector2;

constexpr Color kGround{0.24f, 0.38f, 0.22f, 1.0f};
constexpr Color kRoad{0.62f, 0.62f, 0.6f, 1.0f};
constexpr Color kRoute{0.15f, 0.9f, 0.2f, 1.0f};
constexpr Color kPickup{1.0f, 0.7f, 0.05f, 1.0f};
constexpr Color kEdge{0.05f, 0.05f, 0.05f, 1.0f};
// For keeps the first picture it can draw for a mission, so a map listed earlier wins.
constexpr const char* kMaps[] = {"plains", "coast"};  // the career's maps, in the order a drive meets them

// Plain pixels, bottom row first, with a disc brush.
class Canvas {
public:
    Canvas(int width, int height, Vector2 centre, float metresPerPixel)
        : width(width), height(height), centre(centre), scale(metresPerPixel),
          pixels(std::size_t(width * height), kGround) {}

    // The centre lands in the middle of the picture. At 256 pixels wide and 2.5 m a pixel, a point
    // 250 m further along x gives 100 + 128 = 228. The result may lie off the picture; Disc does
    // the clipping.
    Vector2 ToPixel(Vector2 world) const {
        return {(world.x - centre.x) / scale + float(width) * 0.5f, (world.y - centre.y) / scale + float(height) * 0.5f};
    }
    void Disc(Vector2 at, float radius, const Color& color) {
        // Cutting the box to the picture keeps the index into pixels in range; a disc wholly
        // outside leaves an empty range and draws nothing.
        const int x0 = std::max(0, int(std::floor(at.x - radius))), x1 = std::min(width - 1, int(std::ceil(at.x + radius)));
        const int y0 = std::max(0, int(std::floor(at.y - radius))), y1 = std::min(height - 1, int(std::ceil(at.y + radius)));
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                // Measured from the middle of the pixel, so a radius below about 0.71 could miss
                // every pixel.
                const float dx = float(x) + 0.5f - at.x, dy = float(y) + 0.5f - at.y;
                if (dx * dx + dy * dy <= radius * radius) pixels[std::size_t(y * width + x)] = color;
            }
        }
    }
    // A line of world points, radius in pixels; segments wholly off the picture are skipped.
    void Line(const std::vector<Vector2>& world, float radius, const Color& color) {
        for (std::size_t i = 1; i < world.size(); ++i) {
            const Vector2 a = ToPixel(world[i - 1]), b = ToPixel(world[i]);
            const float margin = radius + 1.0f;
            if (std::max(a.x, b.x) < -margin || std::min(a.x, b.x) > float(width) + margin ||
                std::max(a.y, b.y) < -margin || std::min(a.y, b.y) > float(height) + margin)
                continue;
            // Discs at most half a pixel apart leave no holes: 10 pixels take 20 steps. The
            // minimum of one step avoids a division by zero when both ends coincide.
            const int steps = std::max(1, int(std::ceil(glm::distance(a, b) / 0.5f)));
            for (int s = 0; s <= steps; ++s) Disc(a + (b - a) * (float(s) / float(steps)), radius, color);
        }
    }
    std::shared_ptr<engine::Texture> Texture(const std::string& name) const {
        auto texture = std::make_shared<engine::Texture>(name, width, height);
        std::vector<std::uint8_t> rgba;
        rgba.reserve(pixels.size() * 4);
        for (const Color& c : pixels) {
            // Rounds to the nearest byte: 0.24 gives 61.2 + 0.5, cut to 61.
            for (const float v : {c.r, c.g, c.b, c.a}) rgba.push_back(std::uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f));
        }
        texture->SetPixels(std::move(rgba));
        texture->SetWrap(engine::TextureWrap::Clamp);
        return texture;
    }

private:
    int width, height;
    Vector2 centre;
    float scale;
    // Row by row: pixel (x, y) is at y * width + x.
    std::vector<Color> pixels;
};


// The way over the roads from a mission's start to its finish (or the map gate), nothing when the
// layout gives none.
std::optional<std::vector<Vector2>> RouteOf(const RoadGraph& graph, const MapLayout& layout,
                                            const MapMissionLayout& mission) {
    // A mission with no finish on this map is driven as far as the map gate.
    const std::optional<MapPlace>& end = mission.finish ? mission.finish : layout.mapGate;
    if (!end) return std::nullopt;
    return graph.ShortestPath(graph.Locate(mission.start), graph.Locate(*end));
}

}  // namespace

std::string MissionTile::RewardText() const {
    return "Rs " + engine::GroupDigits(reward);
}

std::string MissionTile::LengthText() const {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f km", double(std::max(0.0f, lengthMetres)) / 1000.0);
    return text;
}

std::shared_ptr<engine::Texture> MissionTiles::DrawPlace(const RoadGraph& roads, const std::vector<Vector2>& route,
                                                         const std::string& name) {
    // An empty route centres the picture on the world's origin.
    const Vector2 pickup = route.empty() ? Vector2(0.0f) : route.front();
    Canvas canvas(kPictureWidth, kPictureHeight, pickup, kMetresPerPixel);
    // Later strokes cover earlier ones, hence roads, then route, then mark. The brush radius is
    // half the road's width in pixels, 2 for a 10 m road; roads under 6 m get the 1.2 minimum so
    // that they stay visible.
    for (const RoadGraph::Road& road : roads.Roads())
        canvas.Line(road.points, std::max(1.2f, road.type.width * 0.5f / kMetresPerPixel), kRoad);
    canvas.Line(route, 2.0f, kRoute);
    const Vector2 at = canvas.ToPixel(pickup);
    // The larger dark disc goes first and leaves a rim of 2 pixels round the mark.
    canvas.Disc(at, 8.0f, kEdge);
    canvas.Disc(at, 6.0f, kPickup);
    return canvas.Texture(name);
}

const std::vector<MissionTile>& MissionTiles::For(const std::filesystem::path& contentDir) {
    // Map nodes stay put, so a reference handed out earlier survives the insertion of another
    // folder. Paths are compared as written: two spellings of one folder are worked out
    // separately.
    static std::map<std::filesystem::path, std::vector<MissionTile>> made;
    if (auto found = made.find(contentDir); found != made.end()) return found->second;
    std::vector<MissionTile> tiles(MissionContent::kMissionCount);
    std::string error;
    if (const auto rewards = LoadMissionContent((contentDir / "missions.json").string(), error)) {
        for (std::size_t g = 0; g < tiles.size() && g < rewards->winPrice.size(); ++g)
            tiles[g].reward = rewards->winPrice[g];
    }
    for (const char* map : kMaps) {
        error.clear();
        const std::optional<MapLayout> layout = LoadMapLayout((contentDir / "maps" / (std::string(map) + ".json")).string(), error);
        if (!layout) continue;
        const RoadGraph graph(*layout);
        for (const MapMissionLayout& mission : layout->missions) {
            if (mission.global < 0 || std::size_t(mission.global) >= tiles.size()) continue;
            const auto route = RouteOf(graph, *layout, mission);
            if (!route) continue;
            MissionTile& tile = tiles[std::size_t(mission.global)];
            // Added rather than set, so that legs on two maps sum up: 3000 m and 1200 m make 4200
            // m.
            tile.lengthMetres += PolylineLength(*route);
            // The picture is of the place where the mission begins: its pickup, not a leg's later map.
            if (!tile.picture && !mission.IsClosingLeg())
                tile.picture = DrawPlace(graph, *route, "MissionPlace" + std::to_string(mission.global));
        }
    }
    // Tiles with gaps from a failed load are kept as well; the files are not tried again during
    // the run.
    return made.emplace(contentDir, std::move(tiles)).first->second;
}

}  // namespace game
