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

TEST(MemoryPrefStoreTest, RefusedWritesReturnFalseAndKeepTheOldValues) {
    MemoryPrefStore store;
    ASSERT_TRUE(store.SetInt("Rupees", 500));
    ASSERT_TRUE(store.SetString("Car", "0,3"));

    store.SetRefusesWrites(true);
    EXPECT_FALSE(store.SetInt("Rupees", 9999));
    EXPECT_FALSE(store.SetFloat("Rupees", 1.5f));
    EXPECT_FALSE(store.SetString("Level", "0,1"));
    EXPECT_FALSE(store.DeleteKey("Car"));
    EXPECT_EQ(store.GetInt("Rupees"), 500);
    EXPECT_EQ(store.GetString("Car"), "0,3");
    EXPECT_FALSE(store.HasKey("Level"));

    store.SetRefusesWrites(false);
    EXPECT_TRUE(store.SetInt("Rupees", 9999));
    EXPECT_EQ(store.GetInt("Rupees"), 9999);
}

}  // namespace
}  // namespace engine
