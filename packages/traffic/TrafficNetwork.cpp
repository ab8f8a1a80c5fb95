/*
 * Turns polylines into chains of waypoint entities under a lane entity, then joins lane ends to
 * nearby lane starts so that cars can cross junctions. Add the lanes before calling ConnectEnds,
 * which sees only those already present. The position lookups scan the whole waypoint list and
 * skip destroyed entries.
 */
#include "packages/traffic/TrafficNetwork.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Entity.h"
#include "engine/core/Scene.h"
#include "engine/math/Interpolation.h"
#include "engine/math/Vectors.h"
#include "packages/traffic/TrafficLane.h"
#include "packages/traffic/TrafficWaypoint.h"

namespace traffic {
namespace {

constexpr float kMergeDistance = 0.01f;  // m
// A lane start turned further than this from the arriving direction is a U-turn.
constexpr float kUTurnCosine = -0.7f;

// A 25 m stretch at spacing 10 is cut into ceil(2.5) = 3 pieces of about 8.3 m. A spacing of 0 or
// less adds no points between.
Polyline Resample(const Polyline& points, float spacing) {
    Polyline out;
    for (const engine::Vector3& p : points) {
        if (!out.empty() && engine::Distance(out.back(), p) < kMergeDistance) continue;
        if (!out.empty() && spacing > 0.0f) {
            // A copy, since push_back below may move the storage that out.back() refers to.
            const engine::Vector3 from = out.back();
            const int pieces = int(std::ceil(engine::Distance(from, p) / spacing));
            for (int i = 1; i < pieces; ++i) out.push_back(engine::Lerp(from, p, float(i) / float(pieces)));
        }
        out.push_back(p);
    }
    return out;
}

// Needs at least two waypoints, which AddLane ensures.
engine::Vector3 Arriving(const TrafficLane& lane) {
    const auto& w = lane.Waypoints();
    return engine::Normalized(w[w.size() - 1]->Position() - w[w.size() - 2]->Position());
}

engine::Vector3 Leaving(const TrafficLane& lane) {
    const auto& w = lane.Waypoints();
    return engine::Normalized(w[1]->Position() - w[0]->Position());
}

}  // namespace

TrafficLane* TrafficNetwork::AddLane(const Polyline& points, float speedLimitKmh, float spacing) {
    const Polyline placed = Resample(points, spacing);
    // Checked before any entity is created, so a refused lane leaves nothing behind.
    if (placed.size() < 2) return nullptr;
    engine::Scene& scene = GetScene();
    engine::Entity& laneEntity = scene.CreateEntity("Lane " + std::to_string(lanes.size()), &GetEntity());
    auto& lane = laneEntity.AddComponent<TrafficLane>();
    TrafficWaypoint* before = nullptr;
    for (std::size_t i = 0; i < placed.size(); ++i) {
        engine::Entity& e = scene.CreateEntity("Waypoint " + std::to_string(i), &laneEntity);
        // Set before anything calls Position(), which keeps the first value it reads.
        e.GetTransform().SetPosition(placed[i]);
        auto& waypoint = e.AddComponent<TrafficWaypoint>(speedLimitKmh);
        waypoint.SetLane(&lane);
        lane.Append(waypoint);
        waypoints.emplace_back(waypoint);
        if (before) before->AddNext(waypoint);
        before = &waypoint;
    }
    lanes.emplace_back(lane);
    return &lane;
}

void TrafficNetwork::Connect(TrafficLane& from, TrafficLane& to) {
    if (from.Last() && to.First()) from.Last()->AddNext(*to.First());
}

int TrafficNetwork::ConnectEnds(float maxGap) {
    int links = 0;
    for (const auto& from : lanes) {
        // An end that already leads somewhere is left alone, so links made earlier with Connect
        // stay as they are and a second call adds nothing to them.
        if (!from || !from->Last() || from->Last()->NextCount() > 0) continue;
        TrafficWaypoint& end = *from->Last();
        const engine::Vector3 arriving = Arriving(*from);
        std::vector<TrafficLane*> ahead, back;
        for (const auto& to : lanes) {
            if (!to || to.Get() == from.Get() || !to->First()) continue;
            if (engine::Distance(end.Position(), to->First()->Position()) > maxGap) continue;
            (glm::dot(arriving, Leaving(*to)) < kUTurnCosine ? back : ahead).push_back(to.Get());
        }
        // Where a side road leaves at 90 degrees (cosine 0) beside the opposite lane (cosine -1),
        // only the side road is linked. On a dead-end road only back is filled, so cars turn
        // round.
        for (TrafficLane* to : ahead.empty() ? back : ahead) {
            Connect(*from, *to);
            ++links;
        }
    }
    return links;
}

// On a tie the earlier waypoint wins; null when no live waypoint exists.
TrafficWaypoint* TrafficNetwork::Nearest(const engine::Vector3& position) const {
    TrafficWaypoint* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (const auto& w : waypoints) {
        if (!w) continue;
        const float d = engine::Distance(w->Position(), position);
        if (d < bestDistance) {
            bestDistance = d;
            best = w.Get();
        }
    }
    return best;
}

std::vector<TrafficWaypoint*> TrafficNetwork::EntryWaypoints(const engine::Vector3& centre,
                                                             float radius) const {
    std::vector<TrafficWaypoint*> out;
    const auto inside = [&](const TrafficWaypoint& w) {
        return engine::Distance(w.Position(), centre) <= radius;
    };
    for (const auto& w : waypoints) {
        if (!w || !inside(*w)) continue;
        bool entry = true;
        // With waypoints at -20, -10, 0, 10 and 20 m and radius 15 around 0, only -10 is an entry.
        // A destroyed predecessor counts as outside.
        for (const auto& p : w->Previous()) entry = entry && !(p && inside(*p));
        if (entry) out.push_back(w.Get());
    }
    return out;
}

}  // namespace traffic
