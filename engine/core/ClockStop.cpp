/*
 * The holding flag pairs each clock hold with one release, however often the hooks run.
 */
#include "engine/core/ClockStop.h"

#include "engine/core/Time.h"

namespace engine {

void ClockStop::OnEnable() {
    if (holding) return;
    holding = true;
    Time::HoldClock();
}

void ClockStop::OnDisable() {
    if (!holding) return;
    holding = false;
    Time::ReleaseClock();
}

}  // namespace engine
