#pragma once
// The registration of one event handler. Detaching (or destroying the handle) stops every later
// delivery to it, including events already queued on the dispatcher but not yet drained: a destroyed
// owner of a handler never hears from the SDK again.

#include <memory>

namespace ads {

// The part of a registered handler that the handle can switch off. Read and written on the frame thread only.
struct AdHandlerSlot {
    bool attached = true;
};

class AdHandle {
public:
    AdHandle() = default;
    explicit AdHandle(std::shared_ptr<AdHandlerSlot> slot) : slot(std::move(slot)) {}
    AdHandle(AdHandle&& other) noexcept = default;
    AdHandle& operator=(AdHandle&& other) noexcept;
    AdHandle(const AdHandle&) = delete;
    AdHandle& operator=(const AdHandle&) = delete;
    ~AdHandle() { Detach(); }

    void Detach();
    bool IsAttached() const { return slot && slot->attached; }

private:
    std::shared_ptr<AdHandlerSlot> slot;
};

}  // namespace ads
