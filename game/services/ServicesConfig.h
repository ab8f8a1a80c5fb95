#pragma once
// The publisher's account values: advertising unit ids, games-service resource ids and the social web
// addresses; with them what the service's screens call its leaderboard and achievements, and the
// driving tips of the house ads. They are configuration (content/config/services.json); the code
// holds none of them.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "packages/gameservices/ServiceCatalog.h"

namespace game {

struct ServiceTitle {
    std::string name;
    std::string description;
};

struct ServicesConfig {
    std::string appID;
    std::string bannerID;
    std::string interstitialID;
    std::string videoID;
    std::string nativeBannerID;
    std::string leaderboard_kilometres;
    std::string achievement_normal_driver;
    std::string achievement_good_driver;
    std::string achievement_professional_driver;
    std::string achievement_excellent_driver;
    std::map<std::string, std::string> socialLinks;  // "Instagram", "Facebook", "Youtube" -> address
    // Optional "titles": by the key of a resource ("leaderboard_kilometres", "achievement_good_driver",
    // ...) its name and description on the service's screens.
    std::map<std::string, ServiceTitle> titles;
    std::vector<std::string> houseAdTips;  // optional "houseAds": {"tips": [...]}

    // The configuration the game runs with; the program loads it at start.
    static ServicesConfig& Current();
};

// The service screens' names of the game's leaderboard and its four achievements (in the order of the
// ladder), from the titles; a resource without one is called "Leaderboard" or "Achievement", so an id
// never reaches the player.
gameservices::ServiceCatalog ServiceCatalogOf(const ServicesConfig& config);

// Reads the file; nullopt (with the reason in error) when it cannot be read or a value is missing.
std::optional<ServicesConfig> LoadServicesConfig(const std::string& path, std::string& error);

}  // namespace game
