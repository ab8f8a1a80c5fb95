// `safar profile export` and `safar profile import FILE`: the profile's cloud save record out of and
// into a data folder, seen from outside.

#include "tests/blackbox/RecordFields.h"
#include "tests/blackbox/SafarProgram.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <ostream>
#include <string>
#include <vector>

namespace blackbox {
namespace {

// Drives the program's profile import and export as a user would: records go in as files, and exit
// codes, both output streams and the stored profile are checked afterwards. Each test has a data
// folder of its own under the temporary root; set-up only names it, so it does not exist until an
// import writes there. Import hands back the raw result without asserting, because half the tests
// expect it to fail. Two derived fixtures run the same steps over tables of file layouts and of
// malformed records. Refusal tests compare the profile before and after, so a partly applied
// import shows up.
class ProfileRecord : public SafarProgram {
protected:
    ProgramResult Import(const fs::path& file) const {
        return Safar({"--data-dir", data.string(), "profile", "import", file.string()});
    }
    // The base set-up comes first because the path is built on root. Nothing is created here; the
    // usage-error test relies on that when it checks that the folder does not exist.
    void SetUp() override {
        SafarProgram::SetUp();
        data = root / "data";
    }
    fs::path data;
};

TEST_F(ProfileRecord, FreshProfileExportsTheDefaultRecordWhichImportsBackUnchanged) {
    const std::string exported = Profile(data, "export");
    // A fresh profile's first and fourth fields are empty, though the reports list car 0 for it:
    // the record leaves car 0 out. 5000 is the starting rupees.
    EXPECT_TRUE(exported.starts_with("|5000|0||0|")) << exported;
    EXPECT_EQ(exported, RecordFields{}.Text() + "\n");

    // The exported text already ends in a line end, so it goes into the file as it came out, the
    // way a shell redirect would save it.
    const ProgramResult run = Import(WriteFile("record", exported));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "applied\n");
    EXPECT_EQ(Profile(data, "show"), kFreshProfile);
}

TEST_F(ProfileRecord, ImportedRecordBecomesTheProfileAndExportsAsItCame) {
    const ProgramResult run = Import(WriteFile("record", Travelled().Text() + "\n"));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "applied\n");

    const std::string shown = Profile(data, "show");
    for (const char* line :
         {"Car\t0,3,12\n", "Level\t0,1,2\n", "Rupees\t90000\n", "Gold\t7\n", "KMS\t12.5\n",
          "Speed\t100,120,130,140,165,160,170,180,190,200,200,200,200,200,200,200,200,200\n",
          "SpeedCounter\t5,5,5,5,4,5,5,5,5,5,5,5,5,5,5,5,5,5\n",
          "FuelCounter\t2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2\n",
          "NitroCounter\t3,3,3,3,3,3,3,3,3,3,3,3,3,3,3,3,3,3\n",
          // An import is no cloud read: the first sign-in still fetches the cloud.
          "GameData\tFalse\n"}) {
        // Each expected line carries its line end, so a longer value cannot match: "Gold\t7\n" is
        // not found in "Gold\t70\n".
        EXPECT_NE(shown.find(line), std::string::npos) << "missing: " << line << "in:\n" << shown;
    }
    EXPECT_EQ(Profile(data, "export"), Travelled().Text() + "\n");
}

// The name becomes part of the test's name, so it must be unique in its list and made of letters
// and digits.
struct FileCase {
    std::string name;
    std::string suffix;  // after the record
};

// GoogleTest finds this by the argument's type, so it has to stay in the same namespace; without
// it, a failure would print the struct's raw bytes.
void PrintTo(const FileCase& c, std::ostream* os) {
    *os << c.name;
}

class RecordFileLayout : public ProfileRecord, public ::testing::WithParamInterface<FileCase> {};

// Another platform's record may write the kilometres with a decimal comma; the export writes a point.
TEST_F(ProfileRecord, KilometresWithADecimalCommaAreAppliedAndExportedWithAPoint) {
    // Only the separator differs from the usual record, so the export must equal the unspoiled
    // text: 12,5 comes back as 12.5.
    RecordFields record = Travelled();
    record.kms = "12,5";
    const ProgramResult run = Import(WriteFile("record", record.Text()));
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_EQ(Profile(data, "export"), Travelled().Text() + "\n");
}

TEST_P(RecordFileLayout, RecordOnTheFirstLineIsApplied) {
    const ProgramResult run = Import(WriteFile("record", Travelled().Text() + GetParam().suffix));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "applied\n");
    EXPECT_NE(Profile(data, "show").find("Rupees\t90000\n"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(SafarProgram, RecordFileLayout,
                         ::testing::Values(FileCase{"NoLineEnd", ""}, FileCase{"Newline", "\n"},
                                           FileCase{"WindowsLineEnd", "\r\n"},
                                           FileCase{"LaterLinesIgnored", "\nanything at all\n|||\n"}),
                         [](const auto& info) { return info.param.name; });

// Here the content is the whole file, unlike the layout cases, which hold only what follows a good
// record.
struct MalformedCase {
    std::string name;
    std::string content;
};

void PrintTo(const MalformedCase& c, std::ostream* os) {
    *os << c.name;
}

// Each call spoils its own copy, so a case differs from a good record in one respect only. The
// parameter is a plain function pointer: a lambda passed here cannot capture anything.
RecordFields With(void (*spoil)(RecordFields&)) {
    RecordFields r = Travelled();
    spoil(r);
    return r;
}

std::vector<MalformedCase> MalformedCases() {
    // A good record has eleven fields. Cutting at the last separator leaves ten, and one more
    // separator makes an empty twelfth. The NUL case swaps a single character, so the length stays
    // the same.
    const std::string good = Travelled().Text();
    return {
        {"EmptyFile", ""},
        {"NotARecord", "hello, cloud\n"},
        {"BlankFirstLine", "\n" + good + "\n"},
        {"TenFields", good.substr(0, good.rfind('|')) + "\n"},
        {"TwelveFields", good + "|\n"},
        {"RupeesNotANumber", With([](RecordFields& r) { r.rupees = "90k"; }).Text()},
        {"RupeesPastInt32", With([](RecordFields& r) { r.rupees = "2147483648"; }).Text()},
        {"KilometresWithTwoDecimalCommas", With([](RecordFields& r) { r.kms = "12,5,1"; }).Text()},
        {"RupeesWithADecimalComma", With([](RecordFields& r) { r.rupees = "90000,5"; }).Text()},
        {"NegativeKilometres", With([](RecordFields& r) { r.kms = "-1"; }).Text()},
        {"SeventeenSpeedEntries", With([](RecordFields& r) { r.perCar[0].pop_back(); }).Text()},
        {"CarListNotIds", With([](RecordFields& r) { r.cars = "3,x"; }).Text()},
        {"NulByteInside", good.substr(0, 10) + std::string(1, '\0') + good.substr(11)},
        // Well formed but for its length: 40,000 cars owned is no profile, and reading stops at 64 KiB.
        {"FirstLineTooLong", With([](RecordFields& r) {
                                 // Each round adds two bytes, 80,000 in all, which is well past
                                 // 65,536.
                                 for (int i = 0; i < 40000; ++i) r.cars += ",3";
                             }).Text()},
    };
}

class MalformedRecord : public ProfileRecord, public ::testing::WithParamInterface<MalformedCase> {};

TEST_P(MalformedRecord, IsNotAppliedAndChangesNothing) {
    // A good import first gives the bad one something to damage; on a missing folder there would
    // be no stored rows to compare.
    ASSERT_EQ(Import(WriteFile("first", Travelled().Text())).exitCode, 0);
    const std::string shownBefore = Profile(data, "show");
    // The raw rows are compared as well, since show prints values as the game would read them and
    // could hide a changed row.
    const std::string rowsBefore = Rows(data / "prefs.db");

    const ProgramResult run = Import(WriteFile("bad", GetParam().content));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "not applied: not a well-formed cloud save record\n");
    EXPECT_EQ(Profile(data, "show"), shownBefore);
    EXPECT_EQ(Rows(data / "prefs.db"), rowsBefore);
}

INSTANTIATE_TEST_SUITE_P(SafarProgram, MalformedRecord, ::testing::ValuesIn(MalformedCases()),
                         [](const auto& info) { return info.param.name; });

TEST_F(ProfileRecord, FileThatCannotBeReadIsAnErrorAndChangesNothing) {
    const std::string shownBefore = Profile(data, "show");
    struct Case {
        fs::path file;
        const char* reason;
    };
    // The first reason is the system's own error text, while the folder's is the program's
    // wording.
    std::vector<Case> cases = {{root / "no-such-file", "No such file or directory"},
                               {root, "it is a folder"}};
    const fs::path locked = WriteFile("locked", Travelled().Text());
    fs::permissions(locked, fs::perms::none);
    if (::geteuid() != 0) cases.push_back({locked, "Permission denied"});  // root reads it anyway

    for (const Case& c : cases) {
        const ProgramResult run = Import(c.file);
        EXPECT_EQ(run.exitCode, 1) << c.file;
        EXPECT_EQ(run.out, "") << c.file;
        EXPECT_EQ(run.err, "safar: cannot read " + c.file.string() + ": " + c.reason + "\n");
    }
    EXPECT_EQ(Profile(data, "show"), shownBefore);
}

// The data folder on a nearly full filesystem: a small tmpfs in a mount namespace of its own (gone with
// the run), filled up to `free` bytes. Whichever write the full disk refuses (the store's shared memory,
// the backup, the record's own transaction), nothing of the profile changes and the import says so.
TEST_F(ProfileRecord, ImportOnANearlyFullDiskAppliesWholeOrChangesNothingAndExitsOne) {
    const fs::path mount = root / "small";
    fs::create_directory(mount);
    // This runs on the ordinary disk, so every round starts from a complete, valid profile.
    ASSERT_EQ(Import(WriteFile("old", Travelled().Text())).exitCode, 0);
    const std::string before = Profile(data, "export");
    RecordFields next = Travelled();
    // Two fields change, so a half-applied record would match neither the old text nor the new
    // one.
    next.cars = "3,12,17";
    next.rupees = "5";
    const fs::path record = WriteFile("new", next.Text());
    int refused = 0;
    // The steps are 4096 bytes, from 0 to 73,728: nineteen rounds, each on a fresh copy so that an
    // applied import cannot affect the next.
    for (int free = 0; free <= 72 * 1024; free += 4096) {
        SCOPED_TRACE(std::to_string(free) + " bytes free");
        const fs::path copy = root / ("data-" + std::to_string(free));
        fs::copy(data, copy, fs::copy_options::recursive);
        const std::string script =
            "mount -t tmpfs -o size=512k tmpfs \"$1\" || exit 99; cp -a \"$2\"/. \"$1\"/ || exit 98;"
            "dd if=/dev/zero of=\"$1/filler\" bs=4096 2>/dev/null;"
            "[ \"$5\" -gt 0 ] && truncate -s -\"$5\" \"$1/filler\";"
            "\"$3\" --data-dir \"$1\" profile import \"$4\"; code=$?;"
            "rm -f \"$1/filler\"; rm -rf \"$2\"; cp -a \"$1\"/. \"$2\"/; exit $code";
        // The second "sh" is the script's $0, so $1 is the mount point, $2 the copy, $3 the
        // program, $4 the record and $5 the free bytes. The mount vanishes with its namespace, so
        // the script copies the result back over $2, after deleting the filler, and then exits
        // with the import's own code.
        const ProgramResult run = ProgramRun{{"unshare", "-m", "sh", "-c", script, "sh", mount.string(),
                                              copy.string(), SAFAR_PROGRAM, record.string(), std::to_string(free)},
                                             {},
                                             root}
                                      .Run();
        if (run.exitCode == 99 || run.exitCode < 0) GTEST_SKIP() << "cannot mount a small filesystem here";
        ASSERT_NE(run.exitCode, 98) << run.err;
        const std::string after = Profile(copy, "export");
        if (run.exitCode == 0) {
            EXPECT_EQ(run.out, "applied\n");
            EXPECT_EQ(after, next.Text() + "\n");
        } else {
            ++refused;
            EXPECT_EQ(run.exitCode, 1);
            EXPECT_NE(run.err, "");
            EXPECT_EQ(after, before) << run.err;
        }
    }
    // Without this, the test would pass even if every import had succeeded and the refusal branch
    // had never run.
    EXPECT_GT(refused, 0) << "the disk was never full enough to refuse";
}

TEST_F(ProfileRecord, ImportWithoutAFileIsAUsageError) {
    const ProgramResult run = Safar({"--data-dir", data.string(), "profile", "import"});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.err.find("FILE"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(data));
}

}  // namespace
}  // namespace blackbox
