/*
 * Turns a comma-separated text into an AdPolicy. Parse cuts off one word at a time, ApplyWord
 * checks it and writes it into the policy, and SettingOf then names its setting so that a
 * differing second word for it is refused. A failure discards the whole policy, with the reason
 * passed out through Fail.
 */
#include "packages/ads/AdPolicy.h"

#include <charconv>
#include <cmath>
#include <map>

namespace ads {
namespace {

constexpr int kMaxDelayMs = 60'000;
constexpr float kMaxAdSeconds = 600.0f;

template <class T>
bool ParseNumber(std::string_view text, T& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The number must fill the whole text: "200ms" stops at the m and is refused, as is an empty
    // text.
    return ec == std::errc() && ptr == end;
}

bool Fail(std::string* error, std::string message) {
    if (error) *error = std::move(message);
    return false;
}

bool ApplyWord(std::string_view word, AdPolicy& policy, std::string* error) {
    if (word == "fill") {
        policy.fill = true;
    } else if (word == "nofill") {
        policy.fill = false;
    } else if (word == "watch") {
        policy.viewer = AdViewer::WatchToEnd;
    } else if (word == "close-early") {
        policy.viewer = AdViewer::CloseEarly;
    } else if (word.starts_with("delay=")) {
        int ms = 0;
        if (!ParseNumber(word.substr(6), ms) || ms < 0 || ms > kMaxDelayMs)
            return Fail(error, "ad delay must be 0 to 60000 ms: " + std::string(word));
        policy.loadDelayMs = ms;
    } else if (word.starts_with("length=")) {
        float seconds = 0.0f;
        // from_chars also accepts "nan", which would pass both range comparisons, hence the
        // isfinite test.
        if (!ParseNumber(word.substr(7), seconds) || !std::isfinite(seconds) || seconds < 0.0f ||
            seconds > kMaxAdSeconds)
            return Fail(error, "ad length must be 0 to 600 s: " + std::string(word));
        policy.adSeconds = seconds;
    } else {
        return Fail(error, "unknown ad policy word: " + std::string(word));
    }
    return true;
}

// Which setting a word chooses: words of one setting contradict each other unless they are the same.
std::string_view SettingOf(std::string_view word) {
    if (word == "fill" || word == "nofill") return "fill";
    if (word == "watch" || word == "close-early") return "viewer";
    // "delay=200" gives "delay", so two delays share one entry whatever their numbers.
    return word.substr(0, word.find('='));
}

}  // namespace

std::optional<AdPolicy> AdPolicy::Parse(std::string_view text, std::string* error) {
    AdPolicy policy;
    std::map<std::string_view, std::string_view> chosen;  // setting -> the word that chose it
    while (!text.empty()) {
        const auto comma = text.find(',');
        const auto word = text.substr(0, comma);
        // Empty words are skipped, so "fill,,watch" parses and an empty text gives the defaults.
        if (!word.empty() && !ApplyWord(word, policy, error)) return std::nullopt;
        if (!word.empty()) {
            // emplace keeps the first word. Words are compared as text: "delay=5,delay=5" passes,
            // "delay=5,delay=05" does not.
            const auto [it, first] = chosen.emplace(SettingOf(word), word);
            if (!first && it->second != word) {
                Fail(error, "ad policy words contradict each other: " + std::string(it->second) + " and " +
                                std::string(word));
                return std::nullopt;
            }
        }
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    return policy;
}

}  // namespace ads
