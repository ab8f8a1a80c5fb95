/*
 * Holds the quit request, the accepted addresses and the installed opener in one shared state that
 * the static methods read and change. An address passes IsWebAddress, is recorded, and only then
 * reaches the opener, so a refused one leaves nothing but a log line.
 */
#include "engine/core/Application.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct ApplicationState {
    bool quitRequested = false;
    std::vector<std::string> openedUrls;
    std::function<bool(const std::string&)> opener;
};

// Built on first use, so a call made during static initialisation still finds it constructed.
ApplicationState& State() {
    static ApplicationState state;
    return state;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
        // tolower is undefined for negative values, which a plain char above 0x7F can have; hence
        // the casts.
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

}  // namespace

void Application::Quit() {
    State().quitRequested = true;
}

bool Application::IsQuitRequested() {
    return State().quitRequested;
}

bool Application::IsWebAddress(std::string_view url) {
    std::string_view rest;
    if (StartsWithNoCase(url, "https://")) {
        rest = url.substr(8);
    } else if (StartsWithNoCase(url, "http://")) {
        rest = url.substr(7);
    } else {
        return false;
    }
    // A host must follow, and no control characters or blanks anywhere (they could split arguments).
    if (rest.empty() || rest.front() == '/') return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7f;
    });
}

bool Application::OpenURL(std::string_view url) {
    if (!IsWebAddress(url)) {
        Log::PlatformError("refused to open an address that is not http or https: " + std::string(url));
        return false;
    }
    auto& state = State();
    state.openedUrls.emplace_back(url);
    // Without an opener the result is false, although the address is already recorded.
    return state.opener ? state.opener(state.openedUrls.back()) : false;
}

const std::vector<std::string>& Application::OpenedUrls() {
    return State().openedUrls;
}

void Application::SetUrlOpener(std::function<bool(const std::string&)> opener) {
    State().opener = std::move(opener);
}

void Application::Reset() {
    State().quitRequested = false;
    State().openedUrls.clear();
}

}  // namespace engine
