#pragma once
// Standard Base64: the 64-letter alphabet with "+" and "/", padded with "=" to whole groups of four
// characters, no line breaks. The decoder is strict and accepts only what the encoder can produce:
// - the length is a multiple of four (the empty text is valid and holds no bytes);
// - only alphabet letters, and "=" only as the last one or two characters of the text;
// - the unused low bits of the last letter before the padding are zero ("AR==" is refused, "AQ==" is
//   the only spelling of the byte 01);
// - no blanks, line breaks or other characters anywhere.
// Anything else is not Base64 and decodes to nullopt.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

std::string Base64Encode(std::span<const std::uint8_t> bytes);
std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text);

}  // namespace engine
