#include "engine/core/Base64.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::uint8_t kNotALetter = 0xFF;

// Letter -> its 6-bit value, kNotALetter for every other byte ("=" included).
constexpr std::array<std::uint8_t, 256> MakeDecodeTable() {
    std::array<std::uint8_t, 256> table{};
    for (auto& entry : table) entry = kNotALetter;
    for (std::size_t i = 0; i < kAlphabet.size(); ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = std::uint8_t(i);
    return table;
}

constexpr std::array<std::uint8_t, 256> kDecodeTable = MakeDecodeTable();

}  // namespace

std::string Base64Encode(std::span<const std::uint8_t> bytes) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // A group of up to three bytes gives one letter more than it has bytes, then "=" up to four.
        const std::size_t count = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t group = 0;
        for (std::size_t j = 0; j < 3; ++j) group = (group << 8) | (j < count ? bytes[i + j] : 0u);
        for (std::size_t j = 0; j < 4; ++j) {
            text.push_back(j <= count ? kAlphabet[(group >> (18 - 6 * j)) & 0x3F] : '=');
        }
    }
    return text;
}

std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::size_t padding = 0;
    if (!text.empty() && text.back() == '=')
        padding = text.size() >= 2 && text[text.size() - 2] == '=' ? 2 : 1;

    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 4 * 3);
    const std::size_t letters = text.size() - padding;
    for (std::size_t i = 0; i < text.size(); i += 4) {
        std::uint32_t group = 0;
        std::size_t present = 0;  // letters of this group before any padding
        for (std::size_t j = 0; j < 4; ++j) {
            group <<= 6;
            if (i + j >= letters) continue;  // a padding position
            const std::uint8_t value = kDecodeTable[static_cast<unsigned char>(text[i + j])];
            if (value == kNotALetter) return std::nullopt;
            group |= value;
            ++present;
        }
        bytes.push_back(std::uint8_t(group >> 16));
        if (present == 2) {
            if ((group & 0xFFFF) != 0) return std::nullopt;  // bits beyond the single byte
            break;
        }
        bytes.push_back(std::uint8_t(group >> 8));
        if (present == 3) {
            if ((group & 0xFF) != 0) return std::nullopt;  // bits beyond the two bytes
            break;
        }
        bytes.push_back(std::uint8_t(group));
    }
    return bytes;
}

}  // namespace engine
