#pragma once
// What a load asks the network for. The game sends every request empty: no keywords, no targeting,
// no extras, so the request carries nothing yet; it stays a type so that load calls read as they do
// on the phone and options can be added without touching every caller.

namespace ads {

struct AdRequest {
    static AdRequest Empty() { return AdRequest{}; }
};

}  // namespace ads
