// Base64 reaches us from outside in every packed array of the stored settings. The decoder promises
// to accept exactly what the encoder can write, so beyond not crashing:
// - a text it accepts is the encoder's spelling of the bytes it gives back;
// - any bytes, encoded, decode back to themselves.

#include "engine/core/Base64.h"
#include "fuzz/common/FuzzSupport.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::AsText(data, size);
    if (const auto decoded = engine::Base64Decode(text)) {
        FUZZ_CHECK(engine::Base64Encode(*decoded) == text, "an accepted text is not the encoder's spelling");
    }

    const std::span<const std::uint8_t> bytes(data, size);
    const std::string encoded = engine::Base64Encode(bytes);
    FUZZ_CHECK(encoded.size() == (size + 2) / 3 * 4, "the encoding is not padded to whole groups of four");
    const auto back = engine::Base64Decode(encoded);
    FUZZ_CHECK(back.has_value(), "the decoder refuses the encoder's text");
    FUZZ_CHECK(std::equal(back->begin(), back->end(), bytes.begin(), bytes.end()),
               "encoded bytes do not decode back to themselves");
    return 0;
}
