// A replay file comes from a bug report: anyone's file. Whatever its bytes, Decode gives a replay or
// refuses with a reason, never throws or crashes; a replay it gives is written and read back the same.

#include "app/cli/ReplayFile.h"
#include "fuzz/common/FuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(fuzz::AsText(data, size));
    std::string error;
    const auto log = game::ReplayFile::Decode(text, error);
    if (!log) {
        FUZZ_CHECK(!error.empty(), "a refused replay gives no reason");
        return 0;
    }
    for (const auto& frame : log->frames) FUZZ_CHECK(frame.seconds >= 0.0, "a negative time step");
    const std::string again = game::ReplayFile::Encode(*log);
    const auto back = game::ReplayFile::Decode(again, error);
    FUZZ_CHECK(back.has_value(), "a written replay does not read back");
    FUZZ_CHECK(game::ReplayFile::Encode(*back) == again, "a replay read back is not the one written");
    return 0;
}
