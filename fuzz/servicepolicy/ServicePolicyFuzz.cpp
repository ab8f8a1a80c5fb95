// The games-service policy comes from the command line, and its player id names a folder of shared
// saved games. Whatever the text, Parse gives a policy inside the ranges it names, with a player id
// of 1 to 64 letters, digits, "-", "_" or "." only, or refuses with a reason.

#include "packages/gameservices/ServicePolicy.h"
#include "fuzz/common/FuzzSupport.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

bool IsPlayerId(const std::string& id) {
    return !id.empty() && id.size() <= 64 && std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
               c == '_' || c == '.';
    });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::AsText(data, size);
    std::string error;
    const auto policy = gameservices::ServicePolicy::Parse(text, &error);
    const auto quiet = gameservices::ServicePolicy::Parse(text);
    FUZZ_CHECK(policy.has_value() == quiet.has_value(), "asking for the reason changes the answer");
    if (!policy) {
        FUZZ_CHECK(!error.empty(), "a refused policy gives no reason");
        return 0;
    }
    FUZZ_CHECK(policy->latencyMs >= 0 && policy->latencyMs <= 60'000, "a latency outside 0 to 60000 ms");
    FUZZ_CHECK(IsPlayerId(policy->player), "a player id that is not a plain name");
    FUZZ_CHECK(policy->player == quiet->player && policy->latencyMs == quiet->latencyMs &&
                   policy->signInRefused == quiet->signInRefused && policy->readFails == quiet->readFails &&
                   policy->commitFails == quiet->commitFails && policy->timeOut == quiet->timeOut,
               "asking for the reason changes the policy");
    return 0;
}
