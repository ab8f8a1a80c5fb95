#include "engine/prefs/MemoryPrefStore.h"

namespace engine {

// The in-memory copy of the base class is all this store keeps.
bool MemoryPrefStore::Accepts() {
    if (writesBeforeRefusal == 0) refusesWrites = true;
    if (writesBeforeRefusal > 0) --writesBeforeRefusal;
    return !refusesWrites;
}

bool MemoryPrefStore::WriteEntry(std::string_view, const PrefValue&) {
    return Accepts();
}

bool MemoryPrefStore::EraseEntry(std::string_view) {
    return Accepts();
}

}  // namespace engine
