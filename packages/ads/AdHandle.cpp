/*
 * Detaches a handler by clearing the attached flag its event checks, then releasing the shared
 * slot.
 */
#include "packages/ads/AdHandle.h"

namespace ads {

AdHandle& AdHandle::operator=(AdHandle&& other) noexcept {
    if (this != &other) {
        Detach();
        slot = std::move(other.slot);
    }
    return *this;
}

void AdHandle::Detach() {
    if (slot) slot->attached = false;
    slot.reset();
}

}  // namespace ads
