// Which content folder a run reads: the one named on the command line, else the installed one beside
// the program, else the build tree's.

#include "app/cli/ContentFolder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <string>

namespace {

namespace fs = std::filesystem;
using game::ContentFolder;

struct Case {
    const char* name;
    const char* option;    // --content-dir as given, "" when absent
    bool installed;        // prefix/share/safar exists
    const char* program;   // relative to the prefix; "" for a system that does not say
    const char* expected;  // relative to the prefix, or "<build>" for the build tree's folder
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

const Case kCases[] = {
    {"InstalledBesideTheProgram", "", true, "bin/safar", "share/safar"},
    {"NoInstalledFolderFallsBackToTheBuildTree", "", false, "bin/safar", "<build>"},
    {"TheOptionWinsOverTheInstalledFolder", "/elsewhere/content", true, "bin/safar", "/elsewhere/content"},
    {"TheOptionWinsOverTheBuildTree", "/elsewhere/content", false, "bin/safar", "/elsewhere/content"},
    {"UnknownProgramFallsBackToTheBuildTree", "", true, "", "<build>"},
    {"AProgramOutsideBinDoesNotFindTheInstalledFolder", "", true, "bin/games/safar", "<build>"},
};

class ContentFolderCase : public testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        prefix = fs::temp_directory_path() / ("safar-content-folder-" + std::to_string(::getpid()));
        fs::remove_all(prefix);
        fs::create_directories(prefix / "bin" / "games");
    }
    void TearDown() override { fs::remove_all(prefix); }

    fs::path prefix;
};

TEST_P(ContentFolderCase, ResolvesTo) {
    const Case& c = GetParam();
    if (c.installed) fs::create_directories(prefix / "share" / "safar");
    const fs::path build = prefix / "source" / "content";
    const fs::path program = *c.program ? prefix / c.program : fs::path();

    const fs::path resolved = ContentFolder::Resolve(c.option, program, build);

    const std::string expected = c.expected;
    if (expected == "<build>") {
        EXPECT_EQ(resolved, build);
    } else if (fs::path(expected).is_absolute()) {
        EXPECT_EQ(resolved, fs::path(expected));
    } else {
        // Compared as folders on disk: the resolved path may keep the "bin/.." it was found by.
        EXPECT_TRUE(fs::equivalent(resolved, prefix / expected)) << resolved;
    }
}

INSTANTIATE_TEST_SUITE_P(ContentFolder, ContentFolderCase, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

TEST(ContentFolder, ThisProgramIsTheRunningTestItself) {
    const fs::path program = ContentFolder::ThisProgram();
    ASSERT_FALSE(program.empty());
    EXPECT_TRUE(fs::is_regular_file(program)) << program;
    EXPECT_EQ(program.filename(), "test_app_cli");
}

}  // namespace
