#pragma once
// A railway line in the scene: its centre line at rail height, in world coordinates (the track's
// own entity is only where the line is kept). Trains run along it.

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/MathTypes.h"
#include "packages/railway/RailPath.h"

namespace railway {

class RailTrack final : public engine::Component {
public:
    RailTrack() = default;
    explicit RailTrack(RailPath path) : path(std::move(path)) {}
    RailTrack(std::vector<engine::Vector3> points, bool closed) : path(std::move(points), closed) {}

    const RailPath& Path() const { return path; }
    void SetPath(RailPath value) { path = std::move(value); }
    float Length() const { return path.Length(); }  // m

private:
    RailPath path;
};

}  // namespace railway
