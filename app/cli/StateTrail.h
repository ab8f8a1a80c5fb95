#pragma once
// The state hash of a run: after each second of it, a hash of the profile (every stored value), the
// scene and the player's car (position and rotation, to the bit) is folded into a running one. Two
// runs with the same trail passed through the same states; the first second that differs says when
// they parted.

#include <cstdint>
#include <vector>

namespace game {

class StateTrail {
public:
    // The state now, as one number.
    static std::uint64_t Sample();

    // Called after every frame: folds in a sample when a new second of unscaled time has begun.
    void AfterFrame();
    // The running hash with the state at the end folded in.
    std::uint64_t Final() const;
    const std::vector<std::uint64_t>& Seconds() const { return seconds; }

private:
    std::uint64_t running = 0xcbf29ce484222325ull;  // FNV-1a's offset basis
    std::vector<std::uint64_t> seconds;
};

}  // namespace game
