/*
 * Serves typed settings from an in-memory map and passes each change to a backend first. Setters
 * funnel into Set, which skips unchanged values and updates the map only after WriteEntry accepts.
 * Begin and End nest by a depth counter: the outermost Begin copies the map, and a single refusal
 * marks the whole transaction failed, so the outermost End restores that copy.
 */
#include "engine/prefs/PrefStore.h"

#include "engine/prefs/MemoryPrefStore.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace engine {
namespace {

PrefStore* installedStore = nullptr;

// The same kind and value; a float bit for bit, so that -0 replaces 0.
bool SameValue(const PrefValue& a, const PrefValue& b) {
    if (a.index() != b.index()) return false;
    if (const float* x = std::get_if<float>(&a)) {
        return std::bit_cast<std::uint32_t>(*x) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    }
    return a == b;
}

}  // namespace

PrefStore::~PrefStore() {
    // A store destroyed while installed would leave Current() pointing at nothing.
    if (installedStore == this) installedStore = nullptr;
}

const PrefValue* PrefStore::Find(std::string_view key) const {
    const auto it = entries.find(key);
    return it == entries.end() ? nullptr : &it->second;
}

bool PrefStore::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

std::optional<PrefKind> PrefStore::KindOf(std::string_view key) const {
    const PrefValue* value = Find(key);
    if (!value) return std::nullopt;
    return static_cast<PrefKind>(value->index());
}

std::int32_t PrefStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    const PrefValue* value = Find(key);
    const auto* stored = value ? std::get_if<std::int32_t>(value) : nullptr;
    return stored ? *stored : defaultValue;
}

float PrefStore::GetFloat(std::string_view key, float defaultValue) const {
    const PrefValue* value = Find(key);
    const auto* stored = value ? std::get_if<float>(value) : nullptr;
    return stored ? *stored : defaultValue;
}

std::string PrefStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const PrefValue* value = Find(key);
    const auto* stored = value ? std::get_if<std::string>(value) : nullptr;
    return stored ? *stored : std::string(defaultValue);
}

bool PrefStore::SetInt(std::string_view key, std::int32_t value) {
    return Set(key, value);
}

bool PrefStore::SetFloat(std::string_view key, float value) {
    if (std::isnan(value)) return false;
    return Set(key, value);
}

bool PrefStore::SetString(std::string_view key, std::string_view value) {
    return Set(key, std::string(value));
}

// Outside a transaction a refusal concerns only its own write; inside one it sticks until the
// outermost End, and later changes are refused without reaching the backend.
void PrefStore::NoteWrite(bool kept) {
    if (!kept && transactionDepth > 0) transactionFailed = true;
}

bool PrefStore::Set(std::string_view key, PrefValue value) {
    if (TransactionRefuses()) return false;
    // The value it holds already is not written again: the odometer sets its distance every frame,
    // most of them standing still, and each write is a transaction of the database.
    if (const PrefValue* held = Find(key); held && SameValue(*held, value)) return true;
    // The backend goes first, while value is still intact; it is moved into the map only once
    // kept, so a refusal leaves the old entry readable.
    const bool kept = WriteEntry(key, value);
    NoteWrite(kept);
    if (!kept) return false;
    const auto it = entries.find(key);
    if (it != entries.end()) {
        it->second = std::move(value);
    } else {
        entries.emplace(std::string(key), std::move(value));
    }
    return true;
}

bool PrefStore::DeleteKey(std::string_view key) {
    const auto it = entries.find(key);
    // Checked before the transaction state, so deleting a missing key succeeds even in a
    // transaction that has already failed.
    if (it == entries.end()) return true;
    if (TransactionRefuses()) return false;
    const bool erased = EraseEntry(key);
    NoteWrite(erased);
    if (!erased) return false;
    entries.erase(it);
    return true;
}

void PrefStore::Begin() {
    // Only the step from depth 0 to 1 takes the snapshot; an inner Begin (1 to 2) must not
    // overwrite it, or a rollback would keep the outer writes made so far.
    if (transactionDepth++ > 0) return;
    beforeTransaction = entries;
    // If the backend cannot begin, the transaction starts out failed: every changing write is
    // refused and Commit returns false.
    transactionFailed = !BeginBackendTransaction();
}

bool PrefStore::End(bool commit) {
    // An inner transaction left without Commit therefore fails the outer one too, even if that one
    // commits.
    if (!commit) transactionFailed = true;
    if (--transactionDepth > 0) return !transactionFailed;
    bool kept = !transactionFailed && CommitBackendTransaction();
    if (!kept) {
        // Reached also when the backend's begin or commit returned false, so a backend's rollback
        // must cope with having no transaction open.
        RollbackBackendTransaction();
        entries = std::move(beforeTransaction);
    }
    beforeTransaction.clear();
    transactionFailed = false;
    return kept;
}

PrefTransaction::PrefTransaction(PrefStore& store) : store(store) {
    store.Begin();
}

PrefTransaction::~PrefTransaction() {
    if (open) store.End(false);
}

bool PrefTransaction::Commit() {
    if (!open) return false;
    // Cleared before End, so the destructor does not lower the depth a second time, whatever End
    // returns.
    open = false;
    return store.End(true);
}

void PrefStore::LoadEntry(std::string key, PrefValue value) {
    entries.insert_or_assign(std::move(key), std::move(value));
}

PrefStore& PrefStore::Current() {
    if (installedStore) return *installedStore;
    // Built on first use and kept until the program exits, so its entries are still there if an
    // installed store is later removed.
    static MemoryPrefStore fallback;
    return fallback;
}

void PrefStore::SetCurrent(PrefStore* store) {
    installedStore = store;
}

}  // namespace engine
