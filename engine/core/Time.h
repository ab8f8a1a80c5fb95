#pragma once
// The game clock. Frame time is measured by a Clock (fixed for tests and headless runs, so every run
// is repeatable; real for play) and scaled by the time scale: 0 stops game time, the routines that
// wait on it and physics. Inside a fixed step DeltaTime() is the fixed step, as physics code expects.

#include <chrono>
#include <cstdint>

namespace engine {

class Clock {
public:
    virtual ~Clock() = default;
    // Unscaled seconds since the previous frame.
    virtual double NextFrameSeconds() = 0;
};

class FixedClock final : public Clock {
public:
    explicit FixedClock(double frameSeconds = 1.0 / 60.0) : frameSeconds(frameSeconds) {}
    double NextFrameSeconds() override { return frameSeconds; }

private:
    double frameSeconds;
};

class RealClock final : public Clock {
public:
    double NextFrameSeconds() override;

private:
    std::chrono::steady_clock::time_point last = std::chrono::steady_clock::now();
};

class Time {
public:
    static constexpr float kDefaultFixedStep = 0.02f;     // seconds of game time per physics step
    static constexpr double kMaximumFrameSeconds = 0.25;  // a stalled frame never asks for more steps

    static float DeltaTime();
    static float UnscaledDeltaTime();
    static double UnscaledDeltaPrecise();  // as the frame began with it, clamped: a recording keeps it
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static float TimeScale();
    static void SetTimeScale(float scale);  // negative scales read as 0
    // A hold on the game clock: the first hold sets the time scale to 0, the release of the last puts
    // back the scale it found. Screens that stop the game hold the clock while they are open
    // (ClockStop), so two of them open at once never restart it early.
    static void HoldClock();
    static void ReleaseClock();
    static int ClockHolds();
    static float Elapsed();  // game time since start, scaled
    static double ElapsedPrecise();
    static float UnscaledElapsed();
    static double UnscaledElapsedPrecise();
    static std::uint64_t FrameCount();  // frames begun since start; 0 before the first
    static bool InFixedStep();

    // Engine side.
    static void Reset();
    static void BeginFrame(double unscaledSeconds);
    // Physics steps due this frame; each one is bracketed by Begin/EndFixedStep.
    static int FixedStepsDue();
    static void BeginFixedStep();
    static void EndFixedStep();
};

}  // namespace engine
