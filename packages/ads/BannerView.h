#pragma once
// A banner strip at the edge of the screen. It appears once it is both loaded and shown, and Destroy
// removes it for good: the view does nothing afterwards.

#include "packages/ads/AdRequest.h"
#include "packages/ads/AdSize.h"
#include "packages/ads/BannerState.h"

#include <memory>
#include <string>

namespace ads {

class BannerView {
public:
    BannerView(std::string unitId, AdSize size, AdPosition position);
    ~BannerView();  // destroys the banner
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    void LoadAd(const AdRequest& request);  // ignored while loading, loaded or destroyed
    void Show();                            // may come before the load finishes
    void Hide();
    void Destroy();

    bool IsLoaded() const { return state->loaded; }
    bool IsVisible() const { return state->IsVisible(); }
    bool IsDestroyed() const { return state->destroyed; }
    const BannerInfo& Info() const { return state->info; }

private:
    std::shared_ptr<BannerState> state;  // shared with the SDK's list and with a load under way
};

}  // namespace ads
