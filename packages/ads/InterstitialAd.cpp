/*
 * Loads and shows a full-screen ad through the Sdk, keeping its progress in a shared State.
 * LoadAd's callback holds that State weakly, so a pending load doesn't keep a destroyed ad's state
 * alive.
 */
#include "packages/ads/InterstitialAd.h"

#include "packages/ads/Sdk.h"

#include <utility>

namespace ads {

InterstitialAd::InterstitialAd(std::string unitId) : state(std::make_shared<State>()) {
    state->unitId = std::move(unitId);
}

InterstitialAd::~InterstitialAd() = default;

void InterstitialAd::LoadAd(const AdRequest& /*request*/) {
    if (state->loading || state->loaded) return;
    state->loading = true;
    Sdk::RequestLoad(AdFormat::Interstitial, state->unitId,
                     [weak = std::weak_ptr<State>(state)](const std::optional<std::string>& error) {
                         auto s = weak.lock();
                         if (!s) return;
                         s->loading = false;
                         // A failed load leaves both flags false, which lets LoadAd be called
                         // again.
                         s->loaded = !error;
                     });
}

bool InterstitialAd::IsLoaded() const {
    return state->loaded;
}
bool InterstitialAd::IsLoading() const {
    return state->loading;
}

void InterstitialAd::Show() {
    if (!state->loaded) return;
    // If another ad is showing, BeginOverlay refuses and this ad stays loaded for a later Show.
    if (Sdk::BeginOverlay(AdFormat::Interstitial, state->unitId, nullptr)) state->loaded = false;
}

const std::string& InterstitialAd::UnitId() const {
    return state->unitId;
}

}  // namespace ads
