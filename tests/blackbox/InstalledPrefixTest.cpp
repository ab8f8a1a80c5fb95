// The game as `cmake --install` lays it out, moved after the install to a prefix it was never built
// for: it must find its own content beside itself, not the tree it was built from.

#include "tests/blackbox/SafarProgram.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace blackbox {
namespace {

// Each test calls InstallAndMove first, because Installed builds its paths from the moved prefix.
// The installation, the move and the data folder all stay below the test's own root.
class InstalledPrefix : public SafarProgram {
protected:
    // Installs the build into a staging prefix and moves it to `moved`; the run must succeed.
    void InstallAndMove() {
        const fs::path staged = root / "staged";
        const ProgramResult install =
            ProgramRun{{CMAKE_COMMAND, "--install", SAFAR_BUILD_DIR, "--prefix", staged.string()}, {}, root}
                .Run();
        // A failed ASSERT returns from this helper only, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE to stop the test as well.
        ASSERT_EQ(install.exitCode, 0) << install.out << install.err;
        moved = root / "elsewhere" / "games";
        // Creates only the parent, since the rename supplies the last folder itself. Afterwards
        // the staging path no longer exists, so a program that remembered its install prefix would
        // find nothing there.
        fs::create_directories(moved.parent_path());
        fs::rename(staged, moved);
    }

    // The installed program, run from inside its prefix with a data folder of the test's own.
    ProgramResult Installed(std::vector<std::string> arguments) const {
        arguments.insert(arguments.begin(), (moved / "bin" / "safar").string());
        // SDL's offscreen driver lets the program start on a machine without a display.
        return ProgramRun{arguments,
                          {{"HOME", home.string()},
                           {"SAFAR_DATA_DIR", std::nullopt},
                           {"XDG_DATA_HOME", std::nullopt},
                           {"SDL_VIDEODRIVER", "offscreen"}},
                          moved}
            .Run();
    }

    // Arguments for a short run that loads the content. The extra ones go at the end, and the data
    // folder lies outside the prefix, so a run does not need to write into the installation.
    std::vector<std::string> Headless(std::vector<std::string> extra = {}) const {
        std::vector<std::string> arguments = {
            "--data-dir", (root / "data").string(), "--headless", "--frames", "30", "--services",
            "latency=5"};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return arguments;
    }

    // Empty until InstallAndMove has succeeded.
    fs::path moved;
};

TEST_F(InstalledPrefix, LaysOutTheProgramItsContentAndWhatTheDesktopNeeds) {
    ASSERT_NO_FATAL_FAILURE(InstallAndMove());
    const char* kFiles[] = {
        "bin/safar",
        "share/safar/cars.json",
        "share/safar/garage.json",
        "share/safar/missions.json",
        "share/safar/config/services.json",
        "share/safar/maps/plains.json",
        "share/safar/maps/coast.json",
        "share/safar/images/logo/safar.png",
        "share/safar/images/loading/garage.png",
        "share/applications/safar.desktop",
        "share/metainfo/io.github.safargame.Safar.metainfo.xml",
        "share/man/man6/safar.6.gz",
        "share/icons/hicolor/16x16/apps/safar.png",
        "share/icons/hicolor/32x32/apps/safar.png",
        "share/icons/hicolor/48x48/apps/safar.png",
        "share/icons/hicolor/64x64/apps/safar.png",
        "share/icons/hicolor/128x128/apps/safar.png",
        "share/icons/hicolor/256x256/apps/safar.png",
    };
    // EXPECT instead of ASSERT, so one run names every file that is absent.
    for (const char* file : kFiles) EXPECT_TRUE(fs::is_regular_file(moved / file)) << file;
    EXPECT_FALSE(fs::exists(moved / "share/safar/README.md")) << "the content's notes are for its developers";

    // With --no-net the validator does not try to reach the links in the file, so the result does
    // not depend on a connection.
    const ProgramResult metainfo =
        ProgramRun{{"appstreamcli", "validate", "--no-net",
                    (moved / "share/metainfo/io.github.safargame.Safar.metainfo.xml").string()},
                   {},
                   root}
            .Run();
    EXPECT_EQ(metainfo.exitCode, 0) << metainfo.out << metainfo.err;
    const ProgramResult desktop =
        ProgramRun{{"desktop-file-validate", (moved / "share/applications/safar.desktop").string()}, {}, root}
            .Run();
    EXPECT_EQ(desktop.exitCode, 0) << desktop.out << desktop.err;
    // Checked besides the exit code because the tool can print warnings and still return 0.
    EXPECT_EQ(desktop.out, "") << "desktop-file-validate prints what it finds wrong";
    // The manual page renders with no complaint from man or groff.
    const ProgramResult manual =
        ProgramRun{{"man", "--warnings", "-l", (moved / "share/man/man6/safar.6.gz").string()},
                   {{"MANWIDTH", "80"}},
                   root}
            .Run();
    EXPECT_EQ(manual.exitCode, 0) << manual.err;
    // Formatting warnings go to the error stream and need not change man's exit code. The search
    // that follows shows that the page's text was really rendered.
    EXPECT_EQ(manual.err, "");
    EXPECT_NE(manual.out.find("--content-dir"), std::string::npos) << manual.out;
}

// Goes from the version, through a profile report, to a run that needs the content files. The
// profile is read before the headless run because that run may store values in the same data
// folder.
TEST_F(InstalledPrefix, RunsFromAMovedPrefix) {
    ASSERT_NO_FATAL_FAILURE(InstallAndMove());
    const ProgramResult version = Installed({"--version"});
    EXPECT_EQ(version.exitCode, 0) << version.err;
    EXPECT_EQ(version.out, std::string("safar ") + SAFAR_VERSION + "\n");

    const ProgramResult shown = Installed({"--data-dir", (root / "data").string(), "profile", "show"});
    EXPECT_EQ(shown.exitCode, 0) << shown.err;
    EXPECT_EQ(shown.out, kFreshProfile);

    const ProgramResult run = Installed(Headless());
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
}

// The build tree's content is still on this machine; a broken installed copy shows which one is read.
TEST_F(InstalledPrefix, ReadsItsOwnContentUnlessTheCommandLineNamesAnother) {
    ASSERT_NO_FATAL_FAILURE(InstallAndMove());
    // The temporary stream is closed at the end of this statement, so the damaged text is on disk
    // before the program starts.
    std::ofstream(moved / "share/safar/config/services.json") << "{ not json";

    const ProgramResult broken = Installed(Headless());
    EXPECT_EQ(broken.exitCode, 1) << broken.out;
    // Looks for the full path below the moved prefix, since the file name alone would also match
    // the build tree's copy.
    EXPECT_NE(broken.err.find((moved / "share/safar/config/services.json").lexically_normal().string()),
              std::string::npos)
        << broken.err;

    // Must be set by whoever starts the tests. The check comes first because building a path from
    // a null pointer is undefined.
    const char* source = std::getenv("SAFAR_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    // The installed copy is still damaged here, so success shows that --content-dir replaced it.
    const ProgramResult named =
        Installed(Headless({"--content-dir", (fs::path(source) / "content").string()}));
    EXPECT_EQ(named.exitCode, 0) << named.out << named.err;
}

}  // namespace
}  // namespace blackbox
