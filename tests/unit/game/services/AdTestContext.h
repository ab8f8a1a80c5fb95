#pragma once
// The game test context with the emulated ad SDK stepped every frame, as the program steps it, on a
// quick network (loads answer after 1 ms, ads last half a second). The SDK is shut down before the
// engine goes, so nothing it queued outlives the dispatcher.

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "packages/ads/Sdk.h"
#include "tests/support/GameTestContext.h"

namespace safar::testing {

class AdTestContext : public GameTestContext {
public:
    static constexpr float kAdSeconds = 0.5f;

    explicit AdTestContext(ScenarioClock clock = {}) : GameTestContext(clock) {
        ads::Sdk::Shutdown();
        SetPolicy(QuickPolicy());
        Engine().AddFrameStartHook([] { ads::Sdk::Tick(engine::Time::UnscaledDeltaTime()); });
    }
    ~AdTestContext() { ads::Sdk::Shutdown(); }

    static ads::AdPolicy QuickPolicy() {
        ads::AdPolicy policy;
        policy.loadDelayMs = 1;
        policy.adSeconds = kAdSeconds;
        return policy;
    }
    static void SetPolicy(const ads::AdPolicy& policy) { ads::Sdk::SetPolicy(policy); }

    // Steps until every load asked for has been answered and delivered. A load's answer waits on
    // the SDK's thread until its delay has passed, out of the dispatcher's sight: on a busy machine
    // that thread may wake later than a run of quiet frames lasts.
    void Settle() {
        do {
            EXPECT_TRUE(RunUntil([] { return ads::Sdk::LoadsWaiting() == 0; }));
            GameTestContext::Settle();
        } while (ads::Sdk::LoadsWaiting() > 0);
    }
    // Steps until no ad is on screen and the SDK's results have been delivered.
    void SettleAds() {
        EXPECT_TRUE(RunUntil([] { return !ads::Sdk::Overlay().IsShowing(); }));
        Settle();
    }
};

}  // namespace safar::testing
