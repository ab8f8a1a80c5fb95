#pragma once
// A list of handlers that a UI element calls: a button's click, a slider's or toggle's change, a drag.
// Scene builders bind the game's operations with AddListener and keep the returned id to unbind one.
//
// Handlers may add or remove handlers, or destroy the element, while the event runs: an Invoke calls
// the handlers present when it began, minus those removed meanwhile.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

using ListenerId = std::uint64_t;  // 0 is no listener

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    ListenerId AddListener(Listener listener) {
        auto entry = std::make_shared<Entry>();
        entry->id = nextId++;
        entry->listener = std::move(listener);
        entries.push_back(entry);
        return entry->id;
    }

    // Returns false when no listener has that id (already removed, or never added here).
    bool RemoveListener(ListenerId id) {
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            if ((*it)->id != id) continue;
            (*it)->removed = true;
            entries.erase(it);
            return true;
        }
        return false;
    }

    void RemoveAllListeners() {
        for (auto& entry : entries) entry->removed = true;
        entries.clear();
    }

    std::size_t ListenerCount() const { return entries.size(); }

    void Invoke(Args... args) {
        if (entries.empty()) return;
        const std::vector<std::shared_ptr<Entry>> running = entries;
        for (const auto& entry : running) {
            if (!entry->removed && entry->listener) entry->listener(args...);
        }
    }

private:
    struct Entry {
        ListenerId id = 0;
        Listener listener;
        bool removed = false;
    };

    std::vector<std::shared_ptr<Entry>> entries;
    ListenerId nextId = 1;
};

}  // namespace engine
