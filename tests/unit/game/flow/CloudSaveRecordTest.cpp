// The cloud save record: written from the profile, read back into it, and refused when malformed.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "game/flow/GeneralManager.h"
#include "game/profile/DataManager.h"
#include "tests/support/GameTestContext.h"

namespace {

using game::DataManager;
using game::GeneralManager;

// Six lists of 18 entries, one entry per car. A comma follows each entry, the last one included,
// and a bar stands between lists but not after the sixth. The first list is the speeds, the fourth
// the speed counters, and the last two the fuel and nitro counters.
const std::string kDefaults =
    "100,120,130,140,150,160,170,180,190,200,200,200,200,200,200,200,200,200,|"
    "65,65,65,65,65,65,65,65,65,65,65,65,65,65,65,65,65,65,|"
    "100,100,100,100,100,100,100,100,100,100,100,100,100,100,100,100,100,100,|"
    "5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,|5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,|"
    "5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,";
// Eleven fields in all: cars, rupees, gold, levels, kilometres, then the six lists. It is built
// from kDefaults during static initialisation, so it must stay below it in this file.
const std::string kExample = "3|5000|5|1|12.5|" + kDefaults;

class CloudSaveRecordTest : public ::testing::Test {
protected:
    // SetCar and SetLevel add to lists that begin with a free "0". The record leaves that "0" out,
    // so this profile is written with "3" and "1" but reads back as "0,3" and "0,1".
    void MakeExampleProfile() {
        DataManager::SetCar("3");
        DataManager::SetRupees(5000);
        DataManager::SetGold(5);
        DataManager::SetLevel("1");
        DataManager::SetKMS(12.5f);
    }
    safar::testing::GameTestContext ctx;
};

TEST_F(CloudSaveRecordTest, ExampleProfileWritesTheKnownRecord) {
    MakeExampleProfile();
    const std::string record = GeneralManager::StoreFinalData();
    EXPECT_EQ(record, kExample);
    // The five leading fields with their bars take 16 characters; the lists take 72, 54, 72 and
    // three times 36, with 5 bars between them: 16 + 306 + 5 = 327.
    EXPECT_EQ(record.size(), 327u);
}

TEST_F(CloudSaveRecordTest, KnownRecordReadsIntoAFreshProfile) {
    ASSERT_TRUE(GeneralManager::ReadFinalData(kExample));
    EXPECT_EQ(DataManager::GetCar(), "0,3");
    EXPECT_EQ(DataManager::GetLevel(), "0,1");
    EXPECT_EQ(DataManager::GetRupees(), 5000);
    EXPECT_EQ(DataManager::GetGold(), 5);
    EXPECT_FLOAT_EQ(DataManager::GetKMS(), 12.5f);
    EXPECT_EQ(DataManager::GetSpeed()[9], 200);
    EXPECT_TRUE(engine::Log::Contains("CARS : 3"));
    EXPECT_TRUE(engine::Log::Contains("NITRO COUNTER : 5"));
}

TEST_F(CloudSaveRecordTest, OneCarsValuesSurviveTheRoundTrip) {
    MakeExampleProfile();
    auto speed = DataManager::GetSpeed();
    auto counter = DataManager::GetSpeedCounter();
    // One step for car 4: 150 + 15 = 165, with 4 of the 5 steps left.
    speed[4] = 165;
    counter[4] = 4;
    DataManager::SetSpeed(speed);
    DataManager::SetSpeedCounter(counter);
    const std::string record = GeneralManager::StoreFinalData();
    // The bar in front ties the pattern to the start of a list, so the changed value has to be in
    // the fifth place and not just somewhere in the record.
    EXPECT_NE(record.find("|100,120,130,140,165,"), std::string::npos);
    EXPECT_NE(record.find("|5,5,5,5,4,5,"), std::string::npos);

    // Overwrites both lists with other values, so the checks below can pass only if reading really
    // restores them.
    DataManager::SetSpeed(std::vector<std::int32_t>(18, 100));
    DataManager::SetSpeedCounter(std::vector<std::int32_t>(18, 5));
    ASSERT_TRUE(GeneralManager::ReadFinalData(record));
    EXPECT_EQ(DataManager::GetSpeed()[4], 165);
    EXPECT_EQ(DataManager::GetSpeedCounter()[4], 4);
    EXPECT_EQ(GeneralManager::StoreFinalData(), record);
}

TEST_F(CloudSaveRecordTest, CounterFieldsFillEveryCar) {
    std::string record = "3|5000|5|1|12.5|" + kDefaults;
    const std::string fives = "5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,";
    const std::string twos = "2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,2,";
    const std::string threes = "3,3,3,3,3,3,3,3,3,3,3,3,3,3,3,3,3,3,";
    // Three lists of fives end the record, so this pair occurs twice. Searching from the back
    // picks the fuel and nitro lists, where a forward search would hit the speed counters.
    const auto last = record.rfind(fives + "|" + fives);
    ASSERT_NE(last, std::string::npos);
    // The replaced stretch is two lists of 36 characters and the bar between them, 73 in all.
    // Different values for the two lists make a swap of fuel and nitro show up.
    record.replace(last, fives.size() * 2 + 1, twos + "|" + threes);
    ASSERT_TRUE(GeneralManager::ReadFinalData(record));
    EXPECT_EQ(DataManager::GetFuelCounter(), std::vector<std::int32_t>(18, 2));
    EXPECT_EQ(DataManager::GetNitroCounter(), std::vector<std::int32_t>(18, 3));
}

TEST_F(CloudSaveRecordTest, NewPlayerWritesEmptyListsAndReadsThemBackAsZero) {
    const std::string record = GeneralManager::StoreFinalData();
    // A reverse search that may start only at position 0 is a prefix test.
    EXPECT_EQ(record.rfind("|5000|0||0|", 0), 0u);  // no cars or missions after the leading "0"
    // The profile gains a car the record lacks, so the read has to replace the list: adding to it
    // would leave "0,4".
    DataManager::SetCar("4");
    ASSERT_TRUE(GeneralManager::ReadFinalData(record));
    EXPECT_EQ(DataManager::GetCar(), "0");
    EXPECT_EQ(DataManager::GetLevel(), "0");
}

// The text is an owning string because many cases are assembled from kExample while the program
// runs.
struct BadRecord {
    const char* why;
    std::string text;
};

void PrintTo(const BadRecord& c, std::ostream* os) {
    *os << c.why;
}

class MalformedRecordTest : public ::testing::TestWithParam<BadRecord> {
protected:
    safar::testing::GameTestContext ctx;
};

// The profile is given values that differ from a new player's, so both a half-applied record and a
// reset to defaults would alter the text written afterwards. Comparing whole records covers the
// fields not set here too.
TEST_P(MalformedRecordTest, ChangesNothing) {
    DataManager::SetCar("2");
    DataManager::SetRupees(777);
    DataManager::SetKMS(3.0f);
    const std::string before = GeneralManager::StoreFinalData();
    EXPECT_FALSE(GeneralManager::ReadFinalData(GetParam().text));
    EXPECT_EQ(GeneralManager::StoreFinalData(), before);
    EXPECT_TRUE(engine::Log::Contains("Cloud save record is not well formed; the profile is left as it was"));
}

// Declared ahead because the next test uses it before its definition.
std::string WithField(int index, const std::string& value);

// Another platform writes the kilometres with its own decimal separator; only that field may use it.
TEST_F(CloudSaveRecordTest, KilometresWithACommaAreReadAndWrittenBackWithAPoint) {
    EXPECT_TRUE(GeneralManager::ReadFinalData(WithField(4, "12,5")));
    EXPECT_FLOAT_EQ(DataManager::GetKMS(), 12.5f);
    EXPECT_EQ(GeneralManager::StoreFinalData(), kExample);
}

// Splits kExample at its bars, swaps one field and joins the parts again. WithField(4, "12,5")
// gives "3|5000|5|1|12,5|" followed by the six lists. The index must be 0 to 10, and a bar inside
// the value would add a field.
std::string WithField(int index, const std::string& value) {
    std::string fields[11];
    std::size_t start = 0;
    for (int i = 0; i < 11; ++i) {
        const auto at = kExample.find('|', start);
        // The eleventh field has no bar after it, so the search returns npos and the rest of the
        // text is taken. The start then wraps round to 0, which does no harm because the loop ends
        // there.
        fields[i] = kExample.substr(start, at == std::string::npos ? std::string::npos : at - start);
        start = at + 1;
    }
    fields[index] = value;
    std::string out = fields[0];
    for (int i = 1; i < 11; ++i) out += "|" + fields[i];
    return out;
}

// The two kinds of list have opposite comma rules: a per-car list must end in a comma, a list of
// car or level ids must not. 4294967296 is 2 to the power 32, which would become 0 if it were cut
// to 32 bits instead of refused.
INSTANTIATE_TEST_SUITE_P(
    Records, MalformedRecordTest,
    ::testing::Values(
        BadRecord{"empty", ""}, BadRecord{"ten fields", kExample.substr(0, kExample.rfind('|'))},
        BadRecord{"twelve fields", kExample + "|"}, BadRecord{"rupees not a number", WithField(1, "lots")},
        BadRecord{"rupees past 32 bits", WithField(1, "4294967296")},
        BadRecord{"gold with a plus sign", WithField(2, "+5")},
        BadRecord{"negative kilometres", WithField(4, "-1")},
        BadRecord{"kilometres not finite", WithField(4, "inf")},
        BadRecord{"kilometres with two commas", WithField(4, "12,5,0")},
        BadRecord{"kilometres with a comma and a point", WithField(4, "1.2,5")},
        BadRecord{"seventeen speeds", WithField(5, "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,")},
        BadRecord{"no trailing comma", WithField(6, "65,65,65,65,65,65,65,65,65,65,65,65,65,65,65,65,65,65")},
        BadRecord{"a blank entry", WithField(7, "1,,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,")},
        BadRecord{"car ids with a letter", WithField(0, "3,x")},
        BadRecord{"level ids with a trailing comma", WithField(3, "1,")}));

}  // namespace
