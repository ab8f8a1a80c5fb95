#pragma once
// The stored settings: integers, floats and texts by key, kept across runs. A key holds one value of
// one kind; a getter of another kind than the one stored reads its default. Reads are served from an
// in-memory copy of every entry, so a getter never touches the disk; a setter returns only once its
// backend has kept the value, and the copy changes only then: a refused write returns false and the
// old value stays.
//
// Several writes that belong together (a purchase, a record applied) go in one PrefTransaction: after
// a refusal or a crash the store holds all of them or none.
//
// Used from the frame thread only; no locking.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

enum class PrefKind { Int, Float, Text };

// The index of each alternative matches PrefKind.
using PrefValue = std::variant<std::int32_t, float, std::string>;

class PrefStore {
public:
    PrefStore() = default;
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;
    virtual ~PrefStore();

    bool HasKey(std::string_view key) const;
    std::optional<PrefKind> KindOf(std::string_view key) const;  // nullopt for a missing key

    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    bool SetInt(std::string_view key, std::int32_t value);
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    // A NaN is refused (false): it is no amount worth keeping, and the database cannot hold one.
    bool SetFloat(std::string_view key, float value);
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    bool SetString(std::string_view key, std::string_view value);
    // True when the key is gone afterwards (a missing key included).
    bool DeleteKey(std::string_view key);

    std::size_t EntryCount() const { return entries.size(); }
    // Every entry, in key order.
    template <class Visit>
    void ForEachEntry(Visit&& visit) const {
        for (const auto& [key, value] : entries) visit(key, value);
    }

    // The store the game reads and writes. The program installs the data folder's store at start and
    // tests install their own; until then (or after SetCurrent(nullptr)) a process-wide memory store
    // serves, so a caller never meets a missing store. The installer keeps ownership; a store that is
    // destroyed while installed uninstalls itself.
    static PrefStore& Current();
    static void SetCurrent(PrefStore* store);

    // True while a PrefTransaction is open on this store.
    bool InTransaction() const { return transactionDepth > 0; }

protected:
    // Keeps one entry in the backend; true when it is kept. The in-memory copy is updated after.
    virtual bool WriteEntry(std::string_view key, const PrefValue& value) = 0;
    virtual bool EraseEntry(std::string_view key) = 0;
    // The backend's own transaction around the writes of a PrefTransaction. A backend that keeps
    // nothing outside the in-memory copy needs none.
    virtual bool BeginBackendTransaction() { return true; }
    virtual bool CommitBackendTransaction() { return true; }
    virtual void RollbackBackendTransaction() {}

    // For a backend filling the copy from what it already holds (at open).
    void LoadEntry(std::string key, PrefValue value);
    void ClearEntries() { entries.clear(); }

private:
    friend class PrefTransaction;
    using Entries = std::map<std::string, PrefValue, std::less<>>;

    bool Set(std::string_view key, PrefValue value);
    const PrefValue* Find(std::string_view key) const;
    // A write inside a transaction that already failed is refused: the whole is dropped anyway.
    bool TransactionRefuses() const { return transactionDepth > 0 && transactionFailed; }
    void NoteWrite(bool kept);
    void Begin();
    bool End(bool commit);

    Entries entries;
    int transactionDepth = 0;  // nested transactions join the outermost one
    bool transactionFailed = false;
    Entries beforeTransaction;  // the copy as it was when the outermost transaction began
};

// Writes several values as one: every setter of the store between construction and Commit() is kept
// together, or none is. Reads inside see the values written so far. Leaving the scope without Commit()
// (or a refused write inside) drops them all, the in-memory copy included. A transaction opened while
// another is open joins it: only the outermost one commits.
//
//   engine::PrefTransaction purchase(store);
//   store.SetString("Car", "0,3");
//   store.SetInt("Rupees", 1000);
//   if (!purchase.Commit()) ...   // nothing of it is kept
class PrefTransaction {
public:
    explicit PrefTransaction(PrefStore& store = PrefStore::Current());
    PrefTransaction(const PrefTransaction&) = delete;
    PrefTransaction& operator=(const PrefTransaction&) = delete;
    ~PrefTransaction();

    // True when every write of the transaction is kept. An inner transaction reports whether none of
    // the writes so far was refused; the outermost one decides.
    bool Commit();

private:
    PrefStore& store;
    bool open = true;
};

}  // namespace engine
