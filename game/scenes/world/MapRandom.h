#pragma once
// The map's own random numbers (SplitMix64): the standard library's distributions differ between
// library versions, and a map must come out the same everywhere from the same seed.

#include <cstdint>

namespace game {

class MapRandom {
public:
    explicit MapRandom(std::uint64_t seed) : state(seed) {}

    std::uint64_t Next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 (included) to 1 (excluded).
    float Unit() { return float(Next() >> 40) / float(1ull << 24); }
    float Range(float min, float max) { return min + (max - min) * Unit(); }
    // 0 to count - 1.
    int Below(int count) { return count <= 0 ? 0 : int(Next() % std::uint64_t(count)); }

private:
    std::uint64_t state;
};

}  // namespace game
