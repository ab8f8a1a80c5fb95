// The ad policy comes from the command line. Whatever the text, Parse gives a policy inside the
// ranges it names or refuses with a reason, and it gives the same answer without a reason asked.

#include "packages/ads/AdPolicy.h"
#include "fuzz/common/FuzzSupport.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::AsText(data, size);
    std::string error;
    const auto policy = ads::AdPolicy::Parse(text, &error);
    const auto quiet = ads::AdPolicy::Parse(text);
    FUZZ_CHECK(policy.has_value() == quiet.has_value(), "asking for the reason changes the answer");
    if (!policy) {
        FUZZ_CHECK(!error.empty(), "a refused policy gives no reason");
        return 0;
    }
    FUZZ_CHECK(policy->loadDelayMs >= 0 && policy->loadDelayMs <= 60'000,
               "a load delay outside 0 to 60000 ms");
    FUZZ_CHECK(std::isfinite(policy->adSeconds) && policy->adSeconds >= 0.0f && policy->adSeconds <= 600.0f,
               "an ad length outside 0 to 600 s");
    FUZZ_CHECK(policy->viewer == ads::AdViewer::WatchToEnd || policy->viewer == ads::AdViewer::CloseEarly,
               "a viewer that is none of the two");
    FUZZ_CHECK(policy->fill == quiet->fill && policy->loadDelayMs == quiet->loadDelayMs &&
                   policy->adSeconds == quiet->adSeconds && policy->viewer == quiet->viewer,
               "asking for the reason changes the policy");
    return 0;
}
