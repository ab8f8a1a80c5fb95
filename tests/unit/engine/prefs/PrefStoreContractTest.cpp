// What every store promises, run on the memory store and on the SQLite store (reopened from its file
// where a test reopens).

#include "engine/core/Log.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/prefs/PrefStore.h"
#include "engine/prefs/SqliteDatabase.h"
#include "engine/prefs/SqlitePrefStore.h"
#include "tests/unit/engine/prefs/TempFolder.h"

#include <gtest/gtest.h>

#include <bit>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace engine {
namespace {

using namespace std::string_literals;

enum class Backend { Memory, Sqlite };

// Serves both the failure messages and the test names, so the text must stay valid as part of a
// test name.
const char* NameOf(Backend backend) {
    return backend == Backend::Memory ? "Memory" : "Sqlite";
}
// GoogleTest finds this through the namespace of Backend; without it a failure would show the
// parameter as a bare value.
void PrintTo(Backend backend, std::ostream* out) {
    *out << NameOf(backend);
}

// Runs every test once for each backend. Tests go through Store() instead of keeping a reference,
// because Reopen replaces the SQLite object and an older reference would dangle.
class PrefStoreContractTest : public testing::TestWithParam<Backend> {
protected:
    void SetUp() override {
        Log::Reset();
        if (GetParam() == Backend::Memory) {
            store = std::make_unique<MemoryPrefStore>();
        } else {
            // An empty path means there is no folder to put the file in, so setting up stops
            // before a store is opened.
            ASSERT_FALSE(folder.Path().empty());
            Reopen();
        }
    }

    PrefStore& Store() { return *store; }

    // The memory store has no file to reopen; it stays as it is.
    void Reopen() {
        if (GetParam() == Backend::Memory) return;
        // The old store is closed before the new one opens. Assignment alone would open the second
        // connection while the first was still alive, and the test would not show what a fresh
        // start reads.
        store.reset();
        store = SqlitePrefStore::Open(folder.Path() / SqlitePrefStore::kFileName);
        ASSERT_TRUE(store);
    }

    // The SQLite store is refused by the database itself: triggers made by another connection abort
    // every change of the table, as a damaged disk or a locked-down file would.
    void RefuseWrites(bool refuse) {
        if (GetParam() == Backend::Memory) {
            // The cast holds because SetUp chose the store's type from the same parameter.
            static_cast<MemoryPrefStore&>(*store).SetRefusesWrites(refuse);
            return;
        }
        SqliteDatabase other;
        ASSERT_TRUE(other.Open((folder.Path() / SqlitePrefStore::kFileName).string()));
        // Insert, update and delete each need a trigger of their own, and the names must match
        // those dropped when refusing ends. The connection is local, so it is closed again before
        // the store's next write.
        ASSERT_TRUE(other.Execute(refuse ? "CREATE TRIGGER refuse_insert BEFORE INSERT ON prefs "
                                           "BEGIN SELECT RAISE(ABORT, 'refused'); END;"
                                           "CREATE TRIGGER refuse_update BEFORE UPDATE ON prefs "
                                           "BEGIN SELECT RAISE(ABORT, 'refused'); END;"
                                           "CREATE TRIGGER refuse_delete BEFORE DELETE ON prefs "
                                           "BEGIN SELECT RAISE(ABORT, 'refused'); END;"
                                         : "DROP TRIGGER refuse_insert; DROP TRIGGER refuse_update;"
                                           "DROP TRIGGER refuse_delete;"));
    }

    // Refuses the third write from now on, whichever key it has: the memory store counts writes, the
    // SQLite store is refused by a trigger on the key that the tests below write third ("Gold").
    void RefuseThirdWrite() {
        if (GetParam() == Backend::Memory) {
            // Two more writes go through and the one after them is refused.
            static_cast<MemoryPrefStore&>(*store).RefuseWritesAfter(2);
            return;
        }
        SqliteDatabase other;
        ASSERT_TRUE(other.Open((folder.Path() / SqlitePrefStore::kFileName).string()));
        // This trigger looks at the key and not at a count, so it agrees with the memory store
        // only if exactly two other writes come before "Gold".
        ASSERT_TRUE(other.Execute("CREATE TRIGGER refuse_gold BEFORE INSERT ON prefs WHEN NEW.key = 'Gold' "
                                  "BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
    }
    // Outside the transaction: the trigger cannot be dropped while the store holds the write lock.
    void StopRefusingThirdWrite() {
        if (GetParam() == Backend::Memory) {
            // Must also lift the limit set by RefuseWritesAfter, since the test goes on to store
            // "Gold" successfully.
            static_cast<MemoryPrefStore&>(*store).SetRefusesWrites(false);
            return;
        }
        SqliteDatabase other;
        ASSERT_TRUE(other.Open((folder.Path() / SqlitePrefStore::kFileName).string()));
        ASSERT_TRUE(other.Execute("DROP TRIGGER refuse_gold"));
    }

    // Declared before the store so that it is destroyed after it: the database is closed before
    // its folder goes.
    TempFolder folder;
    std::unique_ptr<PrefStore> store;
};

// The type held by the value decides which setter and getter the helpers below use.
struct StoredCase {
    std::string key;
    PrefValue value;
};

bool Write(PrefStore& store, const StoredCase& c) {
    if (const auto* number = std::get_if<std::int32_t>(&c.value)) return store.SetInt(c.key, *number);
    if (const auto* real = std::get_if<float>(&c.value)) return store.SetFloat(c.key, *real);
    // The last alternative is taken without a test; a value of any further type would throw here.
    return store.SetString(c.key, std::get<std::string>(c.value));
}

// Floats compared bit for bit: -0.0 must not come back as 0.0.
void ExpectStored(const PrefStore& store, const StoredCase& c) {
    SCOPED_TRACE("key \"" + c.key + "\"");
    // The cast relies on PrefKind listing its kinds in the order of the alternatives of PrefValue.
    // A missing key has no kind and stops here, before a getter can hide it behind a default.
    ASSERT_EQ(store.KindOf(c.key), static_cast<PrefKind>(c.value.index()));
    if (const auto* number = std::get_if<std::int32_t>(&c.value)) {
        // The defaults in these three reads differ from every stored value in the list, so a
        // getter that fell back would be noticed.
        EXPECT_EQ(store.GetInt(c.key, 12345), *number);
    } else if (const auto* real = std::get_if<float>(&c.value)) {
        EXPECT_EQ(std::bit_cast<std::uint32_t>(store.GetFloat(c.key, 12.5f)),
                  std::bit_cast<std::uint32_t>(*real));
    } else {
        EXPECT_EQ(store.GetString(c.key, "default"), std::get<std::string>(c.value));
    }
}

const std::vector<StoredCase>& RoundTripCases() {
    // The keys must stay distinct, because the round trip compares the entry count with the size
    // of this list. The s suffix makes a text a std::string, which also keeps the bytes after a
    // zero byte that a plain literal would lose.
    static const std::vector<StoredCase> cases = {
        {"Rupees", std::int32_t{2500}},
        {"lowest", std::numeric_limits<std::int32_t>::min()},
        {"highest", std::numeric_limits<std::int32_t>::max()},
        {"zero", std::int32_t{0}},
        {"volume", 0.75f},
        {"negative zero", -0.0f},
        {"tiny", std::numeric_limits<float>::denorm_min()},
        {"largest float", std::numeric_limits<float>::max()},
        {"infinite", std::numeric_limits<float>::infinity()},
        {"Car", "0,3,17"s},
        {"empty text", ""s},
        {"numeric-looking text", "0123"s},
        {"exponent-looking text", "1e5"s},
        {"unicode",
         "Dilli \xE0\xA4\xA6\xE0\xA4\xBF\xE0\xA4\xB2\xE0\xA5\x8D\xE0\xA4\xB2\xE0\xA5\x80 \xE2\x82\xB9"s},
        {"text with a zero byte", "before\0after"s},
        {"long text", std::string(200000, 'x')},
        // Keys and texts that would change a statement built from text.
        {"it's", "it's"s},
        {"\"quoted\"", std::int32_t{7}},
        {"x'); DROP TABLE prefs; --", "'); DELETE FROM prefs; --"s},
        {"%_*?", 1.5f},
        {"", std::int32_t{42}},
        {"key with a \0 byte"s, std::int32_t{43}},
    };
    return cases;
}

TEST_P(PrefStoreContractTest, EveryKindRoundTripsExactly) {
    // Everything is written before anything is read, so a key that overwrote another, or a text
    // that changed the table, shows up in the count or in the reads below.
    for (const StoredCase& c : RoundTripCases()) ASSERT_TRUE(Write(Store(), c)) << c.key;
    Reopen();
    EXPECT_EQ(Store().EntryCount(), RoundTripCases().size());
    for (const StoredCase& c : RoundTripCases()) ExpectStored(Store(), c);
}

TEST_P(PrefStoreContractTest, GetterOfAnotherKindReadsItsDefault) {
    ASSERT_TRUE(Store().SetInt("int", 5));
    ASSERT_TRUE(Store().SetFloat("float", 2.5f));
    ASSERT_TRUE(Store().SetString("text", "12"));
    Reopen();
    // Each default differs from what a conversion would give: 1.5 and not 5.0 here, 7 and not 2
    // for the float, 3 and not 12 for the text.
    EXPECT_EQ(Store().GetFloat("int", 1.5f), 1.5f);
    EXPECT_EQ(Store().GetString("int", "d"), "d");
    EXPECT_EQ(Store().GetInt("float", 7), 7);
    EXPECT_EQ(Store().GetString("float"), "");
    EXPECT_EQ(Store().GetInt("text", 3), 3);  // a text is never parsed as a number
    EXPECT_EQ(Store().GetFloat("text", 0.25f), 0.25f);
    EXPECT_EQ(Store().GetInt("missing", -4), -4);
    EXPECT_FALSE(Store().KindOf("missing").has_value());
}

TEST_P(PrefStoreContractTest, WritingAnotherKindReplacesTheValueAndItsKind) {
    ASSERT_TRUE(Store().SetInt("Speed", 1));
    ASSERT_TRUE(Store().SetString("Speed", "AQ=="));
    Reopen();
    // The later kind wins, and the single entry at the end shows that the integer was replaced and
    // not kept beside the text.
    EXPECT_EQ(Store().KindOf("Speed"), PrefKind::Text);
    EXPECT_EQ(Store().GetString("Speed"), "AQ==");
    EXPECT_EQ(Store().GetInt("Speed", -1), -1);
    EXPECT_EQ(Store().EntryCount(), 1u);
}

TEST_P(PrefStoreContractTest, DeletedKeyStaysDeleted) {
    ASSERT_TRUE(Store().SetInt("Rupees", 100));
    ASSERT_TRUE(Store().SetInt("Gold", 5));
    EXPECT_TRUE(Store().DeleteKey("Rupees"));
    // Deleting a key that is not there counts as success: the result tells whether the key is
    // absent afterwards, not whether something was removed.
    EXPECT_TRUE(Store().DeleteKey("never stored"));
    Reopen();
    EXPECT_FALSE(Store().HasKey("Rupees"));
    EXPECT_EQ(Store().GetInt("Gold"), 5);
}

TEST_P(PrefStoreContractTest, NanIsRefusedAndTheOldValueStays) {
    ASSERT_TRUE(Store().SetFloat("Sensitivity", 1.25f));
    // SQLite turns a bound NaN into NULL, so it could not come back as it was written. Refusing it
    // keeps the two stores alike.
    EXPECT_FALSE(Store().SetFloat("Sensitivity", std::numeric_limits<float>::quiet_NaN()));
    // The same for a new key, which must not be left behind with some other value.
    EXPECT_FALSE(Store().SetFloat("fresh", -std::numeric_limits<float>::quiet_NaN()));
    Reopen();
    EXPECT_EQ(Store().GetFloat("Sensitivity"), 1.25f);
    EXPECT_FALSE(Store().HasKey("fresh"));
}

TEST_P(PrefStoreContractTest, RefusedWriteReturnsFalseAndKeepsTheOldValue) {
    ASSERT_TRUE(Store().SetInt("Rupees", 500));
    ASSERT_TRUE(Store().SetString("Car", "0,3"));
    RefuseWrites(true);

    // Four kinds of change are tried: a new value, a new kind, a new key and a deletion.
    EXPECT_FALSE(Store().SetInt("Rupees", 9999));
    EXPECT_FALSE(Store().SetFloat("Rupees", 1.5f));
    EXPECT_FALSE(Store().SetString("Level", "0,1"));
    EXPECT_FALSE(Store().DeleteKey("Car"));
    // Read from the same store before any reopening, so what it shows must not run ahead of what
    // was kept.
    EXPECT_EQ(Store().GetInt("Rupees"), 500);
    EXPECT_EQ(Store().KindOf("Rupees"), PrefKind::Int);
    EXPECT_EQ(Store().GetString("Car"), "0,3");
    EXPECT_FALSE(Store().HasKey("Level"));

    // What the file holds (without the refusing triggers, which a store does not open on).
    RefuseWrites(false);
    Reopen();
    EXPECT_EQ(Store().GetInt("Rupees"), 500);
    EXPECT_EQ(Store().GetString("Car"), "0,3");
    EXPECT_FALSE(Store().HasKey("Level"));

    // The very write that was refused now succeeds, so a refusal leaves no lasting mark on the
    // store.
    EXPECT_TRUE(Store().SetInt("Rupees", 9999));
    Reopen();
    EXPECT_EQ(Store().GetInt("Rupees"), 9999);
}

TEST_P(PrefStoreContractTest, TransactionKeepsEveryWriteOnceCommitted) {
    ASSERT_TRUE(Store().SetInt("Rupees", 500));
    {
        // The block ends the transaction object before Reopen destroys the store it was given.
        PrefTransaction purchase(Store());
        EXPECT_TRUE(Store().SetString("Car", "0,3"));
        EXPECT_TRUE(Store().SetInt("Rupees", 100));
        // "Level" was not stored, and deleting it must not spoil the transaction.
        EXPECT_TRUE(Store().DeleteKey("Level"));
        EXPECT_EQ(Store().GetInt("Rupees"), 100);  // reads inside see the writes so far
        EXPECT_TRUE(purchase.Commit());
    }
    Reopen();
    EXPECT_EQ(Store().GetString("Car"), "0,3");
    EXPECT_EQ(Store().GetInt("Rupees"), 100);
}

TEST_P(PrefStoreContractTest, WriteRefusedPartWayDropsTheWholeTransaction) {
    ASSERT_TRUE(Store().SetInt("Rupees", 500));
    ASSERT_TRUE(Store().SetString("Car", "0"));
    // Set up after the two starting values, so that they do not count towards the three writes.
    RefuseThirdWrite();
    {
        PrefTransaction apply(Store());
        EXPECT_TRUE(Store().SetString("Car", "0,3,12"));
        EXPECT_TRUE(Store().SetInt("Rupees", 90000));
        // The third write: "Car" and "Rupees" have gone through, on both backends.
        EXPECT_FALSE(Store().SetInt("Gold", 7));
        // Once one write is refused the rest is refused too: the whole is dropped anyway.
        EXPECT_FALSE(Store().SetFloat("KMS", 12.5f));
        // Commit reports the failure, so a caller that looks only at this result still learns that
        // nothing was kept.
        EXPECT_FALSE(apply.Commit());
    }
    StopRefusingThirdWrite();
    // Checked twice: here for what the open store shows after the rollback, and after Reopen for
    // what the file holds.
    EXPECT_EQ(Store().GetString("Car"), "0");
    EXPECT_EQ(Store().GetInt("Rupees"), 500);
    EXPECT_FALSE(Store().HasKey("Gold"));
    EXPECT_FALSE(Store().HasKey("KMS"));
    Reopen();
    EXPECT_EQ(Store().GetString("Car"), "0");
    EXPECT_EQ(Store().GetInt("Rupees"), 500);
    EXPECT_EQ(Store().EntryCount(), 2u);

    // The store goes on working after a dropped transaction.
    EXPECT_TRUE(Store().SetInt("Gold", 7));
    Reopen();
    EXPECT_EQ(Store().GetInt("Gold"), 7);
}

TEST_P(PrefStoreContractTest, TransactionLeftWithoutCommitAndNestedOnesAreDroppedWhole) {
    ASSERT_TRUE(Store().SetInt("Rupees", 500));
    {
        // Leaving the block without Commit must undo both writes, the changed key and the new one.
        PrefTransaction abandoned(Store());
        Store().SetInt("Rupees", 1);
        Store().SetString("Car", "0,5");
    }
    {
        PrefTransaction outer(Store());
        Store().SetInt("Rupees", 2);
        {
            PrefTransaction inner(Store());
            Store().SetInt("Gold", 3);
            // Success here means only that the inner part may stay if the outer one does; nothing
            // is final yet.
            EXPECT_TRUE(inner.Commit());
        }
        // The inner commit must not end the outer transaction, or "Gold" would already be
        // permanent.
        EXPECT_TRUE(Store().InTransaction());
        // Without the outer commit the inner one's write goes too.
    }
    EXPECT_FALSE(Store().InTransaction());
    Reopen();
    // Neither 1 from the abandoned transaction nor 2 from the outer one survives.
    EXPECT_EQ(Store().GetInt("Rupees"), 500);
    EXPECT_FALSE(Store().HasKey("Car"));
    EXPECT_FALSE(Store().HasKey("Gold"));
}

INSTANTIATE_TEST_SUITE_P(Backends, PrefStoreContractTest, testing::Values(Backend::Memory, Backend::Sqlite),
                         [](const testing::TestParamInfo<Backend>& info) { return NameOf(info.param); });

}  // namespace
}  // namespace engine
