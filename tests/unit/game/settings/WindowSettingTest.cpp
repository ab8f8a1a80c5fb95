// The window's settings as the stored settings hold them: a place is all four values or none.

#include "game/settings/WindowSetting.h"

#include <gtest/gtest.h>

#include "engine/prefs/MemoryPrefStore.h"
#include "engine/prefs/PrefStore.h"

namespace {

using game::WindowSetting;

// WindowSetting's functions are static and take no store, so the fixture makes its own memory
// store the current one. Each test then begins with no settings.
class WindowSettingTest : public ::testing::Test {
protected:
    WindowSettingTest() { engine::PrefStore::SetCurrent(&store); }
    // The destructor's body runs before the members are destroyed, so the current store is cleared
    // while this one still exists and is not left pointing at a dead object.
    ~WindowSettingTest() override { engine::PrefStore::SetCurrent(nullptr); }
    engine::MemoryPrefStore store;
};

TEST_F(WindowSettingTest, APlaceIsKeptWhole) {
    EXPECT_EQ(WindowSetting::GetPlace(), std::nullopt);
    const WindowSetting::Place place{-40, 1100, 1600, 900};  // on a display left of and below the first
    ASSERT_TRUE(WindowSetting::SetPlace(place));
    EXPECT_EQ(WindowSetting::GetPlace(), place);
}

TEST_F(WindowSettingTest, AnIncompleteOrEmptyPlaceIsNone) {
    struct Case {
        const char* name;
        void (*damage)(engine::PrefStore&);
    };
    // A negative position is valid, as x = -40 above, but a size must be positive, and a width
    // stored as text does not count as a number.
    const Case cases[] = {
        {"no width", [](engine::PrefStore& s) { s.DeleteKey(WindowSetting::kWindowWidthKey); }},
        {"no x", [](engine::PrefStore& s) { s.DeleteKey(WindowSetting::kWindowXKey); }},
        {"zero height", [](engine::PrefStore& s) { s.SetInt(WindowSetting::kWindowHeightKey, 0); }},
        {"negative width", [](engine::PrefStore& s) { s.SetInt(WindowSetting::kWindowWidthKey, -5); }},
        {"width as text", [](engine::PrefStore& s) { s.SetString(WindowSetting::kWindowWidthKey, "1280"); }},
    };
    for (const Case& c : cases) {
        // The whole place is written anew for each case; otherwise the width deleted by the first
        // case would make the later ones pass.
        ASSERT_TRUE(WindowSetting::SetPlace({10, 20, 1280, 720}));
        c.damage(store);
        EXPECT_EQ(WindowSetting::GetPlace(), std::nullopt) << c.name;
    }
}

TEST_F(WindowSettingTest, FullscreenIsOnlyAStoredOne) {
    EXPECT_FALSE(WindowSetting::GetFullscreen());
    ASSERT_TRUE(WindowSetting::SetFullscreen(true));
    EXPECT_TRUE(WindowSetting::GetFullscreen());
    EXPECT_EQ(store.GetInt(WindowSetting::kFullscreenKey), 1);
    // The setting is on for exactly 1, not for any non-zero value.
    store.SetInt(WindowSetting::kFullscreenKey, 2);
    EXPECT_FALSE(WindowSetting::GetFullscreen());
}

}  // namespace
