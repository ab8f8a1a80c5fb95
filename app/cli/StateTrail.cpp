#include "app/cli/StateTrail.h"

#include <cmath>
#include <cstring>
#include <string_view>
#include <variant>

#include "engine/core/Engine.h"
#include "engine/core/Entity.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PrefStore.h"
#include "game/flow/CloudSaveSync.h"
#include "game/settings/WindowSetting.h"
#include "packages/vehicle/VehicleController.h"
#include "packages/vehicle/VehicleSpawner.h"

namespace game {
namespace {

constexpr std::uint64_t kPrime = 0x100000001b3ull;  // FNV-1a's

void Mix(std::uint64_t& hash, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * kPrime;
}
void Mix(std::uint64_t& hash, std::string_view text) {
    const std::uint64_t size = text.size();  // so "ab"+"c" and "a"+"bc" differ
    Mix(hash, &size, sizeof size);
    Mix(hash, text.data(), text.size());
}
template <class T>
void MixValue(std::uint64_t& hash, const T& value) {
    Mix(hash, &value, sizeof value);
}

// The window keeps its own place and fullscreen state in the profile as it moves; a replay has no
// window, and the game's state does not depend on them.
bool IsWindowsOwn(std::string_view key) {
    return key == WindowSetting::kFullscreenKey || key == WindowSetting::kWindowXKey ||
           key == WindowSetting::kWindowYKey || key == WindowSetting::kWindowWidthKey ||
           key == WindowSetting::kWindowHeightKey;
}

// The last cloud decision and the last cloud write are kept with the wall-clock time they were made
// ("2027-01-02 13:52:58 UTC kept the cloud's", "... UTC written"); a replay makes them at another
// time. The outcome is what counts.
std::string_view Outcome(std::string_view note) {
    const std::size_t at = note.find(" UTC ");
    return at == std::string_view::npos ? note : note.substr(at + 5);
}
bool IsTimedNote(std::string_view key) {
    return key == CloudSaveSync::kLastDecisionKey || key == CloudSaveSync::kLastWriteKey;
}

}  // namespace

std::uint64_t StateTrail::Sample() {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    engine::PrefStore::Current().ForEachEntry([&](const std::string& key, const engine::PrefValue& value) {
        if (IsWindowsOwn(key)) return;
        Mix(hash, key);
        MixValue(hash, value.index());
        if (const auto* i = std::get_if<std::int32_t>(&value)) MixValue(hash, *i);
        if (const auto* f = std::get_if<float>(&value)) MixValue(hash, *f);
        if (const auto* t = std::get_if<std::string>(&value)) Mix(hash, IsTimedNote(key) ? Outcome(*t) : *t);
    });
    if (engine::Engine::Exists()) MixValue(hash, engine::Engine::Current().Scenes().ActiveBuildIndex());
    if (vehicle::VehicleController* car = vehicle::VehicleSpawner::PlayerVehicle().Get()) {
        const engine::Transform& place = car->GetEntity().GetTransform();
        const engine::Vector3 position = place.Position();
        const engine::Quaternion rotation = place.Rotation();
        const float values[] = {position.x, position.y, position.z, rotation.x,
                                rotation.y, rotation.z, rotation.w};
        Mix(hash, values, sizeof values);
    }
    return hash;
}

void StateTrail::AfterFrame() {
    const auto second = std::uint64_t(std::floor(engine::Time::UnscaledElapsedPrecise()));
    if (second <= seconds.size()) return;
    const std::uint64_t sample = Sample();
    MixValue(running, sample);
    seconds.push_back(running);
}

std::uint64_t StateTrail::Final() const {
    std::uint64_t hash = running;
    MixValue(hash, Sample());
    return hash;
}

}  // namespace game
