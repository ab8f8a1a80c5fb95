/*
 * Turns a comma-separated text into the settings of the emulated games service. Parse cuts the
 * text into words, Apply checks each one and writes its setting into a policy that starts from the
 * defaults, and Refuse words the error. The first bad or contradicting word ends the parse with
 * nullopt, so a half-filled policy never reaches the caller.
 */
#include "packages/gameservices/ServicePolicy.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>

namespace gameservices {
namespace {

constexpr int kMaxLatencyMs = 60'000;
constexpr std::size_t kMaxPlayerLength = 64;

// Returns false so that Apply can report and fail in one statement; error may be null.
bool Refuse(std::string* error, std::string_view why, std::string_view word) {
    if (error) *error = std::string(why) + ": " + std::string(word);
    return false;
}

// isalnum is undefined for negative values, hence the unsigned char parameter.
bool IsPlayerId(std::string_view id) {
    return !id.empty() && id.size() <= kMaxPlayerLength &&
           std::all_of(id.begin(), id.end(),
                       [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '_' || c == '.'; });
}

bool Apply(std::string_view word, ServicePolicy& policy, std::string* error) {
    if (word == "signin-refused") {
        policy.signInRefused = true;
    } else if (word == "read-fail") {
        policy.readFails = true;
    } else if (word == "commit-fail") {
        policy.commitFails = true;
    } else if (word == "timeout") {
        policy.timeOut = true;
    } else if (word.starts_with("latency=")) {
        const std::string_view value = word.substr(8);
        int ms = -1;
        const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), ms);
        // The number must fill the whole value: "50ms" stops at the 'm' and is refused, as are an
        // empty value and one too big for an int.
        if (ec != std::errc() || end != value.data() + value.size() || ms < 0 || ms > kMaxLatencyMs)
            return Refuse(error, "games-service latency must be 0 to 60000 ms", word);
        policy.latencyMs = ms;
    } else if (word.starts_with("player=")) {
        if (!IsPlayerId(word.substr(7)))
            return Refuse(error, "player id must be 1 to 64 letters, digits, '-', '_' or '.'", word);
        policy.player = std::string(word.substr(7));
    } else {
        return Refuse(error, "unknown games-service policy word", word);
    }
    return true;
}

}  // namespace

std::optional<ServicePolicy> ServicePolicy::Parse(std::string_view text, std::string* error) {
    ServicePolicy policy;
    std::map<std::string_view, std::string_view> chosen;  // setting -> the word that chose it
    std::size_t start = 0;
    // With <=, an empty text or a trailing comma yields one last empty word, which is skipped.
    while (start <= text.size()) {
        std::size_t comma = text.find(',', start);
        if (comma == std::string_view::npos) comma = text.size();
        const std::string_view word = text.substr(start, comma - start);
        if (!word.empty() && !Apply(word, policy, error)) return std::nullopt;
        // latency= and player= twice with other values contradict each other.
        if (!word.empty()) {
            // The key is the text before '=', or the whole word without one:
            // "latency=50,latency=70" is refused, while repeating "latency=50" or "timeout"
            // passes.
            const auto [it, first] = chosen.emplace(word.substr(0, word.find('=')), word);
            if (!first && it->second != word) {
                if (error)
                    *error = "games-service policy words contradict each other: " + std::string(it->second) +
                             " and " + std::string(word);
                return std::nullopt;
            }
        }
        start = comma + 1;
    }
    return policy;
}

}  // namespace gameservices
