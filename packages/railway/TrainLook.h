#pragma once
// What a train's cars look like: each car one mesh of coloured boxes (bogies and couplers under and
// between the cars, the body, a band of windows, a lighter roof), drawn with one white material for
// the whole train, so a train costs one draw call a car.
//
// A car's mesh stands on the rails at its origin, its length along z, the front at +z. It keeps
// inside the car's collider except for the couplers, which reach less than half the coupling into
// the gap at each end, so neighbouring cars never touch and the gap shows between them.

#include "engine/render/Mesh.h"

namespace railway {

struct TrainSettings;

// The locomotive's or a wagon's mesh, of the settings' sizes and colours. A locomotive has its cab
// windows at the front instead of a band along its sides.
engine::Mesh MakeCarMesh(const TrainSettings& settings, bool locomotive);

}  // namespace railway
