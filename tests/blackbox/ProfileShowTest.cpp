// The `safar` program seen from outside: run in a temporary folder, its database read with the
// sqlite3 tool.

#include "tests/blackbox/RecordFields.h"
#include "tests/blackbox/SafarProgram.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <ostream>
#include <random>
#include <sstream>

namespace blackbox {
namespace {

// The six per-car arrays as the first read stores them: the Base64 text of the Int32 marker 01 and
// the 18 values as 4-byte little-endian integers (Speed: 64 00 00 00, 78 00 00 00, ... C8 00 00 00).
// Only these six are written; every other property reads its default without storing it.
const std::string kSeededRows =
    "Fuel|text|"
    "AUEAAABBAAAAQQAAAEEAAABBAAAAQQAAAEEAAABBAAAAQQAAAEEAAABBAAAAQQAAAEEAAABBAAAAQQAAAEEAAABBAAAAQQAAAA==\n"
    "FuelCounter|text|"
    "AQUAAAAFAAAABQAAAAUAAAAFAAAABQAAAAUAAAAFAAAABQAAAAUAAAAFAAAABQAAAAUAAAAFAAAABQAAAAUAAAAFAAAABQAAAA==\n"
    "Nitro|text|"
    "AWQAAABkAAAAZAAAAGQAAABkAAAAZAAAAGQAAABkAAAAZAAAAGQAAABkAAAAZAAAAGQAAABkAAAAZAAAAGQAAABkAAAAZAAAAA==\n"
    "NitroCounter|text|"
    "AQUAAAAFAAAABQAAAAUAAAAFAAAABQAAAAUAAAAFAAAABQAAAAUAAAAFAAAABQAAAAUAAAAFAAAABQAAAAUAAAAFAAAABQAAAA==\n"
    "Speed|text|"
    "AWQAAAB4AAAAggAAAIwAAACWAAAAoAAAAKoAAAC0AAAAvgAAAMgAAADIAAAAyAAAAMgAAADIAAAAyAAAAMgAAADIAAAAyAAAAA==\n"
    "SpeedCounter|text|"
    "AQUAAAAFAAAABQAAAAUAAAAFAAAABQAAAAUAAAAFAAAABQAAAAUAAAAFAAAABQAAAAUAAAAFAAAABQAAAAUAAAAFAAAABQAAAA==\n";

// The record of a fresh profile: importing it is how these tests make a data folder, since the
// reports only read.
std::vector<std::string> ImportFresh(const fs::path& root) {
    const fs::path file = root / "fresh-record";
    std::ofstream(file) << RecordFields{}.Text() << "\n";
    return {"profile", "import", file.string()};
}

TEST_F(SafarProgram, FreshProfileIsShownWithoutCreatingAnything) {
    const fs::path data = root / "data";
    for (const char* command : {"show", "export"}) {
        const ProgramResult run = Safar({"--data-dir", data.string(), "profile", command});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.out, std::string(command) == "show" ? kFreshProfile : RecordFields{}.Text() + "\n");
        EXPECT_FALSE(fs::exists(data)) << command;
    }
}

TEST_F(SafarProgram, FirstWriteStoresThePackedArrays) {
    const fs::path data = root / "data";
    std::vector<std::string> arguments = {"--data-dir", data.string()};
    for (const auto& word : ImportFresh(root)) arguments.push_back(word);
    const ProgramResult run = Safar(arguments);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string rows = Rows(data / "prefs.db");
    std::istringstream seeded(kSeededRows);
    for (std::string line; std::getline(seeded, line);)
        EXPECT_NE(rows.find(line + "\n"), std::string::npos) << "missing: " << line << " in:\n" << rows;
    EXPECT_TRUE(fs::exists(data / "safar.log"));
}

// The reports only read: whatever the file holds (arrays to heal included), its bytes stay as they were.
TEST_F(SafarProgram, ShowAndExportLeaveTheStoredFilesByteIdentical) {
    const fs::path data = root / "data";
    std::vector<std::string> arguments = {"--data-dir", data.string()};
    for (const auto& word : ImportFresh(root)) arguments.push_back(word);
    ASSERT_EQ(Safar(arguments).exitCode, 0);
    // An array that the getters would heal and store again, and one that is missing.
    ASSERT_EQ(Sqlite(data / "prefs.db", "UPDATE prefs SET value = 'AQAAAAA=' WHERE key = 'Speed';"
                                        "DELETE FROM prefs WHERE key = 'Nitro';")
                  .exitCode,
              0);
    const auto contents = [&data] {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(data)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            files[fs::relative(entry.path(), data).string()] = std::string(std::istreambuf_iterator<char>(in), {});
        }
        return files;
    };
    const auto before = contents();
    for (const char* command : {"show", "export"}) {
        const ProgramResult run = Safar({"--data-dir", data.string(), "profile", command});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(contents(), before) << command;
    }
    // What the game would make of it is shown all the same.
    EXPECT_NE(Profile(data, "show").find("Nitro\t100,100,100,100,100,100,100,100,100,100,100,100,100,100,100,100,100,100\n"),
              std::string::npos);
}

TEST_F(SafarProgram, ShowsWhatIsStored) {
    const fs::path data = root / "data";
    std::vector<std::string> arguments = {"--data-dir", data.string()};
    for (const auto& word : ImportFresh(root)) arguments.push_back(word);
    ASSERT_EQ(Safar(arguments).exitCode, 0);
    // An upgraded first car (top speed 110) and a few values written behind the game's back.
    const ProgramResult written =
        Sqlite(data / "prefs.db",
               "UPDATE prefs SET value = "
               "'AW4AAAB4AAAAggAAAIwAAACWAAAAoAAAAKoAAAC0AAAAvgAAAMgAAADIAAAAyAAAAMgAAADIAAAAyAAAAMgAA"
               "ADIAAAAyAAAAA==' WHERE key = 'Speed';"
               "INSERT OR REPLACE INTO prefs VALUES ('Rupees', 'int', 123), ('Car', 'text', '0,3,12'), ('Sound', "
               "'text', 'false'),"
               " ('KMS', 'float', 12.5);");
    ASSERT_EQ(written.exitCode, 0) << written.err;

    const ProgramResult run = Safar({"--data-dir", data.string(), "profile", "show"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    for (const char* line :
         {"Speed\t110,120,130,140,150,160,170,180,190,200,200,200,200,200,200,200,200,200\n", "Rupees\t123\n",
          "Car\t0,3,12\n", "Sound\tFalse\n", "KMS\t12.5\n"}) {
        EXPECT_NE(run.out.find(line), std::string::npos) << "missing: " << line << "in:\n" << run.out;
    }
}

// Which folder a run keeps its data in. Paths are relative to the test's temporary folder; the
// program runs there too, so a relative path that were wrongly used would land inside it.
struct FolderCase {
    // Serves as the test's name and as its printed parameter.
    std::string name;
    // Without a value the flag is left off the command line.
    std::optional<std::string> option;  // --data-dir
    // An empty text is different from nullopt: it sets the variable to nothing, which the program
    // has to treat as if it were not set.
    std::optional<std::string> safarDataDir;
    std::optional<std::string> xdgDataHome;  // made absolute unless it starts with "rel:"
    // The folder, relative to root, in which prefs.db must turn up.
    std::string expected;
};

void PrintTo(const FolderCase& c, std::ostream* os) {
    *os << c.name;
}

class DataFolderChoice : public SafarProgram, public ::testing::WithParamInterface<FolderCase> {};

TEST_P(DataFolderChoice, KeepsTheDataInTheChosenFolder) {
    const FolderCase& c = GetParam();
    std::vector<std::string> arguments;
    if (c.option) arguments = {"--data-dir", (root / *c.option).string()};
    for (const auto& word : ImportFresh(root)) arguments.push_back(word);
    std::map<std::string, std::optional<std::string>> environment;
    if (c.safarDataDir)
        environment["SAFAR_DATA_DIR"] = c.safarDataDir->empty() ? "" : (root / *c.safarDataDir).string();
    if (c.xdgDataHome) {
        environment["XDG_DATA_HOME"] =
            c.xdgDataHome->starts_with("rel:") ? c.xdgDataHome->substr(4) : (root / *c.xdgDataHome).string();
    }

    const ProgramResult run = Safar(arguments, environment);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::vector<fs::path> databases;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.path().filename() == "prefs.db") databases.push_back(fs::relative(entry.path(), root));
    }
    EXPECT_EQ(databases, std::vector<fs::path>{fs::path(c.expected) / "prefs.db"});
}

// The order of choice is --data-dir, SAFAR_DATA_DIR, XDG_DATA_HOME, then HOME. The first two name
// the data folder itself, while the last two name a base under which safar, or .local/share/safar,
// is added. In OptionFirst three candidates are given and opt must win.
INSTANTIATE_TEST_SUITE_P(
    SafarProgram, DataFolderChoice,
    ::testing::Values(FolderCase{"OptionFirst", "opt", "env", "xdg", "opt"},
                      FolderCase{"SafarDataDirBeforeXdg", std::nullopt, "env", "xdg", "env"},
                      FolderCase{"XdgDataHome", std::nullopt, std::nullopt, "xdg", "xdg/safar"},
                      FolderCase{"Home", std::nullopt, std::nullopt, std::nullopt, "home/.local/share/safar"},
                      FolderCase{"EmptySafarDataDirIsUnset", std::nullopt, "", "xdg", "xdg/safar"},
                      FolderCase{"RelativeXdgIsIgnored", std::nullopt, std::nullopt, "rel:xdg",
                                 "home/.local/share/safar"}),
    [](const auto& info) { return info.param.name; });

TEST_F(SafarProgram, CreatesMissingFoldersForThePlayerOnly) {
    const ProgramResult run = Safar(ImportFresh(root));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    for (const fs::path& folder : {home / ".local", home / ".local/share", home / ".local/share/safar"}) {
        struct stat info {};
        ASSERT_EQ(::stat(folder.c_str(), &info), 0) << folder;
        EXPECT_EQ(info.st_mode & 0777, 0700u) << folder;
    }
}

TEST_F(SafarProgram, RefusesWhenNoFolderCanBeUsed) {
    // nullopt removes HOME from the program's environment, which takes away the last fallback.
    const ProgramResult noHome = Safar({"profile", "show"}, {{"HOME", std::nullopt}});
    EXPECT_NE(noHome.exitCode, 0);
    EXPECT_NE(noHome.err.find("no data folder"), std::string::npos) << noHome.err;
    EXPECT_EQ(noHome.out, "");

    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the program starts.
    std::ofstream(root / "file") << "not a folder";
    const ProgramResult onAFile = Safar({"--data-dir", (root / "file").string(), "profile", "show"});
    EXPECT_NE(onAFile.exitCode, 0);
    EXPECT_NE(onAFile.err.find("is not a folder"), std::string::npos) << onAFile.err;
}

TEST_F(SafarProgram, DamagedDatabaseIsMovedAsideAndTheProfileStartsFresh) {
    const fs::path data = root / "data";
    fs::create_directory(data);
    std::string garbage(8192, '\0');
    std::mt19937 random(20240607);
    for (char& byte : garbage) byte = static_cast<char>(random() & 0xFF);
    std::ofstream(data / "prefs.db", std::ios::binary) << garbage;

    // A report only says so, and leaves the file where it is.
    const ProgramResult shown = Safar({"--data-dir", data.string(), "profile", "show"});
    EXPECT_EQ(shown.exitCode, 1);
    EXPECT_NE(shown.err.find("the game would move it aside and start afresh"), std::string::npos) << shown.err;
    EXPECT_EQ(fs::file_size(data / "prefs.db"), garbage.size());

    std::vector<std::string> arguments = {"--data-dir", data.string()};
    for (const auto& word : ImportFresh(root)) arguments.push_back(word);
    const ProgramResult run = Safar(arguments);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Profile(data, "show"), kFreshProfile);
    // Said on stderr too, not only in the data folder's log.
    EXPECT_NE(run.err.find("moved aside"), std::string::npos) << run.err;

    std::vector<fs::path> movedAside;
    for (const auto& entry : fs::directory_iterator(data)) {
        if (entry.path().filename().string().starts_with("prefs.db.broken-"))
            movedAside.push_back(entry.path());
    }
    ASSERT_EQ(movedAside.size(), 1u);
    std::ifstream kept(movedAside[0], std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), garbage);
    EXPECT_GT(fs::file_size(data / "safar.log"), 0u);  // the move is reported in the data folder's log
}

TEST_F(SafarProgram, VersionHelpAndUsageErrors) {
    const ProgramResult version = Safar({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, std::string("safar ") + SAFAR_VERSION + "\n");

    const ProgramResult help = Safar({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--data-dir"), std::string::npos) << help.out;
    EXPECT_NE(help.out.find("profile"), std::string::npos) << help.out;

    // A command without its subcommand, an unknown subcommand and an unknown option. The first
    // list spells out its type so that the bare braces after it can take the same one.
    for (const std::vector<std::string>& wrong :
         {std::vector<std::string>{"profile"}, {"profile", "frobnicate"}, {"--no-such-option"}}) {
        const ProgramResult run = Safar(wrong);
        EXPECT_NE(run.exitCode, 0) << wrong.back();
        EXPECT_NE(run.err, "") << wrong.back();
    }
    // Checked after the last run, so it covers --version and --help as well.
    EXPECT_FALSE(fs::exists(home / ".local")) << "a usage error must not create the data folder";
}

}  // namespace
}  // namespace blackbox
