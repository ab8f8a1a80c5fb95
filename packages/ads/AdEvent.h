#pragma once
// One event of an ad object (reward earned, closed, failed to load). Invoke runs on the frame thread,
// from a task the SDK posted to the dispatcher; each handler is checked at that moment, so a handler
// detached after the event was queued is skipped.

#include "packages/ads/AdHandle.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace ads {

template <class... Args>
class AdEvent {
public:
    using Handler = std::function<void(const Args&...)>;

    [[nodiscard]] AdHandle Attach(Handler handler) {
        auto slot = std::make_shared<Slot>();
        slot->handler = std::move(handler);
        std::erase_if(slots, [](const auto& s) { return !s->attached; });
        slots.push_back(slot);
        return AdHandle(slot);
    }

    void Invoke(const Args&... args) {
        // A copy: a handler may attach or detach others while the event runs.
        const auto current = slots;
        for (const auto& slot : current) {
            if (slot->attached) slot->handler(args...);
        }
    }

    std::size_t AttachedCount() const {
        std::size_t count = 0;
        for (const auto& slot : slots) count += slot->attached ? 1 : 0;
        return count;
    }

    // Switches every handler off, as if each handle had been detached.
    void DetachAll() {
        for (const auto& slot : slots) slot->attached = false;
        slots.clear();
    }

private:
    struct Slot : AdHandlerSlot {
        Handler handler;
    };
    std::vector<std::shared_ptr<Slot>> slots;
};

}  // namespace ads
