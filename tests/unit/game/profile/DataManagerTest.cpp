/*
 * Checks how the player's saved profile is read and written: the keys in the store, the values a
 * fresh profile gives, and how per-car arrays recover from missing or damaged text. State lives in
 * two places, the store and DataManager's static fields. Fixtures that touch the store begin with
 * it empty and the fields reset, so a test meets just the entries it wrote itself. An array getter
 * that finds its entry unusable can rebuild it from the field, from the counterpart array or from
 * the defaults, and writes the result back. ResetForNewRun resets the fields but leaves the store,
 * which lets a test play a restart.
 */
#include "game/profile/DataManager.h"

#include "game/profile/PlayerPrefX.h"
#include "tests/unit/game/profile/ProfileTestContext.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace game {
namespace {

using PerCarArray = DataManager::PerCarArray;

class DataManagerTest : public ProfileTestContext {};

// Indexed by car number, 18 entries. It must stay defined above kArrayCases, which copies it while
// this file's globals are initialised in order of definition.
const PerCarArray kDefaultSpeed = {100, 120, 130, 140, 150, 160, 170, 180, 190,
                                   200, 200, 200, 200, 200, 200, 200, 200, 200};

// --- scalar properties -----------------------------------------------------------------------------

struct ScalarCase {
    // Becomes the gtest case name, so it must be unique within the suite and made of letters and
    // digits. The test body does not look it up in the store.
    std::string key;
    std::function<std::string()> read;  // the getter's value as text
    // Kept as text so that one struct serves string, number and bool getters. A float default is
    // passed through the same Text(), so 2.0f is "2.000000" on both sides.
    std::string freshValue;
};

// gtest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of the
// struct. Without it a failure would print the raw bytes of the case.
void PrintTo(const ScalarCase& c, std::ostream* os) {
    *os << c.key;
}

std::string Text(float value) {
    return std::to_string(value);
}
std::string Text(std::int32_t value) {
    return std::to_string(value);
}
// Needed as its own overload: a bool would otherwise promote to the integer one and read "1"
// instead of "true".
std::string Text(bool value) {
    return value ? "true" : "false";
}

class FreshScalar : public ProfileTestContext, public ::testing::WithParamInterface<ScalarCase> {};

// A scalar getter hands out its default without storing it, so the entry count stays 0. The
// per-car arrays differ: their first read does write.
TEST_P(FreshScalar, ReadsItsDefaultWithoutWriting) {
    EXPECT_EQ(GetParam().read(), GetParam().freshValue);
    EXPECT_EQ(store.EntryCount(), 0u);
}

// Each getter is wrapped in a lambda because these cases are built while tests are being
// registered. The read has to wait until SetUp has installed the store and reset the fields.
INSTANTIATE_TEST_SUITE_P(
    DataManager, FreshScalar,
    ::testing::Values(
        ScalarCase{"Car", [] { return DataManager::GetCar(); }, "0"},
        ScalarCase{"Level", [] { return DataManager::GetLevel(); }, "0"},
        ScalarCase{"Rupees", [] { return Text(DataManager::GetRupees()); }, "5000"},
        ScalarCase{"Gold", [] { return Text(DataManager::GetGold()); }, "0"},
        ScalarCase{"KMS", [] { return Text(DataManager::GetKMS()); }, Text(0.0f)},
        ScalarCase{"ControlType", [] { return Text(DataManager::GetControlType()); }, "2"},
        ScalarCase{"Sound", [] { return Text(DataManager::GetSound()); }, "true"},
        ScalarCase{"GameData", [] { return Text(DataManager::GetIsDataLoaded()); }, "false"},
        ScalarCase{"Quality", [] { return Text(DataManager::GetQualityLevel()); }, "-1"},
        ScalarCase{"Shadow", [] { return Text(DataManager::GetShadow()); }, "-1"},
        ScalarCase{"GyroSensitivity", [] { return Text(DataManager::GetGyroSensitivity()); }, Text(2.0f)},
        ScalarCase{"ButtonSensitivity", [] { return Text(DataManager::GetButtonSensitivity()); }, Text(3.0f)},
        ScalarCase{"CameraDistance", [] { return Text(DataManager::GetCameraDistance()); }, "300"},
        ScalarCase{"Gear", [] { return Text(DataManager::GetGear()); }, "0"},
        ScalarCase{"Mirror", [] { return Text(DataManager::GetMirror()); }, "0"},
        ScalarCase{"AutoFocus", [] { return Text(DataManager::GetAutoFocus()); }, "1"},
        ScalarCase{"NormalDriver", [] { return Text(DataManager::GetNormalDriver()); }, "0"},
        ScalarCase{"GoodDriver", [] { return Text(DataManager::GetGoodDriver()); }, "0"},
        ScalarCase{"ProfessionalDriver", [] { return Text(DataManager::GetProfessionalDriver()); }, "0"},
        ScalarCase{"ExcellentDriver", [] { return Text(DataManager::GetExcellentDriver()); }, "0"}),
    [](const auto& info) { return info.param.key; });

// Every numeric setter writes its own key, and its getter reads that key back.
struct NumberCase {
    // Serves both as the case name and as the store key that the test looks up.
    std::string key;
    // Takes a whole number for float properties too, so that one test body drives both kinds;
    // FLOAT_PROPERTY converts it.
    std::function<bool(std::int32_t)> set;
    std::function<float()> get;
    // Chooses the typed accessor used to look at the store directly: GetFloat when true, GetInt
    // when false.
    bool isFloat;
};

void PrintTo(const NumberCase& c, std::ostream* os) {
    *os << c.key;
}

class NumberProperty : public ProfileTestContext, public ::testing::WithParamInterface<NumberCase> {};

// Goes round the getter to the store itself, so a setter and getter that agreed on a wrong key
// would still fail.
TEST_P(NumberProperty, StoresUnderItsKey) {
    // -42 is no property's default, so a getter that missed the entry would show. It is also exact
    // as a float, which lets the comparisons use plain equality.
    ASSERT_TRUE(GetParam().set(-42));
    EXPECT_EQ(GetParam().get(), -42.0f);
    // A single entry proves that the setter wrote no second key beside its own.
    ASSERT_EQ(store.EntryCount(), 1u);
    if (GetParam().isFloat) {
        EXPECT_EQ(store.GetFloat(GetParam().key), -42.0f);
    } else {
        EXPECT_EQ(store.GetInt(GetParam().key), -42);
    }
}

// The key is given apart from the name because the two can differ: QualityLevel is stored under
// "Quality". The name is pasted after Set and Get, so it must match the accessors' spelling.
#define INT_PROPERTY(key, name)                                                \
    NumberCase {                                                               \
        key, [](std::int32_t v) { return DataManager::Set##name(v); },         \
            [] { return static_cast<float>(DataManager::Get##name()); }, false \
    }
// As INT_PROPERTY, but -42 is cast to -42.0f before the setter, and the last member is true so
// that the store is read with GetFloat.
#define FLOAT_PROPERTY(key, name)                                                          \
    NumberCase {                                                                           \
        key, [](std::int32_t v) { return DataManager::Set##name(static_cast<float>(v)); }, \
            [] { return DataManager::Get##name(); }, true                                  \
    }

INSTANTIATE_TEST_SUITE_P(
    DataManager, NumberProperty,
    ::testing::Values(INT_PROPERTY("Rupees", Rupees), INT_PROPERTY("Gold", Gold), FLOAT_PROPERTY("KMS", KMS),
                      INT_PROPERTY("ControlType", ControlType), INT_PROPERTY("Quality", QualityLevel),
                      INT_PROPERTY("Shadow", Shadow), FLOAT_PROPERTY("GyroSensitivity", GyroSensitivity),
                      FLOAT_PROPERTY("ButtonSensitivity", ButtonSensitivity),
                      INT_PROPERTY("CameraDistance", CameraDistance), INT_PROPERTY("Gear", Gear),
                      INT_PROPERTY("Mirror", Mirror), INT_PROPERTY("AutoFocus", AutoFocus),
                      INT_PROPERTY("NormalDriver", NormalDriver), INT_PROPERTY("GoodDriver", GoodDriver),
                      INT_PROPERTY("ProfessionalDriver", ProfessionalDriver),
                      INT_PROPERTY("ExcellentDriver", ExcellentDriver)),
    [](const auto& info) { return info.param.key; });

#undef INT_PROPERTY
#undef FLOAT_PROPERTY

// Reads the static fields directly instead of the getters, since code that uses a field would
// otherwise see a stale value after a set.
TEST_F(DataManagerTest, SettersWithAFieldKeepTheValueThere) {
    DataManager::SetRupees(7000);
    DataManager::SetGold(12);
    DataManager::SetKMS(3.5f);
    DataManager::SetQualityLevel(2);
    DataManager::SetSound(false);
    DataManager::SetIsDataLoaded(true);
    EXPECT_EQ(DataManager::rupees, 7000);
    EXPECT_EQ(DataManager::gold, 12);
    EXPECT_EQ(DataManager::kms, 3.5f);
    EXPECT_EQ(DataManager::qualityLevel, 2);
    EXPECT_FALSE(DataManager::sound);
    EXPECT_TRUE(DataManager::isDataLoaded);
}

// --- bool-text properties --------------------------------------------------------------------------

struct BoolTextCase {
    // The same text goes under both keys. As the two defaults are opposite, a parsed word gives
    // equal results, while a fallback shows as true for Sound and false for IsDataLoaded.
    std::string stored;
    bool sound;       // what Sound (default true) reads
    bool dataLoaded;  // what IsDataLoaded (default false) reads
};

void PrintTo(const BoolTextCase& c, std::ostream* os) {
    *os << '"' << c.stored << '"';
}

class BoolText : public ProfileTestContext, public ::testing::WithParamInterface<BoolTextCase> {};

// Letter case does not matter, so "tRuE" reads true in both. "yes" and "1" are not boolean words:
// Sound stays true and IsDataLoaded stays false, each by its own default.
TEST_P(BoolText, ParsesBooleanWordsAndFallsBackOnOthers) {
    store.SetString("Sound", GetParam().stored);
    store.SetString("GameData", GetParam().stored);
    EXPECT_EQ(DataManager::GetSound(), GetParam().sound);
    EXPECT_EQ(DataManager::GetIsDataLoaded(), GetParam().dataLoaded);
}

INSTANTIATE_TEST_SUITE_P(DataManager, BoolText,
                         ::testing::Values(BoolTextCase{"True", true, true},
                                           BoolTextCase{"False", false, false},
                                           BoolTextCase{"false", false, false},
                                           BoolTextCase{"TRUE", true, true}, BoolTextCase{"tRuE", true, true},
                                           // not boolean words: each reads its own default
                                           BoolTextCase{"", true, false}, BoolTextCase{"yes", true, false},
                                           BoolTextCase{"1", true, false},
                                           BoolTextCase{"Truee", true, false}));

// Checks the exact stored spelling. The getters ignore case, so reading the values back through
// them would not notice a change from "False" to "false".
TEST_F(DataManagerTest, BoolTextSettersStoreCapitalisedWords) {
    DataManager::SetSound(false);
    DataManager::SetIsDataLoaded(true);
    EXPECT_EQ(store.GetString("Sound"), "False");
    EXPECT_EQ(store.GetString("GameData"), "True");
}

// --- id lists --------------------------------------------------------------------------------------

TEST_F(DataManagerTest, CarPurchasesAppendToTheList) {
    // Nothing is stored yet, but the append starts from the default list "0" and not from nothing,
    // so this first call already gives "0,3". The field follows the stored text.
    DataManager::SetCar("3");
    DataManager::SetCar("12");
    EXPECT_EQ(DataManager::GetCar(), "0,3,12");
    EXPECT_EQ(store.GetString("Car"), "0,3,12");
    EXPECT_EQ(DataManager::car, "0,3,12");
}

TEST_F(DataManagerTest, FinishedMissionsAppendToLevel) {
    // Each call adds one entry at the end, in call order and without filling gaps: 10 comes
    // straight after 2.
    for (const char* next : {"1", "2", "10"}) DataManager::SetLevel(next);  // missions 0, 1 and 9
    EXPECT_EQ(DataManager::GetLevel(), "0,1,2,10");
}

// The argument is joined on as text after one comma, "0,1" and "2,3" giving "0,1,2,3", so a caller
// may pass a list that is already separated by commas.
TEST_F(DataManagerTest, SeveralIdsAtOnceAreAppendedAsGiven) {
    store.SetString("Level", "0,1");
    DataManager::SetLevel("2,3");
    EXPECT_EQ(DataManager::GetLevel(), "0,1,2,3");
}

struct MembershipCase {
    std::string list;
    std::int32_t id;
    bool member;
};

void PrintTo(const MembershipCase& c, std::ostream* os) {
    *os << c.id << " in " << c.list;
}

// Needs no store or profile reset, because IsInIdList works on the text it is given.
class IdList : public ::testing::TestWithParam<MembershipCase> {};

// A plain substring search would find 1 inside "0,3,12" and wrongly report that id as a member. An
// empty entry, as in "0,,4", must not stop the search before 4.
TEST_P(IdList, MatchesWholeEntriesOnly) {
    EXPECT_EQ(DataManager::IsInIdList(GetParam().list, GetParam().id), GetParam().member);
}

INSTANTIATE_TEST_SUITE_P(DataManager, IdList,
                         ::testing::Values(MembershipCase{"0,3,12", 0, true},
                                           MembershipCase{"0,3,12", 3, true},
                                           MembershipCase{"0,3,12", 12, true},
                                           MembershipCase{"0,3,12", 1, false},  // not a prefix match
                                           MembershipCase{"0,3,12", 2, false}, MembershipCase{"0", 0, true},
                                           MembershipCase{"0,10", 1, false}, MembershipCase{"0,10", 10, true},
                                           MembershipCase{"", 0, false}, MembershipCase{"0,,4", 4, true}));

// --- per-car arrays --------------------------------------------------------------------------------

struct ArrayCase {
    // Also the case name. Tests use it with PlayerPrefX to plant or inspect the stored array
    // without going through DataManager.
    std::string key;
    std::function<PerCarArray()> get;
    std::function<bool(const PerCarArray&)> set;
    PerCarArray defaults;
};

void PrintTo(const ArrayCase& c, std::ostream* os) {
    *os << c.key;
}

// The name is used three ways: as text for the store key, and pasted into the getter and the
// setter. A property whose key differs from its name cannot use this macro.
#define ARRAY_PROPERTY(name, defaults)                                                   \
    ArrayCase {                                                                          \
#name, [] { return DataManager::Get##name(); }, DataManager::Set##name, defaults \
    }

// PerCarArray(18, 100) in parentheses means 18 entries of 100; braces would make an array of the
// two entries 18 and 100.
const auto kArrayCases = ::testing::Values(
    ARRAY_PROPERTY(Speed, kDefaultSpeed), ARRAY_PROPERTY(Nitro, PerCarArray(18, 100)),
    ARRAY_PROPERTY(Fuel, PerCarArray(18, 65)), ARRAY_PROPERTY(SpeedCounter, PerCarArray(18, 5)),
    ARRAY_PROPERTY(NitroCounter, PerCarArray(18, 5)), ARRAY_PROPERTY(FuelCounter, PerCarArray(18, 5)));
#undef ARRAY_PROPERTY

class PerCarArrayProperty : public ProfileTestContext, public ::testing::WithParamInterface<ArrayCase> {};

// The getter has to run first, since its read is what puts the defaults in the store for the
// second check.
TEST_P(PerCarArrayProperty, FreshProfileIsSeededOnFirstRead) {
    EXPECT_EQ(GetParam().get(), GetParam().defaults);
    EXPECT_EQ(PlayerPrefX::GetIntArray(GetParam().key), GetParam().defaults);
}

TEST_P(PerCarArrayProperty, SetterStoresAndReSeedsFromTheLastSetArray) {
    PerCarArray upgraded = GetParam().defaults;
    // 4 is below the default of a speed, nitro or fuel array, and 999 is outside a counter's 1 to
    // 5. An array set during this run still comes back exactly as it was set.
    upgraded[0] = 4;
    upgraded[17] = 999;
    ASSERT_TRUE(GetParam().set(upgraded));
    EXPECT_EQ(GetParam().get(), upgraded);
    // Later in the run the entry for car 0 is lost: the upgraded array comes back, not the defaults.
    PlayerPrefX::SetIntArray(GetParam().key, PerCarArray(18, 0));
    // The 0 for car 0 marks the stored array as lost, so the getter takes the array last set in
    // this run and stores it again.
    EXPECT_EQ(GetParam().get(), upgraded);
    EXPECT_EQ(PlayerPrefX::GetIntArray(GetParam().key), upgraded);
}

// Here no setter has run since the reset, so there is no upgraded array to restore and the stored
// entries are judged one by one.
TEST_P(PerCarArrayProperty, ZeroForCarZeroAtRunStartHealsOnlyTheUnusableEntries) {
    PerCarArray stored(18, 7);
    stored[0] = 0;
    stored[5] = 999;
    PlayerPrefX::SetIntArray(GetParam().key, stored);
    // A value below its default and a counter outside 1 to 5 are unusable, and healed to the defaults
    // (no counter or value of the same kind is stored here); a value of 999 is kept.
    PerCarArray expected = GetParam().defaults;
    // For Speed, car 5 keeps 999 while the 7s, below 100 and more, go to the defaults. For
    // SpeedCounter both 7 and 999 are out of range, so car 5 becomes 5 like the rest.
    if (!GetParam().key.ends_with("Counter")) expected[5] = 999;
    EXPECT_EQ(GetParam().get(), expected);
    EXPECT_EQ(PlayerPrefX::GetIntArray(GetParam().key), expected);
}

INSTANTIATE_TEST_SUITE_P(DataManager, PerCarArrayProperty, kArrayCases,
                         [](const auto& info) { return info.param.key; });

// What "Speed" holds at the start of a run, and what reading it gives.
struct HealCase {
    std::string name;
    // Plants the starting entry. It is called with the fixture's store, after the reset and before
    // the first read.
    std::function<void(engine::PrefStore&)> store;
    PerCarArray read;
};

void PrintTo(const HealCase& c, std::ostream* os) {
    *os << c.name;
}

class SpeedHealing : public ProfileTestContext, public ::testing::WithParamInterface<HealCase> {};

// The second check matters as much as the first: a healed array must be written back, so that the
// next read finds it whole.
TEST_P(SpeedHealing, ReadsAsExpectedAndLeavesItStored) {
    GetParam().store(store);
    EXPECT_EQ(DataManager::GetSpeed(), GetParam().read);
    EXPECT_EQ(PlayerPrefX::GetIntArray("Speed"), GetParam().read);
}

// An upgraded array (car 0 at 110), cut or grown to n entries.
PerCarArray WithLength(std::size_t n) {
    // Length 17 drops car 17, and length 19 adds a 250 at index 18. Length 18 still has the
    // default 200 for car 17, so it is also what the 17-entry array must read as once healed.
    PerCarArray a(kDefaultSpeed);
    a[0] = 110;
    a.resize(n, 250);
    return a;
}

// Cases that write through PlayerPrefX ignore their argument, because that class goes to the
// current store, which SetUp has made the fixture's own.
INSTANTIATE_TEST_SUITE_P(
    DataManager, SpeedHealing,
    ::testing::Values(
        HealCase{"Kept", [](auto&) { PlayerPrefX::SetIntArray("Speed", WithLength(18)); }, WithLength(18)},
        HealCase{"LongerIsReturnedAsStored", [](auto&) { PlayerPrefX::SetIntArray("Speed", WithLength(19)); },
                 WithLength(19)},
        HealCase{"ShorterKeepsItsEntriesAndHealsTheRest",
                 [](auto&) { PlayerPrefX::SetIntArray("Speed", WithLength(17)); }, WithLength(18)},
        HealCase{"EmptyIsReplaced", [](auto&) { PlayerPrefX::SetIntArray("Speed", PerCarArray{}); },
                 kDefaultSpeed},
        HealCase{"NotBase64IsReplaced", [](engine::PrefStore& s) { s.SetString("Speed", "garbage!"); },
                 kDefaultSpeed},
        HealCase{"FloatArrayIsReplaced",
                 [](auto&) { PlayerPrefX::SetFloatArray("Speed", std::vector<float>(18, 100.0f)); },
                 kDefaultSpeed},
        HealCase{"IntEntryIsReplaced", [](engine::PrefStore& s) { s.SetInt("Speed", 100); }, kDefaultSpeed}),
    [](const auto& info) { return info.param.name; });

// SetSpeed puts the array in the store and in the field, so the getter meets the same bad data in
// both and has to fall through to the defaults.
TEST_F(DataManagerTest, AnUnusableReSeedSourceGivesWayToTheDefaults) {
    PerCarArray keptTwo = kDefaultSpeed;
    keptTwo[0] = 150;
    keptTwo[1] = 160;
    // The all-zero source gives nothing to keep. The two-entry source keeps 150 and 160, both at
    // or above their defaults of 100 and 120, and cars 2 to 17 are filled from the defaults.
    const std::pair<PerCarArray, PerCarArray> cases[] = {{PerCarArray(18, 0), kDefaultSpeed},
                                                         {PerCarArray{150, 160}, keptTwo}};
    for (const auto& [source, read] : cases) {
        DataManager::SetSpeed(source);
        EXPECT_EQ(DataManager::GetSpeed(), read);
        EXPECT_EQ(PlayerPrefX::GetIntArray("Speed"), read);
        // The field is repaired too; otherwise the next re-seed would start from the bad source
        // again.
        EXPECT_EQ(DataManager::speed, read);
    }
}

// A damaged array keeps what still decodes; the rest is healed from the other array of its kind, so
// that a paid upgrade stays paid and its value stays with it; the repair is reported even with the
// log switched off.
TEST_F(DataManagerTest, ADamagedArrayKeepsWhatDecodesAndHealsTheRestFromItsCounterpart) {
    engine::Log::SetEnabled(false);
    PerCarArray speed = kDefaultSpeed;
    PerCarArray counters(18, 5);
    // Car 3 lies in the part of the text that survives and car 12 in the part that is lost, so
    // both the kept and the healed path carry an upgrade.
    for (const std::size_t car : {std::size_t(3), std::size_t(12)}) {
        counters[car] = 2;               // three steps bought
        speed[car] += 3 * DataManager::kSpeedStep;
    }
    ASSERT_TRUE(DataManager::SetSpeed(speed));
    ASSERT_TRUE(DataManager::SetSpeedCounter(counters));
    // Without this the field would still hold the upgraded array, and the test could pass without
    // the counters being consulted.
    DataManager::ResetForNewRun();  // a new run: the re-seed sources are the defaults again

    // The stored text cut after the entries of cars 0 to 7, and its tail spoiled.
    std::string text = store.GetString("Speed");
    // 44 Base64 characters decode to 33 bytes, enough for eight 4-byte entries and one byte more.
    // The exclamation marks are outside the Base64 alphabet, so decoding stops there.
    text = text.substr(0, 44) + "!!!!";
    store.SetString("Speed", text);
    // Car 12 shows the healing: its counter of 2 is three below 5, so its speed is the default 200
    // plus three steps.
    EXPECT_EQ(DataManager::GetSpeed(), speed);
    EXPECT_TRUE(engine::Log::Contains("Stored \"Speed\" was damaged: kept 8 of 18 entries and healed car(s) "
                                      "8, 9, 10, 11, 12, 13, 14, 15, 16, 17"))
        << (engine::Log::Lines().empty() ? "" : engine::Log::Lines().back().text);

    // The counters lost whole: each comes back from the value its car holds.
    store.SetString("SpeedCounter", "not an array");
    // The same sum backwards: car 3 stands three steps above its default of 140, so its counter is
    // 5 less 3, which is 2. This relies on the speeds healed just above.
    EXPECT_EQ(DataManager::GetSpeedCounter(), counters);
    EXPECT_EQ(PlayerPrefX::GetIntArray("SpeedCounter"), counters);
}

// The getter must return the seed it holds and not wait to read it back, as nothing gets stored. A
// refused SetRupees returns false, and the getter still gives the default 5000 instead of 1.
TEST_F(DataManagerTest, ARefusingStoreStillGivesTheSeedAndEnds) {
    store.SetRefusesWrites(true);
    EXPECT_EQ(DataManager::GetSpeed(), kDefaultSpeed);
    EXPECT_EQ(DataManager::GetFuelCounter(), PerCarArray(18, 5));
    EXPECT_FALSE(DataManager::SetRupees(1));
    EXPECT_EQ(DataManager::GetRupees(), 5000);
}

TEST_F(DataManagerTest, NewRunStartsFromFreshFields) {
    DataManager::SetSpeed(PerCarArray(18, 300));
    DataManager::SetRupees(1);
    DataManager::SetCar("4");
    DataManager::ResetForNewRun();
    // The arrays return to their defaults and not to empty, because these fields are the source
    // for a re-seed.
    EXPECT_EQ(DataManager::speed, kDefaultSpeed);
    EXPECT_EQ(DataManager::nitro, PerCarArray(18, 100));
    EXPECT_EQ(DataManager::fuel, PerCarArray(18, 65));
    EXPECT_EQ(DataManager::speedCount, PerCarArray(18, 5));
    EXPECT_EQ(DataManager::fuelCount, PerCarArray(18, 5));
    EXPECT_EQ(DataManager::nitroCount, PerCarArray(18, 5));
    // Scalar fields go back to plain zero values, which are not the getters' defaults: the field
    // is 0 where GetRupees on a fresh profile gives 5000.
    EXPECT_EQ(DataManager::rupees, 0);
    EXPECT_EQ(DataManager::car, "");
    EXPECT_FALSE(DataManager::sound);
    EXPECT_EQ(DataManager::kms, 0.0f);
}

}  // namespace
}  // namespace game
