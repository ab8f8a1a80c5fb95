#pragma once
// Changes several profile values as one: a purchase (the car and the balance), an upgrade (the value,
// its counter and the balance), a reward with its flag, a cloud record applied. Every setter of
// DataManager between construction and Commit() is kept together or not at all, so that a refused
// write or a killed process never leaves a car bought but unpaid, or half of one profile mixed with
// half of another. A dropped change also puts back the profile's in-memory fields (the re-seed sources
// of the per-car arrays), so that no value that was never kept can come back through them.

#include "engine/prefs/PrefStore.h"
#include "game/profile/DataManager.h"

namespace game {

class ProfileTransaction {
public:
    ProfileTransaction();
    ProfileTransaction(const ProfileTransaction&) = delete;
    ProfileTransaction& operator=(const ProfileTransaction&) = delete;
    ~ProfileTransaction();

    // True when every write is kept; false when none is (see engine::PrefTransaction).
    bool Commit();

private:
    engine::PrefTransaction store;
    DataManager::Fields before;
    bool done = false;
};

}  // namespace game
