#pragma once

namespace gameservices {

struct ClientConfiguration {
    bool enableSavedGames = false;
    bool requestServerAuthCode = false;
    bool forceRefresh = false;  // of the server authorisation code; only meaningful when it is requested
};

}  // namespace gameservices
