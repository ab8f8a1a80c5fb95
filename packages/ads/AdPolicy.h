#pragma once
// How the emulated ad network and the emulated viewer behave. Tests set it directly; the program
// reads it from a command-line text such as "nofill" or "fill,close-early,delay=200,length=3".

#include <optional>
#include <string>
#include <string_view>

namespace ads {

enum class AdViewer {
    WatchToEnd,  // the viewer lets every ad run out: a rewarded video earns its reward
    CloseEarly,  // the viewer closes every ad at once: a rewarded video earns nothing
};

struct AdPolicy {
    bool fill = true;  // false: every load fails with "No fill"
    AdViewer viewer = AdViewer::WatchToEnd;
    int loadDelayMs = 300;              // ms from a load request to its result
    float adSeconds = 5.0f;             // length of an interstitial or rewarded video, s
    std::string rewardType = "Reward";  // what the ad unit pays, as the network reports it
    double rewardAmount = 1.0;

    // Comma-separated words: "fill", "nofill", "watch", "close-early", "delay=<ms>", "length=<s>".
    // Unnamed settings keep their defaults. A bad word gives nullopt and, if error is given, why.
    static std::optional<AdPolicy> Parse(std::string_view text, std::string* error = nullptr);
};

}  // namespace ads
