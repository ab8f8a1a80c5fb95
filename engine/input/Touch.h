#pragma once
// One finger on a touch screen, as seen in one frame.

#include "engine/math/MathTypes.h"

namespace engine {

// Every touch shows Began in its first frame and Ended (or Canceled, when the platform took it away)
// in its last; in between Moved in frames where it moved and Stationary in the others. A touch that
// starts and ends between two frames still shows Began in one frame and Ended in the next.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;         // the platform's id, stable while the finger stays down
    Vector2 position{};       // pixels from the bottom-left corner of the screen, y up
    Vector2 deltaPosition{};  // pixels moved since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
