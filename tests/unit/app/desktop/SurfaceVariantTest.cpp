/*
 * Checks how a draw's needs (lit or flat, shadows, fog, lamps) are folded into a shader variant,
 * and how that variant becomes a program index and a block of #define lines. SurfaceVariant::For
 * drops what a flat draw cannot use, so Index and Defines agree on which draws share a program.
 * Source then puts the same defines into a shader's text.
 */
#include "app/desktop/SurfaceVariant.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using game::SurfaceFog;
using game::SurfaceShadows;
using game::SurfaceVariant;

// These two arrays must list all values of their enums, as the counts of 28 further down rest on 3
// shadows and 4 fogs.
constexpr SurfaceShadows kShadows[] = {SurfaceShadows::None, SurfaceShadows::Hard, SurfaceShadows::Soft};
constexpr SurfaceFog kFogs[] = {SurfaceFog::None, SurfaceFog::Linear, SurfaceFog::Exponential,
                                SurfaceFog::ExponentialSquared};

TEST(SurfaceVariant, DefinesSayWhatTheDrawNeeds) {
    struct Case {
        bool lit;
        SurfaceShadows shadows;
        SurfaceFog fog;
        bool lamps;
        const char* defines;
    };
    const Case cases[] = {
        {true, SurfaceShadows::None, SurfaceFog::None, false,
         "#define SURFACE_LIT 1\n#define SURFACE_SHADOWS 0\n#define SURFACE_FOG 0\n#define SURFACE_LAMPS 0\n"},
        {true, SurfaceShadows::Hard, SurfaceFog::Linear, true,
         "#define SURFACE_LIT 1\n#define SURFACE_SHADOWS 1\n#define SURFACE_FOG 1\n#define SURFACE_LAMPS 1\n"},
        {true, SurfaceShadows::Soft, SurfaceFog::ExponentialSquared, false,
         "#define SURFACE_LIT 1\n#define SURFACE_SHADOWS 2\n#define SURFACE_FOG 3\n#define SURFACE_LAMPS 0\n"},
        // Flat: no lights, so neither shadows nor lamps, whatever the pass has; the fog stays.
        {false, SurfaceShadows::Soft, SurfaceFog::Exponential, true,
         "#define SURFACE_LIT 0\n#define SURFACE_SHADOWS 0\n#define SURFACE_FOG 2\n#define SURFACE_LAMPS 0\n"},
    };
    for (const Case& c : cases) {
        // The flat case asks for soft shadows and lamps, yet its text has 0 for both: the
        // reduction happens in For, before Defines is called.
        const SurfaceVariant variant = SurfaceVariant::For(c.lit, c.shadows, c.fog, c.lamps);
        EXPECT_EQ(variant.Defines(), c.defines);
    }
}

TEST(SurfaceVariant, FlatDrawsOfOneFogShareAProgramAndOtherwiseEachVariantHasItsOwn) {
    std::set<int> indexes;
    std::set<std::string> defines;
    for (const bool lit : {false, true})
        for (const SurfaceShadows shadows : kShadows)
            for (const SurfaceFog fog : kFogs)
                for (const bool lamps : {false, true}) {
                    const SurfaceVariant variant = SurfaceVariant::For(lit, shadows, fog, lamps);
                    const int index = variant.Index();
                    // An index must lie in 0 to kCount - 1, so that it can serve as a slot in a
                    // table of kCount programs.
                    ASSERT_GE(index, 0);
                    ASSERT_LT(index, SurfaceVariant::kCount);
                    indexes.insert(index);
                    defines.insert(variant.Defines());
                    if (!lit) {
                        // A flat draw must land on the index of the plain flat variant with the
                        // same fog, whatever shadows and lamps were asked for.
                        EXPECT_EQ(index, SurfaceVariant::For(false, SurfaceShadows::None, fog, false).Index());
                    }
                }
    // 24 lit (3 shadows x 4 fogs x 2) and 4 flat (one a fog); one index for each distinct source.
    EXPECT_EQ(indexes.size(), 28u);
    // The loops try 48 combinations. Were two indexes to give the same text, or one index two
    // texts, these sizes could differ.
    EXPECT_EQ(defines.size(), indexes.size());
}

TEST(SurfaceVariant, DefinesGoRightAfterTheVersionLine) {
    const SurfaceVariant variant = SurfaceVariant::For(true, SurfaceShadows::Hard, SurfaceFog::Linear, false);
    const std::string defines = variant.Defines();
    struct Case {
        const char* source;
        std::string expected;
    };
    const Case cases[] = {
        {"#version 330 core\nvoid main() {}\n", "#version 330 core\n" + defines + "void main() {}\n"},
        {"#version 330 core\n", "#version 330 core\n" + defines},
        // No line end after the version: the defines still start a line of their own.
        {"#version 330 core", "#version 330 core\n" + defines},
    };
    // GLSL wants #version ahead of the other directives, so the defines cannot simply be put at
    // the front of the source.
    for (const Case& c : cases) EXPECT_EQ(variant.Source(c.source), c.expected) << c.source;
}

}  // namespace
