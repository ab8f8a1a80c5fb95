/*
 * Reads and writes the window's fullscreen choice and last place through the current PrefStore.
 * Nothing is cached here, so each call works on the store itself.
 */
#include "game/settings/WindowSetting.h"

#include "engine/prefs/PrefStore.h"

namespace game {

bool WindowSetting::GetFullscreen() {
    // Only a stored 1 counts as on; a 2, for instance, reads as off.
    return engine::PrefStore::Current().GetInt(kFullscreenKey, 0) == 1;
}

bool WindowSetting::SetFullscreen(bool on) {
    return engine::PrefStore::Current().SetInt(kFullscreenKey, on ? 1 : 0);
}

std::optional<WindowSetting::Place> WindowSetting::GetPlace() {
    const engine::PrefStore& store = engine::PrefStore::Current();
    for (std::string_view key : {kWindowXKey, kWindowYKey, kWindowWidthKey, kWindowHeightKey}) {
        // The kind is checked first because GetInt alone could not tell a missing value from a
        // real coordinate.
        if (store.KindOf(key) != engine::PrefKind::Int) return std::nullopt;
    }
    const Place place{store.GetInt(kWindowXKey), store.GetInt(kWindowYKey), store.GetInt(kWindowWidthKey),
                      store.GetInt(kWindowHeightKey)};
    if (place.width <= 0 || place.height <= 0) return std::nullopt;
    return place;
}

// The first write that fails ends the chain and gives false; values written before it stay stored.
bool WindowSetting::SetPlace(const Place& place) {
    engine::PrefStore& store = engine::PrefStore::Current();
    // Size first: a place whose size is missing reads as none at all.
    return store.SetInt(kWindowWidthKey, place.width) && store.SetInt(kWindowHeightKey, place.height) &&
           store.SetInt(kWindowXKey, place.x) && store.SetInt(kWindowYKey, place.y);
}

}  // namespace game
