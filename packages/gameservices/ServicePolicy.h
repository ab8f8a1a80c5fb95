#pragma once
// How the emulated games service behaves. Tests set it directly; the program reads it from a
// command-line text such as "latency=50,signin-refused" or "timeout".

#include <optional>
#include <string>
#include <string_view>

namespace gameservices {

struct ServicePolicy {
    int latencyMs = 200;            // ms from a request to its completion
    bool signInRefused = false;     // the player declines every sign-in prompt
    bool readFails = false;         // reading an opened saved game fails (internal error)
    bool commitFails = false;       // committing a saved game fails (internal error)
    bool timeOut = false;           // every request that reaches the service times out, after the latency
    std::string player = "player";  // who signs in; devices sharing a cloud folder and a player id share data

    // Comma-separated words: "latency=<ms>", "signin-refused", "read-fail", "commit-fail", "timeout",
    // "player=<id>". Unnamed settings keep their defaults. A bad word gives nullopt and, if error is
    // given, why.
    static std::optional<ServicePolicy> Parse(std::string_view text, std::string* error = nullptr);
};

}  // namespace gameservices
