/*
 * Reduces a draw's needs with For, so that Index and Source give one number and one shader text to
 * all draws that need the same program.
 */
#include "app/desktop/SurfaceVariant.h"

namespace game {

SurfaceVariant SurfaceVariant::For(bool lit, SurfaceShadows shadows, SurfaceFog fog, bool lamps) {
    SurfaceVariant variant;
    variant.lit = lit;
    variant.shadows = lit ? shadows : SurfaceShadows::None;
    variant.fog = fog;
    variant.lamps = lit && lamps;
    return variant;
}

int SurfaceVariant::Index() const {
    // Mixed-radix digits, each multiplier the count of values of the field added next: lit, Soft,
    // Linear and lamps give ((1 * 3 + 2) * 4 + 1) * 2 + 1 = 43, and the highest value is 47.
    return ((int(lit) * 3 + int(shadows)) * 4 + int(fog)) * 2 + int(lamps);
}

std::string SurfaceVariant::Defines() const {
    return "#define SURFACE_LIT " + std::to_string(int(lit)) + "\n#define SURFACE_SHADOWS " +
           std::to_string(int(shadows)) + "\n#define SURFACE_FOG " + std::to_string(int(fog)) +
           "\n#define SURFACE_LAMPS " + std::to_string(int(lamps)) + "\n";
}

std::string SurfaceVariant::Source(std::string_view source) const {
    // GLSL wants #version before anything else but comments and white space.
    const std::size_t lineEnd = source.find('\n');
    const std::size_t split = lineEnd == std::string_view::npos ? source.size() : lineEnd + 1;
    std::string out(source.substr(0, split));
    // A source of one unbroken line needs a line end here, or the first #define would join the
    // #version line.
    if (lineEnd == std::string_view::npos) out += '\n';
    out += Defines();
    out += source.substr(split);
    return out;
}

}  // namespace game
