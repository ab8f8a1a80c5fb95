#pragma once
// A full-screen ad shown between screens. Loaded once, shown once: a shown interstitial needs a new
// load before it can show again.

#include "packages/ads/AdRequest.h"

#include <memory>
#include <string>

namespace ads {

class InterstitialAd {
public:
    explicit InterstitialAd(std::string unitId);
    ~InterstitialAd();
    InterstitialAd(const InterstitialAd&) = delete;
    InterstitialAd& operator=(const InterstitialAd&) = delete;

    // Ignored while a load is under way or an ad is already loaded.
    void LoadAd(const AdRequest& request);
    bool IsLoaded() const;
    bool IsLoading() const;
    // Puts the loaded ad on screen and uses it up; does nothing when none is loaded or another ad shows.
    void Show();
    const std::string& UnitId() const;

private:
    struct State {
        std::string unitId;
        bool loading = false;
        bool loaded = false;
    };
    // Shared with the load under way, which must not reach a destroyed ad.
    std::shared_ptr<State> state;
};

}  // namespace ads
