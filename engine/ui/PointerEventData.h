#pragma once
// What a pointer event tells the element that receives it. Positions are screen pixels from the
// bottom-left corner, y up, as the input reports them.

#include "engine/math/MathTypes.h"

namespace engine {

struct PointerEventData {
    Vector2 position{0.0f};       // where the pointer is now
    Vector2 delta{0.0f};          // movement since the previous pointer event, pixels
    Vector2 pressPosition{0.0f};  // where the press began
};

}  // namespace engine
