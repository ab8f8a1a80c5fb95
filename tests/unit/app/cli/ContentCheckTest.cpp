// The content check at start: the shipped folder passes, and every content file, damaged in each way a
// file on disk can be, stops the run with a message naming the file, never a crash or a hang.

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/cli/ContentCheck.h"
#include "engine/core/TextFile.h"

namespace {

namespace fs = std::filesystem;

// One row of the damage table. An empty reason asks for no wording, since find of an empty string
// succeeds in whatever the message says.
struct Damage {
    const char* name;
    std::function<void(const fs::path&)> apply;  // given the file, replaces or spoils it
    const char* reason;                          // what the message says after the file's name
};

// Removes the old file first, so the text lands in a fresh regular file. The stream is a temporary
// that closes at the end of its statement, so the bytes are on disk when this returns.
void Write(const fs::path& file, const std::string& text) {
    fs::remove(file);
    std::ofstream(file, std::ios::binary) << text;
}

// Each entry expects the whole file and leaves its own damage behind; the test puts the file back
// between entries. The entry that is not text gives its length, 3, because its first byte is zero
// and would otherwise end the string at once.
const Damage kDamages[] = {
    {"missing", [](const fs::path& f) { fs::remove(f); }, "cannot be read"},
    {"a folder", [](const fs::path& f) { fs::remove(f), fs::create_directory(f); }, "is a folder"},
    {"a pipe", [](const fs::path& f) { fs::remove(f), ::mkfifo(f.c_str(), 0600); }, "not a regular file"},
    {"a dangling link", [](const fs::path& f) { fs::remove(f), fs::create_symlink(f.string() + ".gone", f); },
     "cannot be read"},
    {"empty", [](const fs::path& f) { Write(f, ""); }, "JSON"},
    {"huge",
     [](const fs::path& f) {
         Write(f, "{");
         // Works on the closed file that Write left, stretching it from one byte to one past the
         // limit.
         fs::resize_file(f, engine::kTextFileLimit + 1);  // sparse: costs no disk
     },
     "is larger than"},
    {"cut short",
     [](const fs::path& f) {
         // The text has to be read before Write runs, because Write removes the file before
         // writing the half.
         std::ifstream in(f, std::ios::binary);
         const std::string text((std::istreambuf_iterator<char>(in)), {});
         Write(f, text.substr(0, text.size() / 2));
     },
     "JSON"},
    {"not text", [](const fs::path& f) { Write(f, std::string("\x00\xff\x01", 3)); }, "JSON"},
    {"another shape", [](const fs::path& f) { Write(f, "[1, 2, 3]"); }, ""},
    {"an empty object", [](const fs::path& f) { Write(f, "{}"); }, ""},
};

// Gives each test its own copy of the listed content files, so that damage never reaches the
// shipped folder.
class ContentCheckTest : public ::testing::Test {
protected:
    ContentCheckTest() {
        for (const game::ContentFile& file : game::ContentFiles()) {
            const fs::path to = root / file.relativePath;
            fs::create_directories(to.parent_path());
            fs::copy_file(fs::path(SAFAR_CONTENT_DIR) / file.relativePath, to);
        }
    }
    ~ContentCheckTest() override { fs::remove_all(root); }

    // The process id keeps test programs that run at the same time out of each other's folders.
    fs::path root = fs::temp_directory_path() / ("safar-content-" + std::to_string(::getpid()));
};

TEST_F(ContentCheckTest, TheShippedContentPasses) {
    std::ostringstream err;
    EXPECT_TRUE(game::CheckContent(SAFAR_CONTENT_DIR, err)) << err.str();
    EXPECT_EQ(err.str(), "");
    // The untouched copy must pass too, otherwise the refusals in the other tests could come from
    // a bad copy and not from the damage.
    EXPECT_TRUE(game::CheckContent(root, err)) << err.str();
}

TEST_F(ContentCheckTest, EveryFileDamagedInEveryWayStopsTheRunNamingIt) {
    for (const game::ContentFile& file : game::ContentFiles()) {
        const fs::path path = root / file.relativePath;
        const fs::path kept = path.string() + ".kept";
        fs::copy_file(path, kept);
        for (const Damage& damage : kDamages) {
            SCOPED_TRACE(std::string(file.relativePath) + " " + damage.name);
            damage.apply(path);
            std::ostringstream err;
            EXPECT_FALSE(game::CheckContent(root, err));
            const std::string message = err.str();
            // rfind with position 0 can match only at the start, so this asks for a prefix.
            EXPECT_EQ(message.rfind("safar: " + path.string() + ": ", 0), 0u) << message;
            EXPECT_NE(message.find(damage.reason), std::string::npos) << message;
            EXPECT_EQ(message.back(), '\n');
            // What is left may be a folder, a pipe, a link or nothing. remove_all takes all of
            // these, and the path must be clear because copy_file refuses an existing target.
            fs::remove_all(path);
            fs::copy_file(kept, path);
        }
        fs::remove(kept);
    }
}

TEST_F(ContentCheckTest, AnUnreadableFileStopsTheRun) {
    // Permissions do not stop the superuser, so this case only runs for other users.
    if (::geteuid() == 0) GTEST_SKIP() << "running as root: every file is readable";
    const fs::path path = root / "garage.json";
    fs::permissions(path, fs::perms::none);
    std::ostringstream err;
    EXPECT_FALSE(game::CheckContent(root, err));
    EXPECT_NE(err.str().find(path.string() + ": cannot be read (Permission denied)"), std::string::npos)
        << err.str();
    fs::permissions(path, fs::perms::owner_all);
}

}  // namespace
