#include "game/scenes/world/TerrainShaper.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

// A lattice value 0..1 that depends only on its inputs, so the hills are the same on every run.
float Lattice(int x, int z, std::uint32_t seed) {
    // Unsigned arithmetic wraps, so negative coordinates hash like any others. The result keeps 24
    // bits because a float holds them exactly; both 0 and 1 can come out.
    std::uint32_t h = seed * 0x9E3779B1u;
    h ^= std::uint32_t(x) * 0x85EBCA77u;
    h = (h ^ (h >> 15)) * 0x2C1B3C6Du;
    h ^= std::uint32_t(z) * 0xC2B2AE3Du;
    h = (h ^ (h >> 13)) * 0x297A2D39u;
    h ^= h >> 16;
    return float(h & 0xFFFFFFu) / float(0xFFFFFF);
}

float SmoothStep(float t) {
    return t * t * (3.0f - 2.0f * t);
}

float ValueNoise(float x, float z, std::uint32_t seed) {
    // Floor rather than truncation: -0.3 lies in cell -1 at 0.7, so the cells run on evenly across
    // zero.
    const float fx = std::floor(x), fz = std::floor(z);
    const int ix = int(fx), iz = int(fz);
    const float tx = SmoothStep(x - fx), tz = SmoothStep(z - fz);
    const float a = Lattice(ix, iz, seed), b = Lattice(ix + 1, iz, seed);
    const float c = Lattice(ix, iz + 1, seed), d = Lattice(ix + 1, iz + 1, seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * tz;
}

// Distance from p to the segment ab, and how far along it (0..1) the nearest point lies.
float SegmentDistance(engine::Vector2 p, engine::Vector2 a, engine::Vector2 b, float& along) {
    const engine::Vector2 ab = b - a;
    const float lengthSquared = glm::dot(ab, ab);
    // A segment of no length is measured from its point a.
    along = lengthSquared > 0.0f ? std::clamp(glm::dot(p - a, ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return glm::distance(p, a + ab * along);
}

float Blend(float distance, float flat, float shoulder) {
    if (distance <= flat) return 1.0f;
    if (distance >= flat + shoulder) return 0.0f;
    // With flat 6 and shoulder 10, a distance of 13.5 gives SmoothStep(0.25), about 0.16. With a
    // shoulder of 0 the two returns above cover every distance, so the division is not reached.
    return SmoothStep(1.0f - (distance - flat) / shoulder);
}

}  // namespace

TerrainShaper::TerrainShaper(const MapTerrainLayout& terrain, std::uint32_t seed)
    : terrain(terrain), seed(seed) {}

float TerrainShaper::HillHeight(float x, float z) const {
    // Three octaves; the broad one carries the hills, the others keep them from looking drawn.
    constexpr float kWeights[] = {1.0f, 0.35f, 0.12f};
    constexpr float kScales[] = {1.0f, 2.3f, 5.1f};
    float sum = 0.0f, total = 0.0f;
    for (int o = 0; o < 3; ++o) {
        const float f = kScales[o] / terrain.hillWavelength;
        // Each octave has its own seed, so their patterns do not repeat one another. Dividing by
        // the total weight below keeps the result between 0 and hillHeight.
        sum += kWeights[o] * ValueNoise(x * f, z * f, seed + std::uint32_t(o) * 7919u);
        total += kWeights[o];
    }
    return terrain.hillHeight * sum / total;
}

std::vector<float> TerrainShaper::Profile(const std::vector<engine::Vector2>& points, float window,
                                          float startLevel, float endLevel) const {
    std::vector<float> along{0.0f};
    for (std::size_t i = 1; i < points.size(); ++i)
        along.push_back(along.back() + glm::distance(points[i - 1], points[i]));
    std::vector<float> raw;
    raw.reserve(points.size());
    for (const auto& p : points) raw.push_back(HillHeight(p.x, p.y));
    // A moving mean over the window (two pointers: the points are in order along the line).
    std::vector<float> smooth(points.size());
    std::size_t lo = 0, hi = 0;
    float sum = 0.0f;
    // The window is centred on point i and holds at least that point; near the ends it holds
    // fewer. The mean is taken per point, not per metre, so only evenly spaced points weigh evenly
    // along the line.
    for (std::size_t i = 0; i < points.size(); ++i) {
        while (hi < points.size() && along[hi] <= along[i] + window * 0.5f) sum += raw[hi++];
        while (along[lo] < along[i] - window * 0.5f) sum -= raw[lo++];
        smooth[i] = sum / float(hi - lo);
    }
    // Ends pinned to the levels asked for, the correction spread linearly along the line.
    const float length = std::max(along.back(), 1e-3f);
    const float startFix = startLevel - smooth.front(), endFix = endLevel - smooth.back();
    for (std::size_t i = 0; i < points.size(); ++i) {
        // With a correction of +2 at the start and -1 at the end, the middle of the line moves by
        // +0.5.
        const float t = along[i] / length;
        smooth[i] += startFix + (endFix - startFix) * t;
    }
    return smooth;
}

void TerrainShaper::Offer(Claim& claim, float weight, float level, int priority, float distance) const {
    if (weight <= 0.0f) return;
    // A point fully claimed by a higher priority keeps its level; otherwise the strongest claim wins.
    if (claim.priority > priority && claim.weight >= 1.0f) return;
    // Between equal claims the nearest piece of the strip wins: a point just past the end of one
    // segment of a road lies on the next one, and must take that one's level rather than the end's,
    // or the road would be levelled in steps, tilting across at every other ground cell.
    const bool nearer = weight == claim.weight && priority == claim.priority && distance < claim.distance;
    if (weight > claim.weight || (weight >= 1.0f && priority > claim.priority) || nearer) {
        claim = {weight, level, priority, distance};
    }
}

engine::HeightField TerrainShaper::Shape() const {
    const int samples = int(std::round(terrain.size / terrain.cellSize)) + 1;
    const float half = terrain.cellSize * float(samples - 1) * 0.5f;
    engine::HeightField field(samples, samples, terrain.cellSize, {-half, 0.0f, -half});
    std::vector<Claim> claims(std::size_t(samples) * std::size_t(samples));
    const auto cellRange = [&](float lo, float hi, int& first, int& last) {
        first = std::clamp(int(std::floor((lo + half) / terrain.cellSize)), 0, samples - 1);
        last = std::clamp(int(std::ceil((hi + half) / terrain.cellSize)), 0, samples - 1);
    };
    for (const Strip& strip : strips) {
        const float reach = strip.halfWidth + strip.shoulder;
        for (std::size_t i = 1; i < strip.points.size(); ++i) {
            const engine::Vector2 a = strip.points[i - 1], b = strip.points[i];
            int x0, x1, z0, z1;
            cellRange(std::min(a.x, b.x) - reach, std::max(a.x, b.x) + reach, x0, x1);
            cellRange(std::min(a.y, b.y) - reach, std::max(a.y, b.y) + reach, z0, z1);
            for (int z = z0; z <= z1; ++z) {
                for (int x = x0; x <= x1; ++x) {
                    const engine::Vector2 p{float(x) * terrain.cellSize - half,
                                            float(z) * terrain.cellSize - half};
                    float t = 0.0f;
                    const float d = SegmentDistance(p, a, b, t);
                    const float level = strip.levels[i - 1] + (strip.levels[i] - strip.levels[i - 1]) * t;
                    Offer(claims[std::size_t(z) * std::size_t(samples) + std::size_t(x)],
                          Blend(d, strip.halfWidth, strip.shoulder), level, strip.priority, d);
                }
            }
        }
    }
    for (const Pad& pad : pads) {
        int x0, x1, z0, z1;
        const float reach = pad.radius + pad.shoulder;
        cellRange(pad.centre.x - reach, pad.centre.x + reach, x0, x1);
        cellRange(pad.centre.y - reach, pad.centre.y + reach, z0, z1);
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x) {
                const engine::Vector2 p{float(x) * terrain.cellSize - half,
                                        float(z) * terrain.cellSize - half};
                Offer(claims[std::size_t(z) * std::size_t(samples) + std::size_t(x)],
                      Blend(glm::distance(p, pad.centre), pad.radius, pad.shoulder), pad.level, pad.priority,
                      glm::distance(p, pad.centre));
            }
        }
    }
    for (int z = 0; z < samples; ++z) {
        for (int x = 0; x < samples; ++x) {
            const Claim& c = claims[std::size_t(z) * std::size_t(samples) + std::size_t(x)];
            const float hill =
                HillHeight(float(x) * terrain.cellSize - half, float(z) * terrain.cellSize - half);
            field.SetHeight(x, z, hill + (c.level - hill) * c.weight);
        }
    }
    return field;
}

}  // namespace game
