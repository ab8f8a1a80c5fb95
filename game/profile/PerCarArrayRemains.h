#pragma once
// What is left of a damaged per-car array: the entries that still decode, so that a repair keeps
// them instead of throwing the whole array away. A stored integer array is Base64 text of the Int32
// marker and 4-byte little-endian entries; a text damaged part-way still holds the entries before the
// damage.

#include <cstdint>
#include <string_view>
#include <vector>

namespace game {

// The entries of the integer array stored under `key`, in car order, up to the first group of the
// text that does not decode or the last whole entry; empty when the key is missing, holds no text, or
// the text is no integer array.
std::vector<std::int32_t> DecodableEntries(std::string_view key);

}  // namespace game
