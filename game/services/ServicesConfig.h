#pragma once
// The publisher's account values: advertising unit ids, games-service resource ids and the social web
// addresses. They are configuration (content/config/services.json); the code holds none of them.

#include <map>
#include <optional>
#include <string>

namespace game {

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

    // The configuration the game runs with; the program loads it at start.
    static ServicesConfig& Current();
};

// Reads the file; nullopt (with the reason in error) when it cannot be read or a value is missing.
std::optional<ServicesConfig> LoadServicesConfig(const std::string& path, std::string& error);

}  // namespace game
