#pragma once
// A fresh run on an empty memory store: the store installed as the current one, the log emptied,
// and the profile's and run state's fields back at their start-of-run values.

#include "game/profile/DataManager.h"
#include "game/profile/StaticVar.h"

#include "engine/core/Log.h"
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/prefs/PrefStore.h"

#include <gtest/gtest.h>

namespace game {

class ProfileTestContext : public ::testing::Test {
protected:
    void SetUp() override {
        engine::PrefStore::SetCurrent(&store);
        engine::Log::Reset();
        engine::Log::SetEchoToStderr(false);
        DataManager::ResetForNewRun();
        StaticVar::ResetForNewRun();
    }
    void TearDown() override { engine::PrefStore::SetCurrent(nullptr); }

    engine::MemoryPrefStore store;
};

}  // namespace game
