#pragma once
// Held state and this frame's press and release edges of a fixed set of buttons. Presses and
// releases arrive at any time between frames; Publish() turns them into the snapshot that the
// frame reads, so every query in one frame agrees.

#include <bitset>
#include <cstddef>

namespace engine {

template <std::size_t N>
class ButtonStates {
public:
    // A press of a button already held (the platform's key repeat) is not a new edge.
    void Press(std::size_t i) {
        if (pendingHeld[i]) return;
        pendingHeld[i] = true;
        pressed[i] = true;
    }

    void Release(std::size_t i) {
        if (!pendingHeld[i]) return;
        pendingHeld[i] = false;
        released[i] = true;
    }

    void ReleaseAll() {
        released |= pendingHeld;
        pendingHeld.reset();
    }

    // A press and release between two frames shows both edges in the next frame, held false.
    void Publish() {
        down = pressed;
        up = released;
        held = pendingHeld;
        pressed.reset();
        released.reset();
    }

    bool Held(std::size_t i) const { return held[i]; }
    bool WentDown(std::size_t i) const { return down[i]; }
    bool WentUp(std::size_t i) const { return up[i]; }
    bool AnyHeld() const { return held.any(); }

private:
    std::bitset<N> pendingHeld;  // as the last event left it
    std::bitset<N> pressed;      // since the last Publish
    std::bitset<N> released;
    std::bitset<N> held;  // the published snapshot
    std::bitset<N> down;
    std::bitset<N> up;
};

}  // namespace engine
