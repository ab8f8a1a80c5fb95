/*
 * Pairs a store transaction with a snapshot of the in-memory fields.
 */
#include "game/profile/ProfileTransaction.h"

namespace game {

ProfileTransaction::ProfileTransaction() : store(engine::PrefStore::Current()), before(DataManager::fields) {}

ProfileTransaction::~ProfileTransaction() {
    if (!done) DataManager::fields = before;
}

bool ProfileTransaction::Commit() {
    // From here the destructor leaves the fields alone, even after a refused commit.
    done = true;
    const bool kept = store.Commit();
    if (!kept) DataManager::fields = before;
    return kept;
}

}  // namespace game
