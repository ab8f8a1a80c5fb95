// The same driving frame at each graphics quality, judged by pixel statistics: at low the world is
// drawn flat (the car's back, turned from the sun, as bright as a face toward it), at medium it is lit
// and casts no shadows, at high with the shadow setting on the car's shadow lies on the road. And the
// same frame with the level's multisampling and without (play --multisampling on|off, so that a GL
// drawing on the processor takes the samples too): with them the edges of the car and the world come
// out in shades between their two sides, and nothing else changes.

#include <stdlib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "tests/blackbox/ProgramRun.h"
#include "tests/blackbox/ScratchFolder.h"
#include "tests/window/FreshProfile.h"
#include "tests/window/Picture.h"

namespace {

namespace fs = std::filesystem;
using blackbox::ProgramResult;
using blackbox::ProgramRun;
using window_testing::Picture;

class QualityWindow : public ::testing::Test {
protected:
    void SetUp() override {
        root = blackbox::MakeScratchFolder("safar-quality");
        ASSERT_FALSE(root.empty());
    }
    void TearDown() override { fs::remove_all(root); }

    // The first seconds of a free ride on the plains (120 frames: two), the car standing where it came,
    // drawn at the stored level with the shadow setting on, multisampled as asked.
    std::optional<Picture> DriveAt(int level, const std::string& multisampling = "auto",
                                   const std::string& size = "1280x720", int frames = 120) {
        const std::string name = std::to_string(level) + "-" + multisampling + "-" + size;
        const fs::path data = root / ("data" + name);
        const ProgramResult made = blackbox::StoreFreshProfile(SAFAR_PROGRAM, data, root);
        EXPECT_EQ(made.exitCode, 0) << made.err;
        const std::string set = "INSERT OR REPLACE INTO prefs VALUES ('Quality', 'int', " +
                                std::to_string(level) +
                                "); INSERT OR REPLACE INTO prefs VALUES ('Shadow', 'int', 1);";
        const ProgramResult stored =
            ProgramRun{{"sqlite3", (data / "prefs.db").string(), set}, {}, root}.Run();
        EXPECT_EQ(stored.exitCode, 0) << stored.err;
        const fs::path shot = root / ("level" + name + ".png");
        const ProgramResult run =
            ProgramRun{{SAFAR_PROGRAM, "--data-dir", data.string(), "play", "--scene", "5", "--frames",
                        std::to_string(frames), "--size", size, "--multisampling", multisampling, "--screenshot",
                        shot.string()},
                       {{"HOME", (root / "home").string()},
                        {"SAFAR_DATA_DIR", std::nullopt},
                        {"XDG_DATA_HOME", std::nullopt},
                        {"DISPLAY", std::nullopt},
                        {"WAYLAND_DISPLAY", std::nullopt},
                        {"SDL_VIDEODRIVER", "offscreen"},
                        {"SDL_AUDIODRIVER", "dummy"}},
                       root}
                .Run();
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return window_testing::Load(shot);
    }

    fs::path root;
};

// Where the picture shows what the levels change, at 1280 x 720: the back of the car in the middle of
// the lower half, and the road beside it on the side away from the sun.
struct Regions {
    static double CarBack(const Picture& p) { return p.Brightness(0.46, 0.56, 0.54, 0.62); }
    static double ShadowOnTheRoad(const Picture& p) {
        return p.Share(0.36, 0.64, 0.45, 0.70,
                       [](const window_testing::Rgb& c) { return Picture::Luminance(c) < 25.0; });
    }
};

TEST_F(QualityWindow, EachLevelDrawsTheSameDriveAsItSays) {
    const std::optional<Picture> low = DriveAt(0);
    const std::optional<Picture> medium = DriveAt(1);
    const std::optional<Picture> high = DriveAt(2);
    ASSERT_TRUE(low && medium && high);

    // Flat at low: the car's white paint shows whole on its back; lit, the back is in its own shade.
    EXPECT_GT(Regions::CarBack(*low), 180.0);
    EXPECT_LT(Regions::CarBack(*medium), 140.0);
    EXPECT_LT(Regions::CarBack(*high), 140.0);

    // Shadows only at high (medium forces the shadow setting off).
    EXPECT_LT(Regions::ShadowOnTheRoad(*low), 0.05);
    EXPECT_LT(Regions::ShadowOnTheRoad(*medium), 0.05);
    EXPECT_GT(Regions::ShadowOnTheRoad(*high), 0.3);
}

// What multisampling changed in a picture: the pixels that differ from the same picture drawn
// without it, and how many of them are blends of what lies about them there (each channel within the
// range of the pixel and its eight neighbours: a pixel an edge crosses, in a shade between the edge's
// two sides; off an edge the neighbours are alike and leave no room for a change).
struct Smoothing {
    int changed = 0;
    int blended = 0;
    int changedInTheCar = 0;  // of the changed pixels, those in the car's outline
};

Smoothing SmoothingOf(const Picture& sharp, const Picture& smooth) {
    constexpr int kRounding = 2;  // a blend may round a little past its sides
    Smoothing s;
    for (int y = 1; y + 1 < sharp.height; ++y) {
        for (int x = 1; x + 1 < sharp.width; ++x) {
            const window_testing::Rgb before = sharp.At(x, y), after = smooth.At(x, y);
            if (before == after) continue;
            ++s.changed;
            // The car stands in the middle of the lower half.
            if (x > sharp.width * 0.42 && x < sharp.width * 0.58 && y > sharp.height * 0.42 &&
                y < sharp.height * 0.70)
                ++s.changedInTheCar;
            bool between = true;
            for (int c = 0; c < 3; ++c) {
                int lowest = before[c], highest = before[c];
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        lowest = std::min(lowest, sharp.At(x + dx, y + dy)[c]);
                        highest = std::max(highest, sharp.At(x + dx, y + dy)[c]);
                    }
                }
                between = between && after[c] >= lowest - kRounding && after[c] <= highest + kRounding;
            }
            if (between) ++s.blended;
        }
    }
    return s;
}

TEST_F(QualityWindow, MultisampledTheSameDriveHasItsEdgesInShadesBetweenTheirSides) {
    // A run with a level already stored draws at the engine's own level, four samples a pixel (the
    // stored one switches materials and shadows). A smaller window and fewer frames than above:
    // samples are dear on a GL that draws on the processor, and the edges are there in the first second.
    const std::optional<Picture> sharp = DriveAt(2, "off", "640x360", 60);
    const std::optional<Picture> smooth = DriveAt(2, "on", "640x360", 60);
    ASSERT_TRUE(sharp && smooth);
    const Smoothing s = SmoothingOf(*sharp, *smooth);
    const int pixels = sharp->width * sharp->height;
    // Every edge the view crosses: a few per cent of the picture.
    EXPECT_GT(s.changed, pixels / 100);
    // Only along the edges, each a blend of its two sides (but for the odd thin pole or wire that
    // samples find where one pixel's middle missed it).
    EXPECT_GT(s.blended, s.changed * 95 / 100) << s.changed << " changed";
    EXPECT_GT(s.changedInTheCar, 40) << "the car's outline";
    EXPECT_NEAR(sharp->Brightness(0, 0, 1, 1), smooth->Brightness(0, 0, 1, 1), 1.0);
}

}  // namespace
