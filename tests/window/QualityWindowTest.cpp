// The same driving frame at each graphics quality, judged by pixel statistics: at low the world is
// drawn flat (the car's back, turned from the sun, as bright as a face toward it), at medium it is lit
// and casts no shadows, at high with the shadow setting on the car's shadow lies on the road.

#include <stdlib.h>

#include <gtest/gtest.h>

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

    // The first two seconds of a free ride on the plains, the car standing where it came, drawn at the
    // stored level with the shadow setting on.
    std::optional<Picture> DriveAt(int level) {
        const fs::path data = root / ("data" + std::to_string(level));
        const ProgramResult made = blackbox::StoreFreshProfile(SAFAR_PROGRAM, data, root);
        EXPECT_EQ(made.exitCode, 0) << made.err;
        const std::string set = "INSERT OR REPLACE INTO prefs VALUES ('Quality', 'int', " +
                                std::to_string(level) +
                                "); INSERT OR REPLACE INTO prefs VALUES ('Shadow', 'int', 1);";
        const ProgramResult stored =
            ProgramRun{{"sqlite3", (data / "prefs.db").string(), set}, {}, root}.Run();
        EXPECT_EQ(stored.exitCode, 0) << stored.err;
        const fs::path shot = root / ("level" + std::to_string(level) + ".png");
        const ProgramResult run =
            ProgramRun{{SAFAR_PROGRAM, "--data-dir", data.string(), "play", "--scene", "5", "--frames", "120",
                        "--size", "1280x720", "--screenshot", shot.string()},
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

}  // namespace
