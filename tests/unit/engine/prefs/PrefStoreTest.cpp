/*
 * Checks which store PrefStore::Current() hands out: a fallback while none is installed, the
 * installed one after SetCurrent, and the same fallback again after SetCurrent(nullptr) or once
 * the installed store is destroyed. The fallback outlives a single test, so the first test deletes
 * the key it wrote.
 */
#include "engine/prefs/MemoryPrefStore.h"
#include "engine/prefs/PrefStore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace engine {
namespace {

TEST(PrefStoreTest, CurrentIsAProcessWideMemoryStoreUntilOneIsInstalled) {
    PrefStore& fallback = PrefStore::Current();
    ASSERT_TRUE(fallback.SetInt("pref-store-current", 7));

    MemoryPrefStore installed;
    PrefStore::SetCurrent(&installed);
    EXPECT_EQ(&PrefStore::Current(), &installed);
    EXPECT_FALSE(PrefStore::Current().HasKey("pref-store-current"));

    PrefStore::SetCurrent(nullptr);
    EXPECT_EQ(&PrefStore::Current(), &fallback);
    EXPECT_EQ(PrefStore::Current().GetInt("pref-store-current"), 7);
    EXPECT_TRUE(fallback.DeleteKey("pref-store-current"));
}

TEST(PrefStoreTest, DestroyedStoreUninstallsItself) {
    PrefStore& fallback = PrefStore::Current();
    {
        MemoryPrefStore installed;
        PrefStore::SetCurrent(&installed);
    }
    EXPECT_EQ(&PrefStore::Current(), &fallback);
}

}  // namespace
}  // namespace engine
