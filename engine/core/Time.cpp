/*
 * Keeps the game clock in one process-wide state that the static functions read and change.
 * BeginFrame turns a measured frame time into scaled and unscaled deltas and feeds the
 * accumulator, from which FixedStepsDue then takes whole physics steps, so it belongs after
 * BeginFrame. The state has no locking, so calls must not overlap between threads.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {
namespace {

struct TimeState {
    double unscaledDelta = 0.0;
    double delta = 0.0;
    double fixedDelta = Time::kDefaultFixedStep;
    double timeScale = 1.0;
    int clockHolds = 0;
    double scaleBeforeHold = 1.0;
    double elapsed = 0.0;
    double unscaledElapsed = 0.0;
    double fixedAccumulator = 0.0;
    std::uint64_t frameCount = 0;
    bool inFixedStep = false;
};

TimeState state;

}  // namespace

double RealClock::NextFrameSeconds() {
    const auto now = std::chrono::steady_clock::now();
    const double seconds = std::chrono::duration<double>(now - last).count();
    last = now;
    return seconds;
}

float Time::DeltaTime() {
    return float(state.inFixedStep ? state.fixedDelta : state.delta);
}
float Time::UnscaledDeltaTime() {
    return float(state.unscaledDelta);
}
double Time::UnscaledDeltaPrecise() {
    return state.unscaledDelta;
}
float Time::FixedDeltaTime() {
    return float(state.fixedDelta);
}
void Time::SetFixedDeltaTime(float seconds) {
    // The floor keeps the division in FixedStepsDue away from zero.
    state.fixedDelta = std::max(1e-4, double(seconds));
}
float Time::TimeScale() {
    return float(state.timeScale);
}
void Time::SetTimeScale(float scale) {
    state.timeScale = std::max(0.0, double(scale));
}
void Time::HoldClock() {
    // Only the outermost hold saves the scale; a nested one would save 0, and the last release
    // would leave the game stopped.
    if (state.clockHolds++ == 0) {
        state.scaleBeforeHold = state.timeScale;
        state.timeScale = 0.0;
    }
}
void Time::ReleaseClock() {
    if (state.clockHolds == 0) return;
    if (--state.clockHolds == 0) state.timeScale = state.scaleBeforeHold;
}
int Time::ClockHolds() {
    return state.clockHolds;
}
float Time::Elapsed() {
    return float(state.elapsed);
}
double Time::ElapsedPrecise() {
    return state.elapsed;
}
float Time::UnscaledElapsed() {
    return float(state.unscaledElapsed);
}
double Time::UnscaledElapsedPrecise() {
    return state.unscaledElapsed;
}
std::uint64_t Time::FrameCount() {
    return state.frameCount;
}
bool Time::InFixedStep() {
    return state.inFixedStep;
}

void Time::Reset() {
    state = TimeState{};
}

void Time::BeginFrame(double unscaledSeconds) {
    // The clamp comes before scaling, so both clocks lose the excess: a 0.4 s stall counts as 0.25
    // s, or 0.125 s of game time at scale 0.5.
    state.unscaledDelta = std::clamp(unscaledSeconds, 0.0, kMaximumFrameSeconds);
    state.delta = state.unscaledDelta * state.timeScale;
    state.elapsed += state.delta;
    state.unscaledElapsed += state.unscaledDelta;
    state.fixedAccumulator += state.delta;
    ++state.frameCount;
}

int Time::FixedStepsDue() {
    // The small slack keeps 0.02 s steps from drifting a whole step behind through rounding.
    const double slack = 1e-9;
    // With 0.05 s gathered and 0.02 s steps this gives 2 and leaves about 0.01 s for later frames.
    // The slack can take slightly more than is there, hence the reset to 0 below.
    int steps = int((state.fixedAccumulator + slack) / state.fixedDelta);
    state.fixedAccumulator -= steps * state.fixedDelta;
    if (state.fixedAccumulator < 0.0) state.fixedAccumulator = 0.0;
    return steps;
}

void Time::BeginFixedStep() {
    state.inFixedStep = true;
}
void Time::EndFixedStep() {
    state.inFixedStep = false;
}

}  // namespace engine
