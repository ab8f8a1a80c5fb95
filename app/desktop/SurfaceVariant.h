#pragma once
// Which build of the surface shader a draw needs. A software renderer runs every branch of a shader
// for every pixel, even one a uniform switches off, so an unlit plane would pay for the lights, the
// shadow map's taps and the fog. Each variant is the one surface source with the features it leaves
// out compiled away by #defines put in after the #version line.

#include <string>
#include <string_view>

namespace game {

enum class SurfaceShadows { None = 0, Hard = 1, Soft = 2 };
// 0 none, 1 linear, 2 exponential, 3 exponential squared.
enum class SurfaceFog { None = 0, Linear = 1, Exponential = 2, ExponentialSquared = 3 };

struct SurfaceVariant {
    static constexpr int kCount = 2 * 3 * 4 * 2;  // every distinct Index

    bool lit = true;
    SurfaceShadows shadows = SurfaceShadows::None;
    SurfaceFog fog = SurfaceFog::None;
    bool lamps = false;

    // A flat surface takes neither lights nor shadows: those are dropped, so that all flat draws of
    // one fog share a program.
    static SurfaceVariant For(bool lit, SurfaceShadows shadows, SurfaceFog fog, bool lamps);

    // 0 .. kCount-1, different for variants that compile differently.
    int Index() const;
    // "#define SURFACE_LIT 1\n" and the others, one a line.
    std::string Defines() const;
    // The source with Defines() after its first (#version) line.
    std::string Source(std::string_view source) const;

    bool operator==(const SurfaceVariant&) const = default;
};

}  // namespace game
