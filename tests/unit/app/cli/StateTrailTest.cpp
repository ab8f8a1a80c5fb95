// The state hash follows what the game holds and nothing of the moment it was played: a recording and
// its replay, made at other wall-clock times and in and out of a window, hash alike when the game's
// state is the same, and apart when it is not.

#include "app/cli/StateTrail.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/MemoryPrefStore.h"
#include "game/flow/CloudSaveSync.h"
#include "game/settings/WindowSetting.h"

namespace {

using game::CloudSaveSync;
using game::StateTrail;
using game::WindowSetting;

struct Entry {
    std::string key;
    std::string text;  // stored as a string unless the key is an int's below
};

std::uint64_t HashOf(const std::vector<Entry>& entries) {
    engine::MemoryPrefStore store;
    engine::PrefStore::SetCurrent(&store);
    for (const Entry& e : entries) {
        if (e.key == "Rupees" || e.key == WindowSetting::kWindowXKey) {
            store.SetInt(e.key, std::stoi(e.text));
        } else {
            store.SetString(e.key, e.text);
        }
    }
    const std::uint64_t hash = StateTrail::Sample();
    engine::PrefStore::SetCurrent(nullptr);
    return hash;
}

TEST(StateTrail, HashesTheGamesStateAndNotTheTimeOrTheWindow) {
    const std::string decision(CloudSaveSync::kLastDecisionKey), write(CloudSaveSync::kLastWriteKey);
    const std::string windowX(WindowSetting::kWindowXKey);
    struct Case {
        const char* what;
        std::vector<Entry> recorded, replayed;
        bool same;
    };
    const Case cases[] = {
        {"the same rupees", {{"Rupees", "1500"}}, {{"Rupees", "1500"}}, true},
        {"other rupees", {{"Rupees", "1500"}}, {{"Rupees", "3500"}}, false},
        {"a cloud decision made at another time",
         {{decision, "2027-01-02 13:52:58 UTC kept the cloud's"}},
         {{decision, "2027-01-02 14:10:03 UTC kept the cloud's"}},
         true},
        {"another cloud decision",
         {{decision, "2027-01-02 13:52:58 UTC kept the cloud's"}},
         {{decision, "2027-01-02 13:52:58 UTC kept the local profile"}},
         false},
        {"a cloud write made at another time",
         {{write, "2027-01-02 15:05:23 UTC written"}},
         {{write, "2027-01-02 15:05:26 UTC written"}},
         true},
        {"a cloud write that failed in the replay",
         {{write, "2027-01-02 15:05:23 UTC written"}},
         {{write, "2027-01-02 15:05:23 UTC failed: commit status -3"}},
         false},
        {"a cloud write in one run only",
         {{"Rupees", "0"}},
         {{"Rupees", "0"}, {write, "2027-01-02 15:05:23 UTC written"}},
         false},
        {"the window elsewhere",
         {{windowX, "10"}, {"Rupees", "0"}},
         {{windowX, "300"}, {"Rupees", "0"}},
         true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HashOf(c.recorded) == HashOf(c.replayed), c.same) << c.what;
    }
}

}  // namespace
