/*
 * Checks what the engine reports about the machine it runs on: screen size, pixel density and
 * memory. These values sit in static state behind Device, which the window or a test may set and
 * Reset puts back to its defaults. The fixture therefore resets around each test, while the
 * parameterised part needs no fixture state, as it only turns memory-info text into megabytes.
 */
#include "engine/device/Device.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <ostream>

namespace engine {
namespace {

class DeviceTest : public ::testing::Test {
protected:
    // Resetting before as well as after keeps values set elsewhere in the process out of these
    // tests, and theirs out of later ones.
    void SetUp() override { Device::Reset(); }
    void TearDown() override { Device::Reset(); }
};

TEST_F(DeviceTest, HeadlessScreenUntilTheWindowSetsOne) {
    EXPECT_EQ(Device::ScreenWidth(), 1280);
    EXPECT_EQ(Device::ScreenHeight(), 720);
    Device::SetScreenSize(1920, 1080);
    EXPECT_EQ(Device::ScreenWidth(), 1920);
    EXPECT_EQ(Device::ScreenHeight(), 1080);
    Device::Reset();
    EXPECT_EQ(Device::ScreenWidth(), 1280);
    EXPECT_EQ(Device::ScreenHeight(), 720);
}

TEST_F(DeviceTest, MinimisedWindowKeepsTheLastScreenSize) {
    Device::SetScreenSize(800, 600);
    Device::SetScreenSize(0, 0);
    // A size is taken whole or not at all: the usable width of 1024 is dropped along with the
    // height of -1.
    Device::SetScreenSize(1024, -1);
    EXPECT_EQ(Device::ScreenWidth(), 800);
    EXPECT_EQ(Device::ScreenHeight(), 600);
}

TEST_F(DeviceTest, PixelDensityIsOneUntilTheWindowSetsAUsableOne) {
    EXPECT_EQ(Device::PixelDensity(), 1.0f);
    Device::SetPixelDensity(2.0f);
    // Infinity passes a plain above-zero check and NaN fails every ordered comparison, so each
    // kind of bad value is fed on its own.
    for (const float unusable : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(),
                                 std::numeric_limits<float>::infinity()})
        Device::SetPixelDensity(unusable);
    EXPECT_EQ(Device::PixelDensity(), 2.0f);
    Device::Reset();
    EXPECT_EQ(Device::PixelDensity(), 1.0f);
}

TEST_F(DeviceTest, MemoryIsReadFromTheMachine) {
    const int real = Device::ReadSystemMemorySize();
    EXPECT_GT(real, 0);
    EXPECT_EQ(Device::SystemMemorySize(), real);
}

TEST_F(DeviceTest, SetMemoryOverridesUntilReset) {
    const int real = Device::SystemMemorySize();
    Device::SetSystemMemorySize(4097);
    EXPECT_EQ(Device::SystemMemorySize(), 4097);
    // A negative amount is stored as 0, unlike a bad screen size, which leaves the earlier value
    // standing.
    Device::SetSystemMemorySize(-5);
    EXPECT_EQ(Device::SystemMemorySize(), 0);
    Device::Reset();
    EXPECT_EQ(Device::SystemMemorySize(), real);
}

struct MemInfoCase {
    const char* name;
    const char* text;
    // Empty when the text has no MemTotal line that can be read as a number of kB.
    std::optional<int> megabytes;
};

void PrintTo(const MemInfoCase& c, std::ostream* out) {
    *out << c.name;
}

class ParseMemTotal : public ::testing::TestWithParam<MemInfoCase> {};

// Kilobytes are divided by 1024 and rounded down: 16318412 / 1024 = 15935.9 gives 15935. A result
// too large for an int stops at 2147483647, but a number with too many digits to be read at all
// gives no value.
TEST_P(ParseMemTotal, ReadsWholeMegabytes) {
    EXPECT_EQ(Device::ParseMemTotal(GetParam().text), GetParam().megabytes);
}

// The last argument turns each row's name into part of the test's name, so the names must be
// unique and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseMemTotal,
    ::testing::Values(MemInfoCase{"Typical", "MemTotal:       16318412 kB\nMemFree:         1234567 kB\n",
                                  15935},
                      MemInfoCase{"NotTheFirstLine", "Foo: 1 kB\nMemTotal: 4194304 kB\n", 4096},
                      MemInfoCase{"RoundsDown", "MemTotal: 4195327 kB", 4096},  // a kibibyte short of 4097 MB
                      MemInfoCase{"TabSeparated", "MemTotal:\t2097152 kB\n", 2048},
                      MemInfoCase{"Missing", "MemFree: 100 kB\n", std::nullopt},
                      MemInfoCase{"Empty", "", std::nullopt},
                      MemInfoCase{"NoNumber", "MemTotal: kB\n", std::nullopt},
                      MemInfoCase{"OtherUnit", "MemTotal: 4194304 MB\n", std::nullopt},
                      MemInfoCase{"Negative", "MemTotal: -4194304 kB\n", std::nullopt},
                      MemInfoCase{"NotAtLineStart", "XMemTotal: 4194304 kB\n", std::nullopt},
                      MemInfoCase{"HugeSaturates", "MemTotal: 99999999999999 kB\n", 2147483647},
                      MemInfoCase{"Overflow", "MemTotal: 999999999999999999999999 kB\n", std::nullopt}),
    [](const ::testing::TestParamInfo<MemInfoCase>& info) { return info.param.name; });

}  // namespace
}  // namespace engine
