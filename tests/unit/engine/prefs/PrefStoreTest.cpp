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

// Setting what a key holds already writes nothing (the odometer sets its distance every frame); any
// other value or kind is written. A store that refuses writes shows which is which.
TEST(PrefStoreTest, AValueItHoldsAlreadyIsNotWrittenAgain) {
    MemoryPrefStore store;
    ASSERT_TRUE(store.SetFloat("KMS", 1.5f));
    ASSERT_TRUE(store.SetFloat("Zero", 0.0f));
    ASSERT_TRUE(store.SetInt("Rupees", 100));
    ASSERT_TRUE(store.SetString("Name", "Asha"));
    store.SetRefusesWrites(true);

    EXPECT_TRUE(store.SetFloat("KMS", 1.5f));
    EXPECT_TRUE(store.SetFloat("Zero", 0.0f));
    EXPECT_TRUE(store.SetInt("Rupees", 100));
    EXPECT_TRUE(store.SetString("Name", "Asha"));

    EXPECT_FALSE(store.SetFloat("KMS", 1.6f));
    EXPECT_FALSE(store.SetFloat("Zero", -0.0f));  // equal to 0, but not the same bits
    EXPECT_FALSE(store.SetInt("KMS", 1));         // another kind
    EXPECT_FALSE(store.SetFloat("Rupees", 100.0f));
    EXPECT_FALSE(store.SetString("Name", "Asha "));
    EXPECT_FALSE(store.SetInt("New", 0));

    EXPECT_EQ(store.GetFloat("KMS"), 1.5f);
    EXPECT_FALSE(std::signbit(store.GetFloat("Zero")));
    EXPECT_EQ(store.KindOf("KMS"), PrefKind::Float);
    EXPECT_EQ(store.KindOf("Rupees"), PrefKind::Int);
    EXPECT_FALSE(store.HasKey("New"));
}

}  // namespace
}  // namespace engine
