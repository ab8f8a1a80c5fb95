#pragma once
// A store that keeps its entries for the life of the object only: for tests, and the fallback until
// the program installs the data folder's store. It can be told to refuse writes, as a full disk or a
// damaged database would, so callers' failure paths can be tested.

#include "engine/prefs/PrefStore.h"

namespace engine {

class MemoryPrefStore final : public PrefStore {
public:
    void SetRefusesWrites(bool refuse) {
        refusesWrites = refuse;
        writesBeforeRefusal = -1;
    }
    // Keeps the next `writes` writes, then refuses every later one: a disk that fills part-way.
    void RefuseWritesAfter(int writes) {
        refusesWrites = false;
        writesBeforeRefusal = writes;
    }

protected:
    bool WriteEntry(std::string_view key, const PrefValue& value) override;
    bool EraseEntry(std::string_view key) override;

private:
    bool Accepts();

    bool refusesWrites = false;
    int writesBeforeRefusal = -1;  // -1: no refusal planned
};

}  // namespace engine
