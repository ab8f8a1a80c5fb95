/*
 * Unpacks the text straight from the store in two passes, text to bytes and then bytes to
 * integers, because PlayerPrefX gives an empty array for damaged text.
 */
#include "game/profile/PerCarArrayRemains.h"

#include <string>

#include "engine/core/Base64.h"
#include "engine/prefs/PrefStore.h"
#include "game/profile/PlayerPrefX.h"

namespace game {

std::vector<std::int32_t> DecodableEntries(std::string_view key) {
    engine::PrefStore& store = engine::PrefStore::Current();
    if (store.KindOf(key) != engine::PrefKind::Text) return {};
    const std::string text = store.GetString(key);
    // Group by group (four letters, three bytes), so that a damaged group ends the read there.
    std::vector<std::uint8_t> bytes;
    for (std::size_t at = 0; at + 4 <= text.size(); at += 4) {
        const auto group = engine::Base64Decode(std::string_view(text).substr(at, 4));
        if (!group) break;
        bytes.insert(bytes.end(), group->begin(), group->end());
    }
    // The marker sits in the first group, so damage there leaves nothing to recover.
    if (bytes.empty() || bytes[0] != std::uint8_t(PlayerPrefX::ArrayType::Int32)) return {};
    std::vector<std::int32_t> entries;
    // Entries start after the marker byte, and an incomplete last one is dropped: 11 bytes give
    // two entries and leave two bytes unread.
    for (std::size_t at = 1; at + 4 <= bytes.size(); at += 4) {
        const std::uint32_t value = std::uint32_t(bytes[at]) | std::uint32_t(bytes[at + 1]) << 8 |
                                    std::uint32_t(bytes[at + 2]) << 16 | std::uint32_t(bytes[at + 3]) << 24;
        entries.push_back(std::int32_t(value));
    }
    return entries;
}

}  // namespace game
