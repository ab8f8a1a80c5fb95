/*
 * Puts the SQLite settings store in front of real files in a temporary folder: damaged or foreign
 * ones, rows it cannot read, a file locked by another connection and one left by a killed process.
 * Tests prepare a file with raw bytes or through a second database connection, open the store on
 * it, and then judge it by the values it reads, the lines in the log and the files that were moved
 * aside. Stores and connections are closed at chosen points, because a value counts as kept only
 * when a newly opened store finds it.
 */
#include "engine/prefs/SqlitePrefStore.h"

#include "engine/core/Log.h"
#include "engine/prefs/SqliteDatabase.h"
#include "tests/unit/engine/prefs/TempFolder.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes unchanged for exact comparison. A file that cannot be opened gives
// an empty string.
std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the whole content. The stream is a temporary that closes at the end of the statement,
// so the bytes are in the file before the caller goes on.
void WriteFile(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

bool LogHas(std::string_view part) {
    return std::any_of(Log::Lines().begin(), Log::Lines().end(),
                       [&](const LogLine& line) { return line.text.find(part) != std::string::npos; });
}

class SqlitePrefStoreTest : public testing::Test {
protected:
    void SetUp() override {
        // Starts with an empty log, so that searches and counts of lines see only what this test
        // caused.
        Log::Reset();
        ASSERT_FALSE(folder.Path().empty());
    }
    void TearDown() override { Log::Reset(); }

    fs::path File() const { return folder.Path() / SqlitePrefStore::kFileName; }

    // Uses a check that is not fatal because a fatal one cannot stand in a function that returns a
    // value; a failed open is recorded and comes back as null.
    std::unique_ptr<SqlitePrefStore> OpenStore() {
        auto store = SqlitePrefStore::Open(File());
        EXPECT_TRUE(store);
        return store;
    }

    // Runs SQL on the file through a connection of its own, as another program would.
    void RunSql(const char* sql) {
        // The connection lasts only as long as the call, so it holds no lock when the store opens
        // next. On a path without a file, opening creates one, which is how the test of the table
        // without STRICT begins.
        SqliteDatabase other;
        ASSERT_TRUE(other.Open(File().string()));
        ASSERT_TRUE(other.Execute(sql)) << other.LastError().message;
    }

    std::vector<fs::path> MovedAside() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(folder.Path())) {
            if (entry.path().filename().string().starts_with("prefs.db.broken-"))
                found.push_back(entry.path());
        }
        // Folder order is unspecified. After sorting, a database comes before its own "-wal" and
        // other companions, since a name sorts ahead of the same name with something added.
        std::sort(found.begin(), found.end());
        return found;
    }

    TempFolder folder;
};

// A store file with enough rows to span many pages, so that cutting it loses some.
std::string GoodStoreBytes(const fs::path& file) {
    {
        // 300 texts of 100 characters are about 30 KB before keys and index, against pages of 4
        // KB.
        auto store = SqlitePrefStore::Open(file);
        for (int i = 0; i < 300; ++i)
            store->SetString("key " + std::to_string(i), std::string(100, 'a' + i % 26));
    }  // closing the last connection folds the log back into the file
    // Read only after the store has closed; earlier, part of the rows could still be in the log
    // and missing from these bytes.
    std::string bytes = ReadFile(file);
    // Frees the path, so that a case can write its damaged version under the same name.
    fs::remove(file);
    return bytes;
}

std::string RandomBytes(std::size_t count) {
    // A fixed seed, and a generator whose output the C++ standard defines, give the same noise in
    // every run, so a failure can be repeated.
    std::mt19937 random(20240601);
    std::string bytes(count, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random() & 0xFF);
    return bytes;
}

// One way to spoil a store file. The function gets the path the store will open and must leave a
// file there.
struct DamageCase {
    const char* name;
    // Makes the damaged file at the path; the other files of the folder may be used as scratch.
    std::function<void(const fs::path&)> make;
};

void PrintTo(const DamageCase& c, std::ostream* out) {
    *out << c.name;
}

// Adds the parameter to the existing fixture through the interface class alone; TestWithParam
// would bring in a second testing::Test base.
class DamagedStoreTest : public SqlitePrefStoreTest, public testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedStoreTest, IsMovedAsideWithItsCompanionsAndAFreshStoreWorks) {
    GetParam().make(File());
    // Taken before the store touches the file, to show later that moving it aside changed no byte.
    const std::string damaged = ReadFile(File());
    // A log that belongs to no database. Left in place, it would sit beside the fresh file under
    // the name SQLite looks for. The += adds to the file name, where /= would start a new path
    // element.
    WriteFile(fs::path(File()) += "-wal", "not a log");
    Log::SetEnabled(false);  // the game has switched its own lines off; this report must still arrive

    {
        auto store = OpenStore();
        ASSERT_TRUE(store);
        // Nothing is salvaged from the damaged file: the new store starts empty and accepts writes
        // at once.
        EXPECT_EQ(store->EntryCount(), 0u);
        EXPECT_TRUE(store->SetInt("Rupees", 300));
    }

    // The file and its log side by side (SQLite may have added an index file, which goes along).
    const std::vector<fs::path> aside = MovedAside();
    // At least the database and its log; the exact number depends on whether an index file was
    // there too.
    ASSERT_GE(aside.size(), 2u);
    const fs::path& movedFile = aside[0];
    EXPECT_EQ(ReadFile(movedFile), damaged);
    EXPECT_EQ(ReadFile(fs::path(movedFile) += "-wal"), "not a log");
    EXPECT_TRUE(LogHas("moved aside to " + movedFile.string() + " and started afresh"));

    auto reopened = OpenStore();
    EXPECT_EQ(reopened->GetInt("Rupees"), 300);
    // The second opening finds a good file, so nothing more may be moved and the earlier copies
    // must still be there.
    EXPECT_EQ(MovedAside(), aside);
}

// The cases go from files that are no database at all, through cut or overwritten ones, to valid
// databases whose prefs object cannot do the job. The cut at 60 bytes falls inside SQLite's
// header, which is 100 bytes long.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedStoreTest,
    testing::Values(
        DamageCase{"RandomBytes", [](const fs::path& file) { WriteFile(file, RandomBytes(8192)); }},
        DamageCase{"TextFile", [](const fs::path& file) { WriteFile(file, "Rupees=500\nGold=3\n"); }},
        DamageCase{"CutInHalf",
                   [](const fs::path& file) {
                       const std::string bytes = GoodStoreBytes(file);
                       // The header survives but promises more pages than the file still has.
                       WriteFile(file, bytes.substr(0, bytes.size() / 2));
                   }},
        DamageCase{"CutInsideTheHeader",
                   [](const fs::path& file) { WriteFile(file, GoodStoreBytes(file).substr(0, 60)); }},
        DamageCase{"PagesOverwritten",
                   [](const fs::path& file) {
                       std::string bytes = GoodStoreBytes(file);
                       const std::string noise = RandomBytes(4096);
                       // Leaves the first 4096 bytes alone, so the header still reads well, and
                       // overwrites the next page without changing the file's length.
                       bytes.replace(4096, noise.size(), noise);
                       WriteFile(file, bytes);
                   }},
        DamageCase{"PrefsTableWithOtherColumns",
                   [](const fs::path& file) {
                       // A sound database with a table of the right name, so only a look at its
                       // columns can tell that it is not a settings table.
                       SqliteDatabase other;
                       ASSERT_TRUE(other.Open(file.string()));
                       ASSERT_TRUE(
                           other.Execute("CREATE TABLE prefs (name TEXT, number INTEGER) STRICT;"
                                         "INSERT INTO prefs VALUES ('Rupees', 5);"));
                   }},
        DamageCase{"PrefsKeyNotUnique",
                   [](const fs::path& file) {
                       // The columns have the right names, but without a primary key two rows
                       // could share a key and a write could not replace the old one.
                       SqliteDatabase other;
                       ASSERT_TRUE(other.Open(file.string()));
                       ASSERT_TRUE(
                           other.Execute("CREATE TABLE prefs (key TEXT, kind TEXT, value ANY) STRICT;"));
                   }},
        // Our table plus something that quietly loses or refuses every write: kept settings would
        // read back in this run and be gone in the next.
        DamageCase{"PrefsWithATriggerThatDeletesEachWrite",
                   [](const fs::path& file) {
                       SqliteDatabase other;
                       ASSERT_TRUE(other.Open(file.string()));
                       ASSERT_TRUE(other.Execute(
                           "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value ANY "
                           "NOT NULL) STRICT;"
                           "CREATE TRIGGER lose AFTER INSERT ON prefs BEGIN DELETE FROM prefs; END;"));
                   }},
        DamageCase{"PrefsWithAnExtraRequiredColumn",
                   [](const fs::path& file) {
                       // An insert that names only key, kind and value fails on the owner column,
                       // which may not be null and has no default.
                       SqliteDatabase other;
                       ASSERT_TRUE(other.Open(file.string()));
                       ASSERT_TRUE(other.Execute(
                           "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value ANY "
                           "NOT NULL, owner TEXT NOT NULL) STRICT;"));
                   }},
        // The key index no longer matches the table: lookups by key miss the row, so a write adds a
        // second row of the same key and the next start reads the old value back. Only the full
        // integrity check at open compares the index with the table. The key "key 159" is renamed
        // "key 15x" in the index alone (its table row is followed by the row's kind, "text"); the index
        // stays in order, so nothing but that comparison can tell.
        DamageCase{"KeyIndexDisagreesWithTheTable",
                   [](const fs::path& file) {
                       std::string bytes = GoodStoreBytes(file);
                       int renamed = 0;
                       for (std::size_t at = bytes.find("key 159"); at != std::string::npos;
                            at = bytes.find("key 159", at + 1)) {
                           // After the seven characters of the key, "text" marks the table row,
                           // which must keep its name.
                           if (bytes.compare(at + 7, 4, "text") == 0) continue;
                           // Changes the 9 to x, giving "key 15x", which still sorts after "key
                           // 158" and before "key 16".
                           bytes[at + 6] = 'x';
                           ++renamed;
                       }
                       // Without this, a search that found no index entry would pass an undamaged
                       // file on to the test.
                       ASSERT_GT(renamed, 0);
                       WriteFile(file, bytes);
                   }},
        DamageCase{"PrefsIsAView",
                   [](const fs::path& file) {
                       // A view can be read like the table but accepts no plain insert.
                       SqliteDatabase other;
                       ASSERT_TRUE(other.Open(file.string()));
                       ASSERT_TRUE(other.Execute(
                           "CREATE VIEW prefs AS SELECT 'a' AS key, 'int' AS kind, 1 AS value;"));
                   }}),
    [](const testing::TestParamInfo<DamageCase>& info) { return info.param.name; });

TEST_F(SqlitePrefStoreTest, FolderThatCannotHoldTheFileGivesNoStoreAndSaysSo) {
    // Switched off to show that this report, too, gets through regardless of the setting.
    Log::SetEnabled(false);
    const fs::path missing = folder.Path() / "missing" / SqlitePrefStore::kFileName;
    EXPECT_FALSE(SqlitePrefStore::Open(missing));
    EXPECT_TRUE(LogHas("Stored settings in " + missing.string() + " cannot be kept"));
    // The missing folder must not be created as a side effect.
    EXPECT_FALSE(fs::exists(missing.parent_path()));
}

TEST_F(SqlitePrefStoreTest, RowsThatCannotBeReadAreSkippedAndTheRestIsKept) {
    // The store is a temporary, closed at the end of the statement, so the table exists and is
    // free for the connection that follows.
    OpenStore()->SetInt("Rupees", 500);
    // ignore_check_constraints lets another program write kinds the table would refuse.
    RunSql(
        "PRAGMA ignore_check_constraints = ON;"
        "INSERT INTO prefs VALUES ('unknown kind', 'bool', 1), ('int as text', 'int', 'abc'),"
        "('int too large', 'int', 4294967296), ('int as real', 'int', 1.5), ('float as text', 'float', 'x'),"
        "('float too large', 'float', 1e300), ('text as blob', 'text', x'00ff'), ('text as int', 'text', 5),"
        "('float as int', 'float', 2);");

    auto store = OpenStore();
    EXPECT_EQ(store->GetInt("Rupees"), 500);
    // An integer in a float row is the one mismatch accepted, since 2 reads as 2.0 without loss.
    // 4294967296 does not fit 32 bits, nor 1e300 a float, so those rows are skipped.
    EXPECT_EQ(store->GetFloat("float as int"), 2.0f);
    // "Rupees" and "float as int"; the eight rows named below do not count as entries.
    EXPECT_EQ(store->EntryCount(), 2u);
    for (const char* skipped : {"unknown kind", "int as text", "int too large", "int as real",
                                "float as text", "float too large", "text as blob", "text as int"}) {
        EXPECT_FALSE(store->HasKey(skipped)) << skipped;
        EXPECT_TRUE(LogHas("Stored setting \"" + std::string(skipped) + "\"")) << skipped;
    }
    // Bad rows alone do not make the file a damaged one, or the readable settings would be lost
    // with them.
    EXPECT_TRUE(MovedAside().empty());

    // A skipped row is replaced by the next write of its key.
    EXPECT_TRUE(store->SetInt("int as text", 9));
    store.reset();
    EXPECT_EQ(OpenStore()->GetInt("int as text"), 9);
}

TEST_F(SqlitePrefStoreTest, TableMadeWithoutStrictIsRebuiltSoTextsStayTexts) {
    // The column list alone, without STRICT: ANY then has numeric affinity.
    RunSql(
        "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL CHECK (kind IN "
        "('int','float','text')), value ANY NOT NULL);"
        "INSERT INTO prefs VALUES ('Rupees', 'int', 500), ('Car', 'text', '0,3'), ('Volume', 'float', 1.0);");

    auto store = OpenStore();
    EXPECT_EQ(store->GetInt("Rupees"), 500);
    EXPECT_EQ(store->GetString("Car"), "0,3");
    EXPECT_EQ(store->GetFloat("Volume"), 1.0f);
    // The telling value: a column with numeric affinity would store it as the number 123 and lose
    // the leading zero.
    ASSERT_TRUE(store->SetString("Code", "0123"));
    store.reset();
    EXPECT_EQ(OpenStore()->GetString("Code"), "0123");
    // The table is rebuilt in its own file, with its rows, and not replaced by an empty store.
    EXPECT_TRUE(MovedAside().empty());
}

TEST_F(SqlitePrefStoreTest, WriteWhileAnotherProgramHoldsTheFileIsRefusedAndReportedOnce) {
    auto store = OpenStore();
    ASSERT_TRUE(store->SetInt("KMS", 10));
    {
        SqliteDatabase other;
        ASSERT_TRUE(other.Open(File().string()));
        // Takes the write lock and keeps it until the ROLLBACK below, so both writes in between
        // meet a busy file.
        ASSERT_TRUE(other.Execute("BEGIN EXCLUSIVE"));
        EXPECT_FALSE(store->SetInt("KMS", 11));
        // A second refusal with another value, so that there are two failures for the single
        // report counted below.
        EXPECT_FALSE(store->SetInt("KMS", 12));
        // The value still reads as 10, the last one that was really written.
        EXPECT_EQ(store->GetInt("KMS"), 10);
        EXPECT_TRUE(other.Execute("ROLLBACK"));
    }
    const auto reports = std::count_if(Log::Lines().begin(), Log::Lines().end(), [](const LogLine& line) {
        return line.text.starts_with("Stored setting \"KMS\" was not written");
    });
    EXPECT_EQ(reports, 1);

    // Once the lock is gone the same store writes again; it does not have to be reopened.
    EXPECT_TRUE(store->SetInt("KMS", 13));
    store.reset();
    EXPECT_EQ(OpenStore()->GetInt("KMS"), 13);
}

TEST_F(SqlitePrefStoreTest, ProcessKilledRightAfterItsSettersReturnedLosesNothing) {
    // Made before the fork so that both processes share it: the child says through it when its
    // setters have returned.
    int channel[2];
    ASSERT_EQ(pipe(channel), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(channel[0]);
        // Opened in the child, because an SQLite connection must not be carried across a fork.
        auto store = SqlitePrefStore::Open(File());
        bool stored = store != nullptr;
        // Stops at the first refused write, and the result then travels to the parent as 'n'.
        for (int i = 0; stored && i < 50; ++i) stored = store->SetInt("count " + std::to_string(i), i);
        stored = stored && store->SetFloat("Volume", 0.5f) && store->SetString("Car", "0,3,7");
        const char report = stored ? 'y' : 'n';
        // _exit leaves without running the exit handlers and test code the child inherited from
        // its parent.
        if (write(channel[1], &report, 1) != 1) _exit(1);
        for (;;) pause();  // killed here, with the connection open and nothing folded into the file
    }
    // The parent gives up its own write end; otherwise the read below would wait for ever if the
    // child died without reporting.
    close(channel[1]);
    char report = 0;
    const bool reported = read(channel[0], &report, 1) == 1;
    close(channel[0]);
    // SIGKILL cannot be caught, so the child runs no destructor and closes nothing in order. It is
    // sent before the checks on the report, so a failed check does not leave the child waiting.
    kill(child, SIGKILL);
    int status = 0;
    // Waits until the child is really gone, and its file locks with it, before the store is opened
    // here.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(reported);
    ASSERT_EQ(report, 'y');
    // Confirms that the signal ended the child and not an exit of its own.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    auto store = OpenStore();
    // 50 counters plus "Volume" and "Car".
    EXPECT_EQ(store->EntryCount(), 52u);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(store->GetInt("count " + std::to_string(i), -1), i);
    EXPECT_EQ(store->GetFloat("Volume"), 0.5f);
    EXPECT_EQ(store->GetString("Car"), "0,3,7");
    // A log left behind by a killed process is normal and is read back; it must not be taken for
    // damage.
    EXPECT_TRUE(MovedAside().empty());
}

TEST_F(SqlitePrefStoreTest, FileUsesWriteAheadLogAndTheTableAsDocumented) {
    OpenStore()->SetInt("Rupees", 1);
    SqliteDatabase other;
    ASSERT_TRUE(other.Open(File().string()));
    // The journal mode is recorded in the database file, so a separate connection sees what the
    // store chose.
    SqliteStatement mode = other.Prepare("PRAGMA journal_mode");
    ASSERT_EQ(mode.StepOnce(), SqliteStatement::Step::Row);
    EXPECT_EQ(mode.ColumnText(0), "wal");
    SqliteStatement table = other.Prepare("SELECT sql FROM sqlite_schema WHERE name = 'prefs'");
    ASSERT_EQ(table.StepOnce(), SqliteStatement::Step::Row);
    // SQLite keeps the text of the CREATE statement, so this compares wording as well as meaning:
    // a change of the table in the store has to be repeated here.
    EXPECT_EQ(table.ColumnText(0),
              "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL CHECK (kind IN "
              "('int','float','text')), value ANY NOT NULL) STRICT");
}

}  // namespace
}  // namespace engine
