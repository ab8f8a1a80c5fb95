/*
 * Runs a table of texts shaped as key:first-last through HeldKey::Parse, and checks that a good
 * one gives the key and both frames while a bad one gives no value.
 */
#include "app/cli/HeldKey.h"

#include <gtest/gtest.h>

namespace {

using game::HeldKey;

TEST(HeldKeyTest, ReadsAKeyAndItsFramesAndRefusesAnythingElse) {
    struct Case {
        const char* text;
        bool valid;
        const char* key;
        int first, last;
    };
    // Frames start at 1 and both ends belong to the range, so 1-1 is accepted while 0-5 and 9-3
    // are not.
    const Case cases[] = {
        {"W:60-600", true, "W", 60, 600},
        {"Space:1-1", true, "Space", 1, 1},
        {"Left Shift:5-9", true, "Left Shift", 5, 9},
        {"W:0-5", false, "", 0, 0},
        {"W:9-3", false, "", 0, 0},
        {"W:5", false, "", 0, 0},
        {":1-2", false, "", 0, 0},
        {"W:1-2x", false, "", 0, 0},
        {"W:a-b", false, "", 0, 0},
        {"W", false, "", 0, 0},
    };
    for (const Case& c : cases) {
        const std::optional<HeldKey> held = HeldKey::Parse(c.text);
        ASSERT_EQ(held.has_value(), c.valid) << c.text;
        if (!held) continue;
        EXPECT_EQ(held->key, c.key);
        EXPECT_EQ(held->first, c.first);
        EXPECT_EQ(held->last, c.last);
    }
}

}  // namespace
