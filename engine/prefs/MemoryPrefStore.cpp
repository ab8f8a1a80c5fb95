#include "engine/prefs/MemoryPrefStore.h"

namespace engine {

// The in-memory copy of the base class is all this store keeps.
bool MemoryPrefStore::WriteEntry(std::string_view, const PrefValue&) {
    return !refusesWrites;
}

bool MemoryPrefStore::EraseEntry(std::string_view) {
    return !refusesWrites;
}

}  // namespace engine
