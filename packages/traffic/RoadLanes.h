#pragma once
// Lane centre lines for a road of the road graph. Traffic keeps to the left: seen along a lane's
// direction of travel its road's centre lies on its right.

#include <vector>

#include "engine/math/MathTypes.h"

namespace traffic {

using Polyline = std::vector<engine::Vector3>;

// The polyline moved sideways by offset metres to the left of its direction of travel (negative:
// to the right), in the level plane; corners are mitred, and the mitre is limited to twice the
// offset so that sharp turns do not throw points far out.
Polyline OffsetToLeft(const Polyline& line, float offset);

// The lanes of a two-way road along centreLine, roadWidth metres from kerb to kerb, with
// lanesPerDirection lanes each way: first the lanes running along centreLine (kerb lane first), then
// those running against it (kerb lane first), each polyline in its own driving order. A one-way
// road puts all its lanes along centreLine, left lane first.
std::vector<Polyline> LeftHandLanes(const Polyline& centreLine, float roadWidth, int lanesPerDirection,
                                    bool oneWay = false);

}  // namespace traffic
