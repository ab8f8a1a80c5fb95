// The packed arrays of the stored settings, read back from a text that another program or a damaged
// file may have left under the key. Every getter of the family reads the same stored text; each
// must give an array (empty when the text is unusable) without crashing, and:
// - no read changes the store;
// - a key that exists reads the same through the default form, whatever the defaults;
// - an array that was read is one the setter writes back: numeric blocks to the very same text
//   (the Base64 and the block layout have one spelling each), booleans and texts to a text that
//   reads back as the same array.

#include "game/profile/PlayerPrefX.h"
#include "fuzz/common/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

namespace {

using game::PlayerPrefX;

constexpr std::string_view kKey = "Stored";
constexpr std::string_view kCopyKey = "Copy";

// A boolean block names its own length; a damaged one can ask for two thousand million elements.
// The read must survive that, but writing such an array back is not worth the fuzzer's time.
constexpr std::size_t kLargestRewrite = 1 << 16;

// Floats are compared as bit patterns: a NaN read must write back as the same NaN.
template <typename T>
bool SameBits(const std::vector<T>& a, const std::vector<T>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

template <typename T, typename Setter>
void CheckNumericRewrite(const std::vector<T>& read, const std::string& stored, Setter set) {
    if (read.empty()) return;  // an unusable text and an empty array both read as empty
    FUZZ_CHECK(set(kCopyKey, std::span<const T>(read)), "a memory store refused a write");
    FUZZ_CHECK(engine::PrefStore::Current().GetString(kCopyKey) == stored,
               "an array read from a text does not write back as the same text");
}

void ReadNumericArrays(const std::string& stored) {
    const auto ints = PlayerPrefX::GetIntArray(kKey);
    FUZZ_CHECK(PlayerPrefX::GetIntArray(kKey, 7, 18) == ints, "the default form differs on a stored key");
    CheckNumericRewrite(ints, stored, [](std::string_view k, std::span<const std::int32_t> v) {
        return PlayerPrefX::SetIntArray(k, v);
    });

    const auto floats = PlayerPrefX::GetFloatArray(kKey);
    FUZZ_CHECK(SameBits(PlayerPrefX::GetFloatArray(kKey, 1.5f, 3), floats),
               "the default form differs on a stored key");
    CheckNumericRewrite(floats, stored, [](std::string_view k, std::span<const float> v) {
        return PlayerPrefX::SetFloatArray(k, v);
    });

    const auto vector2s = PlayerPrefX::GetVector2Array(kKey);
    FUZZ_CHECK(SameBits(PlayerPrefX::GetVector2Array(kKey, engine::Vector2(1.0f), 2), vector2s),
               "the default form differs on a stored key");
    CheckNumericRewrite(vector2s, stored, [](std::string_view k, std::span<const engine::Vector2> v) {
        return PlayerPrefX::SetVector2Array(k, v);
    });

    const auto vector3s = PlayerPrefX::GetVector3Array(kKey);
    CheckNumericRewrite(vector3s, stored, [](std::string_view k, std::span<const engine::Vector3> v) {
        return PlayerPrefX::SetVector3Array(k, v);
    });

    const auto quaternions = PlayerPrefX::GetQuaternionArray(kKey);
    CheckNumericRewrite(quaternions, stored, [](std::string_view k, std::span<const engine::Quaternion> v) {
        return PlayerPrefX::SetQuaternionArray(k, v);
    });

    const auto colors = PlayerPrefX::GetColorArray(kKey);
    CheckNumericRewrite(colors, stored, [](std::string_view k, std::span<const engine::Color> v) {
        return PlayerPrefX::SetColorArray(k, v);
    });
}

void ReadBoolArray() {
    const std::vector<bool> bools = PlayerPrefX::GetBoolArray(kKey);
    FUZZ_CHECK(bools.size() > kLargestRewrite || PlayerPrefX::GetBoolArray(kKey, true, 5) == bools,
               "the default form differs on a stored key");
    if (bools.empty() || bools.size() > kLargestRewrite) return;
    FUZZ_CHECK(PlayerPrefX::SetBoolArray(kCopyKey, bools), "a memory store refused a write");
    FUZZ_CHECK(PlayerPrefX::GetBoolArray(kCopyKey) == bools, "a boolean array does not read back as written");
}

void ReadStringArray() {
    const std::vector<std::string> texts = PlayerPrefX::GetStringArray(kKey);
    FUZZ_CHECK(PlayerPrefX::GetStringArray(kKey, "x", 4) == texts,
               "the default form differs on a stored key");
    if (texts.empty()) return;
    // Every element was cut from the stored text by its length in the table, so it fits the table.
    FUZZ_CHECK(PlayerPrefX::SetStringArray(kCopyKey, texts), "a text array read back cannot be written");
    FUZZ_CHECK(PlayerPrefX::GetStringArray(kCopyKey) == texts, "a text array does not read back as written");
}

// The single values read through the Float array getter and fall back when it gives too few floats.
void ReadSingleValues() {
    const auto floats = PlayerPrefX::GetFloatArray(kKey);
    const engine::Quaternion rotation = PlayerPrefX::GetQuaternion(kKey);
    if (floats.size() < 4) {
        FUZZ_CHECK(std::memcmp(&rotation, &engine::kQuaternionIdentity, sizeof rotation) == 0,
                   "a rotation of fewer than four floats is not the identity");
    }
    PlayerPrefX::GetVector2(kKey);
    PlayerPrefX::GetVector3(kKey, engine::Vector3(1.0f));
    PlayerPrefX::GetColor(kKey);
    PlayerPrefX::ShowArrayType(kKey);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    fuzz::ScopedMemoryStore scope;
    engine::PrefStore& store = scope.Store();
    const std::string stored(fuzz::AsText(data, size));
    FUZZ_CHECK(store.SetString(kKey, stored), "a memory store refused a write");

    ReadNumericArrays(stored);
    ReadBoolArray();
    ReadStringArray();
    ReadSingleValues();

    FUZZ_CHECK(store.GetString(kKey) == stored, "a read changed the stored text");
    FUZZ_CHECK(store.KindOf(kKey) == engine::PrefKind::Text, "a read changed the kind of the stored entry");
    FUZZ_CHECK(store.EntryCount() <= 2, "a read added entries to the store");
    return 0;
}
