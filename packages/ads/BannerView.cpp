/*
 * Drives a banner through flags in a BannerState that it registers with the Sdk. LoadAd starts a
 * request whose callback later sets loaded, while Show and Hide change only shown, so the two may
 * come in either order.
 */
#include "packages/ads/BannerView.h"

#include "packages/ads/Sdk.h"

#include <utility>

namespace ads {

BannerView::BannerView(std::string unitId, AdSize size, AdPosition position)
    : state(std::make_shared<BannerState>()) {
    state->info = BannerInfo{std::move(unitId), size, position};
    Sdk::RegisterBanner(state);
}

BannerView::~BannerView() {
    Destroy();
}

void BannerView::LoadAd(const AdRequest& /*request*/) {
    if (state->destroyed || state->loading || state->loaded) return;
    state->loading = true;
    Sdk::RequestLoad(AdFormat::Banner, state->info.unitId,
                     [weak = std::weak_ptr<BannerState>(state)](const std::optional<std::string>& error) {
                         auto s = weak.lock();
                         // The result can arrive after Destroy; without this check a late fill
                         // would set loaded again.
                         if (!s || s->destroyed) return;
                         s->loading = false;
                         s->loaded = !error;
                     });
}

void BannerView::Show() {
    if (!state->destroyed) state->shown = true;
}

void BannerView::Hide() {
    state->shown = false;
}

void BannerView::Destroy() {
    state->destroyed = true;
    state->shown = false;
    state->loaded = false;
    state->loading = false;
}

}  // namespace ads
