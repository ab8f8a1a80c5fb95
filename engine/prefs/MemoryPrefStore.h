#pragma once
// A store that keeps its entries for the life of the object only: for tests, and the fallback until
// the program installs the data folder's store. It can be told to refuse writes, as a full disk or a
// damaged database would, so callers' failure paths can be tested.

#include "engine/prefs/PrefStore.h"

namespace engine {

class MemoryPrefStore final : public PrefStore {
public:
    void SetRefusesWrites(bool refuse) { refusesWrites = refuse; }

protected:
    bool WriteEntry(std::string_view key, const PrefValue& value) override;
    bool EraseEntry(std::string_view key) override;

private:
    bool refusesWrites = false;
};

}  // namespace engine
