/*
 * Exercises saving arrays, single vectors, colours, 64-bit integers and booleans as preferences,
 * and reading them back. The fixture puts an empty in-memory store behind the static PlayerPrefX
 * calls, so a test can write through PlayerPrefX and look at the raw entry through `store`, or
 * plant raw text and read it through PlayerPrefX. Arrays are held as one text entry whose leading
 * marker tells the element type; 64-bit integers take two integer entries and booleans one. The
 * tests pin the exact text, the round trips, the handling of damaged or missing entries, and the
 * log lines that go with them.
 */
#include "game/profile/PlayerPrefX.h"

#include "tests/unit/game/profile/ProfileTestContext.h"

#include <bit>
#include <cstdint>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

namespace game {
namespace {

using engine::Color;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

// googletest builds a new fixture for each test, so the key "K" can be reused everywhere without
// one test seeing another's entry.
class PlayerPrefXTest : public ProfileTestContext {};

// --- stored forms ----------------------------------------------------------------------------------

struct StoredFormCase {
    std::string name;
    // Kept as a callable because the case table is built before any SetUp has run. Calling the
    // setter there would write before the test's store is installed.
    std::function<bool()> write;  // writes under the key "K"
    std::string text;             // what the store must hold afterwards
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// case type. With it, a failure shows the case name instead of a dump of the object's bytes.
void PrintTo(const StoredFormCase& c, std::ostream* os) {
    *os << c.name;
}

// Uses WithParamInterface rather than TestWithParam, because ProfileTestContext already derives
// from testing::Test and a second Test base would be ambiguous.
class StoredForm : public ProfileTestContext, public ::testing::WithParamInterface<StoredFormCase> {};

// Pins the stored text itself, not just a round trip: a change made to both writer and reader
// would still round-trip, but entries saved earlier would no longer be readable.
TEST_P(StoredForm, WritesTheExactText) {
    ASSERT_TRUE(GetParam().write());
    EXPECT_EQ(store.GetString("K"), GetParam().text);
}

// The lambda at the end turns each case name into part of the test name, so names must be unique
// and made only of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    PlayerPrefX, StoredForm,
    ::testing::Values(
        StoredFormCase{"IntArray",
                       [] {
                           return PlayerPrefX::SetIntArray("K", std::vector{100, 120});
                       },
                       "AWQAAAB4AAAA"},
        StoredFormCase{"EmptyIntArray", [] { return PlayerPrefX::SetIntArray("K", std::vector<int>{}); },
                       "AQ=="},
        StoredFormCase{"NegativeIntLittleEndian",
                       [] { return PlayerPrefX::SetIntArray("K", std::vector{-2}); }, "Af7///8="},
        StoredFormCase{"FloatArray", [] { return PlayerPrefX::SetFloatArray("K", std::vector{-2.0f}); },
                       "AAAAAMA="},
        StoredFormCase{"Vector2Array",
                       [] { return PlayerPrefX::SetVector2Array("K", std::vector{Vector2(3, 4)}); },
                       "BAAAQEAAAIBA"},
        StoredFormCase{"Vector3Array",
                       [] { return PlayerPrefX::SetVector3Array("K", std::vector{Vector3(1, 2, 3)}); },
                       "BQAAgD8AAABAAABAQA=="},
        // x, y, z, w: not glm's own storage order
        StoredFormCase{
            "QuaternionArrayXYZW",
            [] { return PlayerPrefX::SetQuaternionArray("K", std::vector{Quaternion(1, 0.5f, -1, 2)}); },
            "BgAAAD8AAIC/AAAAQAAAgD8="},
        StoredFormCase{"ColorArray",
                       [] {
                           return PlayerPrefX::SetColorArray("K", std::vector{Color{1, 0.5f, 0.25f, 1}});
                       },
                       "BwAAgD8AAAA/AACAPgAAgD8="},
        StoredFormCase{"BoolArray",
                       [] {
                           return PlayerPrefX::SetBoolArray("K", {true, false, true});
                       },
                       "AgMAAAAF"},
        StoredFormCase{
            "NineBoolsTakeTwoBitBytes",
            [] {
                // Eight flags fill the first bit byte, and the ninth needs a second one.
                return PlayerPrefX::SetBoolArray("K", {true, true, true, true, true, true, true, true, true});
            },
            "AgkAAAD/AQ=="},
        StoredFormCase{"StringArray",
                       [] {
                           // The part before the bar holds the marker and the length of each
                           // string. The strings follow it with nothing between them, so "ab" and
                           // "X" become "abX" and only the lengths can split them again.
                           return PlayerPrefX::SetStringArray("K", std::vector<std::string>{"ab", "X"});
                       },
                       "AwIB|abX"},
        // single vectors are Float arrays, marker 0
        StoredFormCase{"SingleVector2", [] { return PlayerPrefX::SetVector2("K", Vector2(3, 4)); },
                       "AAAAQEAAAIBA"},
        StoredFormCase{"SingleVector3", [] { return PlayerPrefX::SetVector3("K", Vector3(1, 2, 3)); },
                       "AAAAgD8AAABAAABAQA=="}),
    [](const auto& info) { return info.param.name; });

// --- round trips -----------------------------------------------------------------------------------

TEST_F(PlayerPrefXTest, IntegersRoundTripExactly) {
    // The two limits and -1 use the top bit of the 32-bit value, which shows that the sign
    // survives the byte form.
    const std::vector<std::int32_t> values = {std::numeric_limits<std::int32_t>::min(), -1, 0, 100, 120,
                                              std::numeric_limits<std::int32_t>::max()};
    ASSERT_TRUE(PlayerPrefX::SetIntArray("K", values));
    EXPECT_EQ(PlayerPrefX::GetIntArray("K"), values);
    // Six values are stored and the default asks for eighteen sevens. The six come back alone: the
    // default neither replaces nor pads an array that exists.
    EXPECT_EQ(PlayerPrefX::GetIntArray("K", 7, 18), values);
}

TEST_F(PlayerPrefXTest, FloatsRoundTripBitForBit) {
    // Values that an ordinary comparison or a conversion through decimal text could lose: a signed
    // zero, a denormal, an infinity and a NaN with its own payload bits.
    const std::vector<float> values = {-2.0f,
                                       -0.0f,
                                       1e-45f,  // smallest denormal
                                       std::numeric_limits<float>::infinity(),
                                       std::bit_cast<float>(0x7FC01234u),  // a NaN with a payload
                                       3.14159274f};
    ASSERT_TRUE(PlayerPrefX::SetFloatArray("K", values));
    const std::vector<float> read = PlayerPrefX::GetFloatArray("K");
    // Must stop the test on a mismatch, since the loop below indexes both vectors by the same
    // position.
    ASSERT_EQ(read.size(), values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Compares bit patterns because a NaN is unequal to itself, and -0.0f equals 0.0f even
        // though their bits differ.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(read[i]), std::bit_cast<std::uint32_t>(values[i])) << i;
    }
}

TEST_F(PlayerPrefXTest, VectorArraysKeepComponentOrder) {
    // Components within the first element differ from one another, so swapping two of them cannot
    // go unnoticed.
    const std::vector<Vector2> v2 = {{1, 2}, {-3, 4}};
    const std::vector<Vector3> v3 = {{1, 2, 3}, {-4, 5, -6}};
    // The Quaternion constructor takes w first: the second value has w 0.5, x -0.5, y 0.25 and z
    // 2. Since the stored order puts w last, reader and writer must both reorder.
    const std::vector<Quaternion> q = {Quaternion(1, 0, 0, 0), Quaternion(0.5f, -0.5f, 0.25f, 2)};
    const std::vector<Color> c = {{0.1f, 0.2f, 0.3f, 0.4f}, {1, 1, 1, 0}};
    ASSERT_TRUE(PlayerPrefX::SetVector2Array("v2", v2));
    ASSERT_TRUE(PlayerPrefX::SetVector3Array("v3", v3));
    ASSERT_TRUE(PlayerPrefX::SetQuaternionArray("q", q));
    ASSERT_TRUE(PlayerPrefX::SetColorArray("c", c));
    EXPECT_EQ(PlayerPrefX::GetVector2Array("v2"), v2);
    EXPECT_EQ(PlayerPrefX::GetVector3Array("v3"), v3);
    EXPECT_EQ(PlayerPrefX::GetQuaternionArray("q"), q);
    EXPECT_EQ(PlayerPrefX::GetColorArray("c"), c);
}

TEST_F(PlayerPrefXTest, BoolsRoundTripAcrossByteBoundaries) {
    // Eleven flags: eight in the first bit byte and three in the second, so the last byte is only
    // partly used and the count decides where reading stops.
    const std::vector<bool> values = {true, false, true, true, false, false, true, false, true, false, true};
    ASSERT_TRUE(PlayerPrefX::SetBoolArray("K", values));
    EXPECT_EQ(PlayerPrefX::GetBoolArray("K"), values);
}

TEST_F(PlayerPrefXTest, BoolsPastTheStoredBitsReadFalse) {
    // Count 9 but only one bit byte, all set.
    store.SetString("K", "AgkAAAD/");
    // The first eight flags come from the one stored byte. The ninth has no bit behind it and
    // reads as false, while the array keeps its full count instead of being treated as corrupt.
    EXPECT_EQ(PlayerPrefX::GetBoolArray("K"),
              std::vector<bool>({true, true, true, true, true, true, true, true, false}));
}

TEST_F(PlayerPrefXTest, StringsRoundTripWithSeparatorsAndWideCharacters) {
    // Lengths are counted in UTF-16 code units: "é" is one, the car emoji two.
    const std::vector<std::string> values = {"a|b", "", "|", "d\xC3\xA9j\xC3\xA0", "\xF0\x9F\x9A\x97 go",
                                             "X"};
    // Bars inside the strings do no harm, because the base64 table cannot contain one: the first
    // bar in the entry ends the table, and later ones are text to be cut by length. The empty
    // string is kept through its length of zero.
    ASSERT_TRUE(PlayerPrefX::SetStringArray("K", values));
    EXPECT_EQ(PlayerPrefX::GetStringArray("K"), values);
}

TEST_F(PlayerPrefXTest, StringLengthLimitCountsUtf16Units) {
    // Exactly at the limit, with one byte for each unit.
    std::string accepted(255, 'x');
    std::string wideAccepted;
    for (int i = 0; i < 255; ++i) wideAccepted += "\xC3\xA9";  // 255 units, 510 bytes
    // Both strings have 255 units, but the second takes 510 bytes in UTF-8. Accepting it shows
    // that the limit does not count bytes.
    ASSERT_TRUE(PlayerPrefX::SetStringArray("K", std::vector{accepted, wideAccepted}));
    EXPECT_EQ(PlayerPrefX::GetStringArray("K"), std::vector({accepted, wideAccepted}));
    // Snapshot of the entry after the accepted write, to prove below that a refused write leaves
    // it as it was.
    const std::string kept = store.GetString("K");

    // Only 128 code points, yet each takes a surrogate pair, which gives 256 units. Refusing it
    // shows that the limit does not count code points either.
    std::string tooLongWide;
    for (int i = 0; i < 128; ++i) tooLongWide += "\xF0\x9F\x9A\x97";  // 256 units in 128 code points
    for (const std::string& refused : {std::string(256, 'x'), tooLongWide}) {
        // Cleared on each pass, otherwise the message logged for the first string would satisfy
        // the check for the second.
        engine::Log::Reset();
        // The short "ok" comes first, so one overlong string must refuse the whole array and not
        // just its own element.
        EXPECT_FALSE(PlayerPrefX::SetStringArray("K", std::vector{std::string("ok"), refused}));
        EXPECT_TRUE(engine::Log::Contains("Strings cannot be longer than 255 characters when setting K"));
        EXPECT_EQ(store.GetString("K"), kept);
    }
}

// --- unusable stored values ------------------------------------------------------------------------

enum class Reader { Int, IntWithDefault, Float, Vector3, Bool, BoolWithDefault, String, StringWithDefault };

// Reads "K" with the given getter and returns how many elements came back.
std::size_t ReadCount(Reader reader) {
    // No default label, so compilers that check enum switches can point out a reader that was
    // added without a case.
    switch (reader) {
        case Reader::Int:
            return PlayerPrefX::GetIntArray("K").size();
        case Reader::IntWithDefault:
            // Asks for 18 elements: if the default wrongly filled in for a damaged entry, the
            // count would be 18 instead of the expected 0.
            return PlayerPrefX::GetIntArray("K", 0, 18).size();
        case Reader::Float:
            return PlayerPrefX::GetFloatArray("K").size();
        case Reader::Vector3:
            return PlayerPrefX::GetVector3Array("K").size();
        case Reader::Bool:
            return PlayerPrefX::GetBoolArray("K").size();
        case Reader::BoolWithDefault:
            // The fill size is nonzero here too, so a count of 0 can only mean that the default
            // was not used.
            return PlayerPrefX::GetBoolArray("K", true, 4).size();
        case Reader::String:
            return PlayerPrefX::GetStringArray("K").size();
        case Reader::StringWithDefault:
            return PlayerPrefX::GetStringArray("K", "x", 4).size();
    }
    // Reached only by a value outside the enumerators; it gives the function a result on every
    // path.
    return 0;
}

// One damaged or mismatched entry, the getter that meets it, and the message that getter must log.
struct UnusableCase {
    std::string name;
    // Put into the store directly, since the setters would not produce most of these forms.
    std::string stored;
    Reader reader;
    std::string message;
};

void PrintTo(const UnusableCase& c, std::ostream* os) {
    *os << c.name;
}

// Same mix of store fixture and parameter as StoredForm, for the same reason: one Test base only.
class UnusableValue : public ProfileTestContext, public ::testing::WithParamInterface<UnusableCase> {};

TEST_P(UnusableValue, ReadsEmptyLogsAndLeavesTheStoreAlone) {
    store.SetString("K", GetParam().stored);
    EXPECT_EQ(ReadCount(GetParam().reader), 0u);
    EXPECT_TRUE(engine::Log::Contains(GetParam().message)) << "log lacks: " << GetParam().message;
    // Reading must not repair, clear or overwrite the entry, however unusable it is.
    EXPECT_EQ(store.GetString("K"), GetParam().stored);
}

// Names the key "K", so it fits only tests that read under that key.
constexpr const char* kCorrupt = "Corrupt preference file for K";

// Two kinds of failure are told apart. A readable entry of another element type is reported as not
// being the requested kind of array, while one whose encoding, length or count does not fit is
// reported as corrupt.
INSTANTIATE_TEST_SUITE_P(
    PlayerPrefX, UnusableValue,
    ::testing::Values(
        // the default form does not fill in for a key that exists
        UnusableCase{"FloatsReadAsInts", "AAAAAMA=", Reader::IntWithDefault, "K is not a Int32 array"},
        UnusableCase{"IntsReadAsFloats", "AWQAAAB4AAAA", Reader::Float, "K is not a Float array"},
        UnusableCase{"SixByteIntBlock", "AQECAwQF", Reader::Int, kCorrupt},
        UnusableCase{"EmptyText", "", Reader::IntWithDefault, kCorrupt},
        UnusableCase{"NotBase64", "%%not base64%%", Reader::IntWithDefault, kCorrupt},
        UnusableCase{"UnpaddedBase64", "AWQAAAB4AAA", Reader::Int, kCorrupt},
        UnusableCase{"TwoFloatsReadAsVector3", "AAAAQEAAAIBA", Reader::Vector3, kCorrupt},
        UnusableCase{"ShortBoolBlock", "AgEA", Reader::BoolWithDefault, kCorrupt},
        UnusableCase{"IntsReadAsBools", "AWQAAAB4AAAA", Reader::Bool, "K is not a boolean array"},
        UnusableCase{"NegativeBoolCount", "Av////8=", Reader::Bool, kCorrupt},
        UnusableCase{"BoolTextNotBase64", "AgMAAAA*", Reader::Bool, kCorrupt},
        UnusableCase{"StringsWithoutSeparator", "AwIBabX", Reader::StringWithDefault, kCorrupt},
        UnusableCase{"StringSeparatorTooEarly", "AwI|abX", Reader::String, kCorrupt},
        UnusableCase{"StringLengthPastTheEnd", "AwU=|abc", Reader::String, kCorrupt},
        UnusableCase{"StringTableNotBase64", "A*IB|abX", Reader::String, kCorrupt},
        UnusableCase{"IntsReadAsStrings", "AQcAAAA=|", Reader::String, "K is not a string array"}),
    [](const auto& info) { return info.param.name; });

TEST_F(PlayerPrefXTest, AKeyOfAnotherKindIsUnusable) {
    // The key exists but holds a plain integer rather than text, so no array can be decoded from
    // it.
    store.SetInt("K", 5);
    // Empty rather than eighteen ones: the default answers only for an absent key, and this one is
    // present.
    EXPECT_TRUE(PlayerPrefX::GetIntArray("K", 1, 18).empty());
    EXPECT_TRUE(engine::Log::Contains(kCorrupt));
}

TEST_F(PlayerPrefXTest, SplittingAWideCharacterIsCorrupt) {
    // The table claims one unit, but the text holds a two-unit character.
    ASSERT_TRUE(PlayerPrefX::SetStringArray("K", std::vector<std::string>{"a"}));
    // Replaces the valid entry just written. Cutting after one unit would leave half a surrogate
    // pair, so the whole array is refused instead of returning a broken string.
    store.SetString("K", "AwE=|\xF0\x9F\x9A\x97");
    EXPECT_TRUE(PlayerPrefX::GetStringArray("K").empty());
    EXPECT_TRUE(engine::Log::Contains(kCorrupt));
}

// --- missing keys and default forms ----------------------------------------------------------------

TEST_F(PlayerPrefXTest, MissingKeysReadEmptyOrFilled) {
    // Without a default and size, an absent key gives an empty array.
    EXPECT_TRUE(PlayerPrefX::GetIntArray("K").empty());
    // With them, the result holds the requested number of copies of the default.
    EXPECT_EQ(PlayerPrefX::GetIntArray("K", 0, 18), std::vector<std::int32_t>(18, 0));
    EXPECT_EQ(PlayerPrefX::GetFloatArray("K", 1.5f, 2), std::vector<float>({1.5f, 1.5f}));
    EXPECT_EQ(PlayerPrefX::GetVector3Array("K", Vector3(1, 2, 3), 1), std::vector<Vector3>{Vector3(1, 2, 3)});
    EXPECT_EQ(PlayerPrefX::GetBoolArray("K", true, 3), std::vector<bool>({true, true, true}));
    EXPECT_EQ(PlayerPrefX::GetStringArray("K", "x", 2), std::vector<std::string>({"x", "x"}));
    // a negative size is no size
    EXPECT_TRUE(PlayerPrefX::GetIntArray("K", 3, -1).empty());
    EXPECT_TRUE(PlayerPrefX::GetBoolArray("K", true, -5).empty());
    // An absent key is an ordinary state, not a fault, so none of the reads above may log.
    EXPECT_TRUE(engine::Log::Lines().empty());
    // Defaults are only returned; reading must not save them under the key.
    EXPECT_EQ(store.EntryCount(), 0u);
}

TEST_F(PlayerPrefXTest, AStoredEmptyArrayIsNotReplacedByTheDefault) {
    ASSERT_TRUE(PlayerPrefX::SetIntArray("K", std::vector<std::int32_t>{}));
    // The existence of the key decides, not the element count: a stored array of zero elements
    // comes back empty, not as eighteen nines.
    EXPECT_TRUE(PlayerPrefX::GetIntArray("K", 9, 18).empty());
    // A stored empty array still carries its marker and is valid, unlike the empty text in the
    // table above, which counts as corrupt.
    EXPECT_TRUE(engine::Log::Lines().empty());
}

// --- single values ---------------------------------------------------------------------------------

TEST_F(PlayerPrefXTest, SingleValuesRoundTrip) {
    ASSERT_TRUE(PlayerPrefX::SetVector2("v2", Vector2(1, -2)));
    ASSERT_TRUE(PlayerPrefX::SetVector3("v3", Vector3(1, -2, 3)));
    ASSERT_TRUE(PlayerPrefX::SetQuaternion("q", Quaternion(0.5f, 1, 2, 3)));
    ASSERT_TRUE(PlayerPrefX::SetColor("c", Color{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(PlayerPrefX::GetVector2("v2"), Vector2(1, -2));
    // Vector3(9) sets all three components to 9, so a default used by mistake would show.
    EXPECT_EQ(PlayerPrefX::GetVector3("v3", Vector3(9)), Vector3(1, -2, 3));
    EXPECT_EQ(PlayerPrefX::GetQuaternion("q"), Quaternion(0.5f, 1, 2, 3));
    // The extra parentheses keep the commas in the braces from being taken as separators between
    // macro arguments.
    EXPECT_EQ(PlayerPrefX::GetColor("c", Color{}), (Color{0.1f, 0.2f, 0.3f, 0.4f}));
}

TEST_F(PlayerPrefXTest, SingleValuesFallBackWhenMissingOrShort) {
    // With w first this is the rotation that turns nothing. It is the fallback for rotations,
    // whereas vectors and colours fall back to zeros.
    const Quaternion identity(1, 0, 0, 0);
    const Color zero{0, 0, 0, 0};
    EXPECT_EQ(PlayerPrefX::GetVector2("missing"), Vector2(0));
    EXPECT_EQ(PlayerPrefX::GetQuaternion("missing"), identity);
    EXPECT_EQ(PlayerPrefX::GetColor("missing"), zero);
    EXPECT_EQ(PlayerPrefX::GetVector3("missing", Vector3(1, 2, 3)), Vector3(1, 2, 3));
    EXPECT_EQ(PlayerPrefX::GetQuaternion("missing", Quaternion(0, 1, 0, 0)), Quaternion(0, 1, 0, 0));

    // Three floats: enough for a Vector3, too few for a rotation or a colour; the defaults are not
    // used since the key exists.
    ASSERT_TRUE(PlayerPrefX::SetVector3("three", Vector3(1, 2, 3)));
    // A rotation needs four floats and the key holds three, so the fixed fallback is returned.
    EXPECT_EQ(PlayerPrefX::GetQuaternion("three"), identity);
    // The caller's default is ignored here too. It stands in for an absent key only, not for one
    // whose array is too short.
    EXPECT_EQ(PlayerPrefX::GetQuaternion("three", Quaternion(0, 1, 0, 0)), identity);
    EXPECT_EQ(PlayerPrefX::GetColor("three", Color{1, 1, 1, 1}), zero);
    ASSERT_TRUE(PlayerPrefX::SetVector2("two", Vector2(1, 2)));
    // Two floats cannot make a Vector3, so the result is zero and not the sevens passed as
    // default.
    EXPECT_EQ(PlayerPrefX::GetVector3("two", Vector3(7)), Vector3(0));
}

// --- 64-bit integers and booleans ------------------------------------------------------------------

struct LongCase {
    std::int64_t value;
    // The lower 32 bits read as a signed integer, so it is negative whenever bit 31 of the value
    // is set.
    std::int32_t low;
    std::int32_t high;
};

void PrintTo(const LongCase& c, std::ostream* os) {
    *os << c.value;
}

class LongValue : public ProfileTestContext, public ::testing::WithParamInterface<LongCase> {};

TEST_P(LongValue, SplitsIntoHalvesAndJoinsBack) {
    ASSERT_TRUE(PlayerPrefX::SetLong("L", GetParam().value));
    // The default 12345 matches none of the expected halves, so an entry that was not written
    // cannot pass for a stored one.
    EXPECT_EQ(store.GetInt("L_lowBits", 12345), GetParam().low);
    EXPECT_EQ(store.GetInt("L_highBits", 12345), GetParam().high);
    EXPECT_EQ(PlayerPrefX::GetLong("L"), GetParam().value);
    // Both halves are stored, so the default of 99 must have no influence.
    EXPECT_EQ(PlayerPrefX::GetLong("L", 99), GetParam().value);
}

// Joining must widen the low half without its sign. For 0x1FFFFFFFF the halves are -1 and 1;
// sign-extending the -1 would set all the upper bits and give -1 instead of 8589934591.
INSTANTIATE_TEST_SUITE_P(PlayerPrefX, LongValue,
                         ::testing::Values(LongCase{-1, -1, -1}, LongCase{0, 0, 0},
                                           LongCase{(std::int64_t{1} << 32) + 2, 2, 1},
                                           LongCase{0x1FFFFFFFFll, -1, 1},  // low half's sign bit kept
                                           LongCase{std::numeric_limits<std::int64_t>::min(), 0,
                                                    std::numeric_limits<std::int32_t>::min()},
                                           LongCase{std::numeric_limits<std::int64_t>::max(), -1,
                                                    std::numeric_limits<std::int32_t>::max()}));

TEST_F(PlayerPrefXTest, MissingLongReadsTheDefaultHalfByHalf) {
    EXPECT_EQ(PlayerPrefX::GetLong("L"), 0);
    // Neither half is stored, so both come from the default: low 2 and high 1 join to the same
    // number again.
    EXPECT_EQ(PlayerPrefX::GetLong("L", (std::int64_t{1} << 32) + 2), (std::int64_t{1} << 32) + 2);
    store.SetInt("L_lowBits", 7);  // only the low half stored: the high half comes from the default
    // The stored low half 7 replaces the default's 2, while the high half 3 still comes from the
    // default. A half-stored number is therefore a mixture, not an error.
    EXPECT_EQ(PlayerPrefX::GetLong("L", (std::int64_t{3} << 32) + 2), (std::int64_t{3} << 32) + 7);
}

TEST_F(PlayerPrefXTest, BoolIsTrueOnlyForOne) {
    ASSERT_TRUE(PlayerPrefX::SetBool("B", true));
    EXPECT_EQ(store.GetInt("B"), 1);
    EXPECT_TRUE(PlayerPrefX::GetBool("B"));
    ASSERT_TRUE(PlayerPrefX::SetBool("B", false));
    // Reads with default 7 to tell a stored 0 from a missing entry.
    EXPECT_EQ(store.GetInt("B", 7), 0);
    EXPECT_FALSE(PlayerPrefX::GetBool("B", true));
    // Neither value that SetBool writes. It reads as false, so the getter tests for exactly 1 and
    // not for nonzero.
    store.SetInt("B", 2);
    EXPECT_FALSE(PlayerPrefX::GetBool("B"));
    // The default true is ignored because the key exists.
    EXPECT_FALSE(PlayerPrefX::GetBool("B", true));
    EXPECT_FALSE(PlayerPrefX::GetBool("missing"));
    EXPECT_TRUE(PlayerPrefX::GetBool("missing", true));
}

// --- refused writes and diagnostics ----------------------------------------------------------------

TEST_F(PlayerPrefXTest, RefusedWritesReturnFalseAndKeepTheOldValue) {
    ASSERT_TRUE(PlayerPrefX::SetIntArray("K", std::vector{1, 2}));
    // Switched on after the first write, so there is an old value for the refused writes to leave
    // intact.
    store.SetRefusesWrites(true);
    EXPECT_FALSE(PlayerPrefX::SetIntArray("K", std::vector{3}));
    EXPECT_FALSE(PlayerPrefX::SetBoolArray("K", {true}));
    EXPECT_FALSE(PlayerPrefX::SetStringArray("K", std::vector<std::string>{"a"}));
    EXPECT_FALSE(PlayerPrefX::SetVector3("K", Vector3(1)));
    // A 64-bit write touches two entries; the check at the end makes sure that the refused one
    // left no low half behind.
    EXPECT_FALSE(PlayerPrefX::SetLong("L", 5));
    EXPECT_FALSE(PlayerPrefX::SetBool("B", true));
    // Refusal concerns writes only: reading goes on and finds the first array.
    EXPECT_EQ(PlayerPrefX::GetIntArray("K"), std::vector({1, 2}));
    EXPECT_FALSE(store.HasKey("L_lowBits"));
}

TEST_F(PlayerPrefXTest, ShowArrayTypeNamesTheMarker) {
    ASSERT_TRUE(PlayerPrefX::SetIntArray("ints", std::vector{1}));
    // A single colour is stored as a Float array, which is why the expected line says Float and
    // not a colour type.
    ASSERT_TRUE(PlayerPrefX::SetColor("colour", Color{}));
    store.SetString("odd", "CQ==");  // marker 9 belongs to no type
    PlayerPrefX::ShowArrayType("ints");
    PlayerPrefX::ShowArrayType("colour");
    PlayerPrefX::ShowArrayType("odd");
    // Expected to log nothing, which is how five calls lead to four lines.
    PlayerPrefX::ShowArrayType("missing");
    store.SetString("damaged", "not*base64");
    PlayerPrefX::ShowArrayType("damaged");
    const std::vector<engine::LogLine>& lines = engine::Log::Lines();
    // Must stop here on a mismatch, because the checks below index the lines.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].text, "ints is a Int32 array");
    EXPECT_EQ(lines[0].level, engine::LogLevel::Info);
    EXPECT_EQ(lines[1].text, "colour is a Float array");
    // With no type name for the marker, its number takes the name's place in the message.
    EXPECT_EQ(lines[2].text, "odd is a 9 array");
    EXPECT_EQ(lines[3].text, "Corrupt preference file for damaged");
    // Only damage is logged as an error; naming a type is plain information.
    EXPECT_EQ(lines[3].level, engine::LogLevel::Error);
}

}  // namespace
}  // namespace game
